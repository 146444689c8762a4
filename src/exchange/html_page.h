#pragma once
// What every web page the program writes shares: texts escaped so that a name is shown as typed and
// never read as markup, the one style sheet (inline, for a phone first and printable), and the page
// being built line by line.
#include <string>
#include <string_view>

namespace veltro {

// UTF-8 text as page text: & < > " and ' as entities.
std::string escaped(std::string_view utf8Text);
// A stored name (code page 437) as page text.
std::string html(std::string_view cp437);

// The style of every page, inside <style>: no font, image or sheet fetched from elsewhere.
extern const std::string_view pageStyle;

class Page {
public:
    void add(std::string_view s) { out_ += s; }
    void line(std::string_view s) {
        out_ += s;
        out_ += '\n';
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

std::string cellOf(const std::string& text, bool number);
std::string headOf(std::string_view text, bool number);

// The box of a table that a phone shows with each row's first cell on a line of its own and the other
// cells in `figureColumns` columns under it (the style's "stack").
std::string stackStart(int figureColumns);

// <!DOCTYPE html> .. <body>, with the title (already page text) and the style.
void pageStart(Page& p, const std::string& title);
// </body></html>.
void pageEnd(Page& p);

// A whole figure as the sheets print it (rounded to a whole number), without the padding.
std::string wholeText(long double v);

}  // namespace veltro
