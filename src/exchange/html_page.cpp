/*
 * Turns stored text and figures into pieces of a web page and writes the fixed top and bottom
 * around them. Text is escaped once, html first changing a code page 437 name to UTF-8, and then
 * goes to cellOf, headOf or the Page as finished page text. pageStart leaves the body element
 * open, so the caller adds its content and then calls pageEnd on the same Page.
 */
#include "exchange/html_page.h"

#include "league/numbers.h"
#include "league/text.h"
#include "platform/cp437.h"

namespace veltro {

// Works byte by byte: the five replaced characters are ASCII, and no byte of a multi-byte UTF-8
// character equals one of them, so accented letters pass through whole. A second pass would
// replace the ampersands of the first.
std::string escaped(std::string_view utf8Text) {
    std::string out;
    for (const char c : utf8Text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The conversion comes first because escaped copies other bytes unchanged, and a code page 437
// byte above 127 would be a broken character on a UTF-8 page.
std::string html(std::string_view cp437) {
    return escaped(cp437ToUtf8(cp437));
}

// Sized for a phone first: the widest table (the standings) fits a 390-pixel screen without scrolling
// sideways, and a wider screen centres the page.
const std::string_view pageStyle =
    "*{box-sizing:border-box}"
    "body{margin:0 auto;max-width:44rem;padding:0.6rem;font:16px/1.35 system-ui,-apple-system,"
    "'Segoe UI',Roboto,sans-serif;color:#1a1a1a;background:#fff}"
    "h1{font-size:1.45rem;margin:0 0 0.2rem}"
    "h2{font-size:1.2rem;margin:1.4rem 0 0.4rem;border-bottom:2px solid #1d4e89;color:#1d4e89}"
    "h3{font-size:1rem;margin:1rem 0 0.2rem}"
    "p{margin:0.1rem 0}"
    ".officers{color:#555;font-size:0.9rem}"
    ".wide{overflow-x:auto}"
    "table{border-collapse:collapse;width:100%;font-size:0.94rem}"
    "th,td{padding:0.28rem 0.3rem;text-align:left;border-bottom:1px solid #ddd;vertical-align:top;"
    "overflow-wrap:anywhere}"
    "thead th{background:#eef3f9;font-weight:600}"
    "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}"
    "tbody th{font-weight:600;background:#f6f6f6}"
    "tr.team td{font-weight:600;background:#f6f6f6}"
    "tr.said td{color:#555;font-size:0.85rem;border-bottom:2px solid #ccc}"
    "p.absent{color:#555;font-style:italic}"
    "nav{font-size:0.94rem;margin:0.4rem 0}"
    "nav a{margin-right:0.8rem}"
    "svg{display:block;width:100%;height:auto;max-width:44rem}"
    "svg text{font:12px system-ui,sans-serif}"
    "td.when{white-space:nowrap}"
    ".key span{display:inline-block;margin-right:0.8rem;font-size:0.85rem}"
    "@media print{body{max-width:none}h2{break-after:avoid}table{break-inside:auto}tr{break-inside:avoid}"
    "nav{display:none}a{color:inherit;text-decoration:none}}";

// The text goes in as it is, which lets a cell hold line breaks, as the schedule's pairings do.
std::string cellOf(const std::string& text, bool number) {
    return std::string(number ? "<td class=\"n\">" : "<td>") + text + "</td>";
}

std::string headOf(std::string_view text, bool number) {
    return std::string(number ? "<th class=\"n\">" : "<th>") + std::string(text) + "</th>";
}

void pageStart(Page& p, const std::string& title) {
    p.line("<!DOCTYPE html>");
    p.line("<html lang=\"en\">");
    p.line("<head>");
    p.line("<meta charset=\"utf-8\">");
    p.line("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    p.line("<title>" + title + "</title>");
    p.add("<style>");
    p.add(pageStyle);
    p.line("</style>");
    p.line("</head>");
    p.line("<body>");
}

void pageEnd(Page& p) {
    p.line("</body>");
    p.line("</html>");
}

// Where the sheet's narrower picture would overflow, it prints the same digits behind a "%".
std::string wholeText(long double v) {
    // 12345 comes back padded to seven places and is trimmed, while the eight digits of 12345678
    // come back with a % in front, which the next line drops.
    std::string s = trimBlanks(formatPicture("#######", v));
    if (!s.empty() && s.front() == '%') s.erase(0, 1);
    return s;
}

}  // namespace veltro
