#pragma once
// A whole file as bytes (empty when it cannot be read), for tests that look at what was written.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace veltro::test {

inline std::string bytesOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace veltro::test
