#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// Starts program with the arguments in directory, its standard output and error going to
// "output.txt" there. prepare runs in the child before the program starts (to set its
// environment). The sanitizer builds' leak checker leaves the message bus connection of the
// display libraries alone in the program too, as it does in the test programs. Answers the
// child's id, -1 when none could be started.
pid_t startProgramIn(const std::string& program, const std::string& directory, std::vector<std::string> arguments,
                     const std::function<void()>& prepare = [] {});
