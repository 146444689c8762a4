/*
 * Turns a file's raw bytes into UTF-8, or into a problem with the line where it was met. A NUL is
 * looked for first, then valid UTF-8 passes unchanged, and only what is left goes through iconv.
 * The order matters, because a NUL is itself valid UTF-8 and would otherwise get through.
 */
#include "exchange/roster_text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "platform/shown_text.h"

namespace veltro {
namespace {

constexpr const char* windows1252 = "WINDOWS-1252";

int lineOf(std::string_view bytes, std::size_t at) {
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n'));
}

class Converter {
public:
    Converter() : cd_(::iconv_open("UTF-8", windows1252)) {}
    ~Converter() {
        if (ok()) ::iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports failure as -1 rather than null, so the destructor must not close that
    // value.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

}  // namespace

RosterText rosterText(std::string_view bytes) {
    RosterText text;
    const auto neither = [&](std::size_t at) {
        text.problem =
            "the file is neither UTF-8 nor Windows-1252 text; save it from the spreadsheet as \"CSV UTF-8\"";
        text.problemLine = lineOf(bytes, at);
        return text;
    };
    // A NUL is no text in either: a roster saved as UTF-16 ("Unicode Text") holds one in every letter.
    if (const auto nul = bytes.find('\0'); nul != std::string_view::npos) return neither(nul);
    if (isUtf8(bytes)) {
        text.utf8 = bytes;
        return text;
    }
    Converter converter;
    if (!converter.ok()) {
        text.problem =
            "the file is not UTF-8, and Windows-1252 cannot be read here; save it from the "
            "spreadsheet as \"CSV UTF-8\"";
        text.problemLine = 1;
        return text;
    }
    // Each Windows-1252 byte is one character of at most three UTF-8 bytes.
    std::string out(bytes.size() * 3, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    // iconv moves `in` past what it has converted, so on failure its distance from the start is
    // the offset of the refused byte.
    if (::iconv(converter.get(), &in, &inLeft, &to, &toLeft) == static_cast<std::size_t>(-1)) {
        return neither(static_cast<std::size_t>(in - bytes.data()));
    }
    // toLeft counts the unused bytes: a lone 0xE9 gets three, fills two and leaves one, so two are
    // kept.
    out.resize(out.size() - toLeft);
    text.utf8 = std::move(out);
    text.encoding = "Windows-1252";
    return text;
}

}  // namespace veltro
