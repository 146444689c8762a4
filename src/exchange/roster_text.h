#pragma once
// A roster file's bytes as the UTF-8 text the roster reader takes. Excel's "CSV UTF-8" is UTF-8 with
// a byte-order mark; its plain "CSV" on Windows is Windows-1252, which is converted here.
#include <string>
#include <string_view>

namespace veltro {

struct RosterText {
    std::string utf8;
    std::string encoding;  // the encoding the bytes were taken in, when it was not UTF-8
    std::string problem;   // empty when the bytes are text in one of the two; otherwise why not
    int problemLine = 0;   // the line of the first byte neither encoding takes
};

// UTF-8 stays as it is; anything else is read as Windows-1252 (through iconv). Bytes that are text in
// neither (a NUL, as UTF-16 holds, or one of the five codes Windows-1252 leaves undefined) are refused.
RosterText rosterText(std::string_view bytes);

}  // namespace veltro
