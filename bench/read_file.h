// Whole files read into memory, for the measurements and the tests.
#pragma once

#include <filesystem>
#include <string>

namespace zux::bench {

// The bytes of the file at `path`; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

}  // namespace zux::bench
