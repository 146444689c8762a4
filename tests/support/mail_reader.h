#pragma once
// A mail read back as a mail reader reads it, for the tests of what the program sends.
#include <string>

namespace veltro::test {

// The decoded text of the message's text part of `subtype` ("plain", "html"); "" when there is none
// or the message cannot be read.
std::string textPart(const std::string& raw, const std::string& subtype);

}  // namespace veltro::test
