#pragma once

#include <cstddef>
#include <functional>

// Runs body in a forked child whose address space may grow by at most headroomBytes over
// what the process holds already, so that a test can show that some work stays within a
// bound instead of exhausting memory. Sanitizer builds reserve far more address space than
// they use and run the body without the limit. Answers the child's exit status (body's
// result), 126 when body threw (an uncaught std::bad_alloc, say), -1 on a signal.
int runWithMemoryHeadroom(std::size_t headroomBytes, const std::function<int()>& body);
