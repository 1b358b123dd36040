#pragma once

#include <string>

// The full name of the demo's file relative (a path with '/') under directory, with the
// folders on its way made when missing, so that the file can be written at once.
std::string demoFileIn(const std::string& directory, const std::string& relative);
