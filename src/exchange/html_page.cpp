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

// Sized for a phone first. A name wraps only between its words; on a phone the tables of the week
// (class "stack") put each name on a line of its own, with its figures in the columns under the
// headings, so that every figure shows without scrolling sideways; a table still too wide scrolls as a
// whole, its first column kept in view. Dark colours follow a phone set to dark, on the screen only, so
// that a page prints as it always did. No text is smaller than 14 pixels.
const std::string_view pageStyle =
    "*{box-sizing:border-box}"
    "body{margin:0 auto;max-width:44rem;padding:0.6rem;font:16px/1.35 system-ui,-apple-system,"
    "'Segoe UI',Roboto,sans-serif;color:#1a1a1a;background:#fff;overflow-wrap:break-word}"
    "h1{font-size:1.45rem;margin:0 0 0.2rem}"
    "h2{font-size:1.2rem;margin:1.4rem 0 0.4rem;border-bottom:2px solid #1d4e89;color:#1d4e89}"
    "h3{font-size:1rem;margin:1rem 0 0.2rem}"
    "p{margin:0.1rem 0}"
    ".officers{color:#555;font-size:0.9rem}"
    ".wide{overflow-x:auto}"
    "table{border-collapse:collapse;width:100%;font-size:0.94rem}"
    "th,td{padding:0.28rem 0.3rem;text-align:left;border-bottom:1px solid #ddd;vertical-align:top;"
    "overflow-wrap:normal;word-break:normal}"
    ".wide tr>:first-child{position:sticky;left:0}.wide td:first-child{background:#fff}"
    "thead th{background:#eef3f9;font-weight:600}"
    "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}"
    "tbody th{font-weight:600;background:#f6f6f6}"
    "tr.team td,.wide tr.team>td{font-weight:600;background:#f6f6f6}"
    "tr.said td{color:#555;font-size:0.875rem;border-bottom:2px solid #ccc}"
    "p.absent{color:#555;font-style:italic}"
    "nav{font-size:0.94rem;margin:0.4rem 0}"
    "nav a{margin-right:0.8rem}"
    "svg{display:block;width:100%;height:auto;max-width:34rem}"
    "svg text{font:14px system-ui,sans-serif}"
    "td.when{white-space:nowrap}"
    "table.averages td:first-child,table.averages td:last-child{min-width:8.5rem}"
    ".key span{display:inline-block;margin-right:0.8rem;font-size:0.875rem}"
    "@media screen and (max-width:40rem){"
    ".stack table{display:grid;grid-template-columns:repeat(var(--n),auto);font-size:0.875rem}"
    ".stack thead,.stack tbody,.stack tr{display:contents}"
    "body{padding:0.6rem 0.4rem}"
    ".stack th,.stack td{padding:0.22rem 0.1rem}"
    ".stack tr>:first-child{grid-column:1/-1;position:static;border-bottom:0;padding-bottom:0}"
    ".stack .matches tr>:first-child{grid-column:1}"
    ".stack .matches tr>:nth-child(2){grid-column:2/-1;border-bottom:0;padding-bottom:0}"
    ".stack .matches tr.said>td{grid-column:1/-1;border-bottom:2px solid #ccc;padding-bottom:0.24rem}"
    ".stack td[colspan=\"4\"]{grid-column:span 4}"
    "td.when{white-space:normal}}"
    "@media screen and (prefers-color-scheme:dark){"
    ":root{color-scheme:dark}"
    "body,.wide td:first-child{color:#e6e6e6;background:#141619}"
    "h2{color:#8ab4f8;border-bottom-color:#8ab4f8}"
    "a{color:#8ab4f8}a:visited{color:#c58af9}"
    ".officers,tr.said td,p.absent{color:#b4b4b4}"
    "th,td{border-bottom-color:#3b4048}"
    "thead th{background:#1f2b3a}"
    "tbody th,tr.team td,.wide tr.team>td{background:#22262b}"
    "tr.said td,.stack .matches tr.said>td{border-bottom-color:#555b63}"
    "svg text{fill:#e6e6e6}svg line.grid{stroke:#3b4048}"
    "svg .c0{stroke:#7aa7e8}svg circle.c0{fill:#7aa7e8}svg .c4{stroke:#b39ddb}svg circle.c4{fill:#b39ddb}"
    "svg .c8{stroke:#bdbdbd}svg circle.c8{fill:#bdbdbd}}"
    "@media print{body{max-width:none}h2{break-after:avoid}table{break-inside:auto}tr{break-inside:avoid}"
    "nav{display:none}a{color:inherit;text-decoration:none}}";

// The text goes in as it is, which lets a cell hold line breaks, as the schedule's pairings do.
std::string cellOf(const std::string& text, bool number) {
    return std::string(number ? "<td class=\"n\">" : "<td>") + text + "</td>";
}

std::string headOf(std::string_view text, bool number) {
    return std::string(number ? "<th class=\"n\">" : "<th>") + std::string(text) + "</th>";
}

std::string stackStart(int figureColumns) {
    return "<div class=\"wide stack\" style=\"--n:" + std::to_string(figureColumns) + "\">";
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
