// What a program run in the tests' own process prints, caught through the public POSIX calls
// rather than gtest's internal capture.
#pragma once

#include <functional>
#include <string>

namespace zux {

// Everything that `run` writes to the file descriptor `fd` (STDOUT_FILENO or STDERR_FILENO),
// which points at a scratch file for the call and at what it pointed at before afterwards.
std::string printed_by(int fd, const std::function<void()>& run);

}  // namespace zux
