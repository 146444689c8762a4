#pragma once
// The SHA-256 of a week file's bytes, in lower-case hex: what ties a save in the record to the file.
#include <string>
#include <string_view>

namespace veltro {

std::string sha256Hex(std::string_view bytes);

}  // namespace veltro
