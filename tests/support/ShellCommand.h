#pragma once

#include <string>

// Runs a command through the shell and answers what it wrote to its standard output; "" when
// it could not be started.
std::string commandOutput(const std::string& command);
// Runs a command through the shell, its standard input being bytes; true when it exits with 0.
bool commandWithInput(const std::string& command, const std::string& bytes);
// Runs a command through the shell; true when it exits with 0.
bool commandSucceeds(const std::string& command);
// A word quoted for the shell.
std::string shellQuoted(const std::string& word);
