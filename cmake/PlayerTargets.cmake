# One static library per source folder: every .cpp below the folder belongs to it.
# player_library(NAME DEPS lib...)
function(player_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A folder whose code is not written yet still offers its headers and dependencies.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY PLAYER_LIBRARIES ${name})
endfunction()

# One test program per tests/<folder>/<Name>Test.cpp, each registered with CTest.
# player_tests([DISPLAY] LIBS lib...): DISPLAY for programs that open windows on the shared
# display, which run one at a time so that none takes another's focus or screen.
function(player_tests)
  cmake_parse_arguments(ARG "DISPLAY" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  foreach(test IN LISTS tests)
    get_filename_component(test_name ${test} NAME_WE)
    add_executable(${test_name} ${test})
    target_link_libraries(${test_name} PRIVATE ${ARG_LIBS} testsupport GTest::gtest_main GTest::gmock)
    # The cases of one program run one after another: they share the files beside it
    # (messages.log) and other process-wide state on disk.
    set(lock ${test_name})
    if(ARG_DISPLAY)
      set(lock display)
    endif()
    gtest_discover_tests(${test_name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "PLAYER_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures"
                                    RESOURCE_LOCK ${lock})
  endforeach()
endfunction()
