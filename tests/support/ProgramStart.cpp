/*
 * Forks, then replaces the child with the program, its output redirected into the given directory.
 * The caller gets the id at once and has to wait for the child itself; a failed step before or in
 * execv ends the child with 127.
 */
#include "support/ProgramStart.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

pid_t startProgramIn(const std::string& program, const std::string& directory, std::vector<std::string> arguments,
                     const std::function<void()>& prepare) {
    const std::string output = directory + "/output.txt";
    const std::string suppressions = directory + "/leaks.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    // Nothing buffered is written twice, by the child as well.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::setenv("LSAN_OPTIONS", ("suppressions=" + suppressions).c_str(), 1);
    // Comes after setenv, so prepare can still replace LSAN_OPTIONS.
    prepare();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A relative program path is looked up from directory, since chdir comes first.
    if (::chdir(directory.c_str()) == 0 && std::freopen(output.c_str(), "w", stdout) != nullptr &&
        ::dup2(::fileno(stdout), STDERR_FILENO) >= 0)
        ::execv(program.c_str(), argv.data());
    ::_exit(127);
}
