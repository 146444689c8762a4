#include "printing/printout_pdf.h"

#include <cmath>
#include <stdexcept>

#include "platform/cp437.h"
#include "printing/printing_module.h"

namespace veltro {
namespace {

// The line printer's proportions: a line is 5/3 of a character cell high, as six lines to the inch
// are to ten characters to the inch. The 80 columns and two cells of margin either side fill the width
// of the sheet; a margin of one line runs along the top and the bottom.
constexpr double cellsAcross = 84;
constexpr double marginCells = 2;
constexpr double lineToCell = 5.0 / 3.0;

double cellWidth(const Paper& paper) {
    return paper.width / cellsAcross;
}
double linePitch(const Paper& paper) {
    return cellWidth(paper) * lineToCell;
}
double sideMargin(const Paper& paper) {
    return cellWidth(paper) * marginCells;
}
double topMargin(const Paper& paper) {
    return linePitch(paper);
}

// The printing module's functions; without them no PDF can be made, and the reason says why.
const VeltroPrintingFunctions& pdfFunctions() {
    PrintingModule& module = printingModule();
    const VeltroPrintingFunctions* functions = module.functions();
    if (functions == nullptr) throw std::runtime_error(module.problem());
    return *functions;
}

// The glyph of every printed byte; the line ends and tabs that a name might hold print as blanks, as a
// line printer would not move the head for them within a line.
std::string printedText(std::string_view line) {
    std::string text = cp437ToUtf8(line);
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n' || c == '\f') c = ' ';
    }
    return text;
}

}  // namespace

Paper systemPaper() {
    const VeltroPrintingFunctions& functions = pdfFunctions();
    Paper paper;
    functions.systemPaper(outputInto(paper.name), &paper.width, &paper.height);
    return paper;
}

int linesPerPage(const Paper& paper) {
    const int lines = static_cast<int>(std::floor((paper.height - 2 * topMargin(paper)) / linePitch(paper)));
    return lines < 1 ? 1 : lines;
}

std::vector<std::vector<std::string>> layOutPages(const std::vector<std::string>& lines, int perPage) {
    std::vector<std::vector<std::string>> pages(1);
    const auto turnPage = [&pages] {
        if (!pages.back().empty()) pages.emplace_back();
    };
    const auto add = [&](std::string_view text) {
        if (static_cast<int>(pages.back().size()) >= perPage) pages.emplace_back();
        pages.back().emplace_back(text);
    };
    for (const std::string& line : lines) {
        std::size_t start = 0;
        std::size_t feed = line.find('\f');
        if (feed == std::string::npos) {
            add(line);
            continue;
        }
        for (; feed != std::string::npos; start = feed + 1, feed = line.find('\f', start)) {
            if (feed > start) add(std::string_view(line).substr(start, feed - start));
            turnPage();
        }
        if (start < line.size()) add(std::string_view(line).substr(start));
    }
    if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
    return pages;
}

namespace {

VeltroSheet sheetOf(const Paper& paper) {
    return {paper.width,      paper.height,      cellWidth(paper),
            linePitch(paper), sideMargin(paper), topMargin(paper)};
}

}  // namespace

void readyPdfFonts(const VeltroPrintingFunctions& functions) {
    Paper paper;
    functions.systemPaper(outputInto(paper.name), &paper.width, &paper.height);
    std::string every;
    for (int c = ' '; c <= 0xFF; ++c) every += static_cast<char>(c);
    const std::string text = printedText(every);
    const char* lines[] = {text.c_str()};
    const std::size_t pageLengths[] = {1};
    const VeltroSheet sheet = sheetOf(paper);
    std::string pdf;
    std::string why;
    functions.renderPdf(lines, pageLengths, 1, &sheet, "", outputInto(pdf), outputInto(why));
}

std::string renderPdf(const std::vector<std::vector<std::string>>& pages, const Paper& paper,
                      std::string_view title) {
    const VeltroPrintingFunctions& functions = pdfFunctions();
    std::vector<std::string> texts;
    std::vector<std::size_t> pageLengths;
    for (const auto& page : pages) {
        pageLengths.push_back(page.size());
        for (const std::string& line : page) texts.push_back(printedText(line));
    }
    std::vector<const char*> lines;
    lines.reserve(texts.size());
    for (const std::string& text : texts) lines.push_back(text.c_str());
    const VeltroSheet sheet = sheetOf(paper);
    const std::string titleText(title);
    std::string pdf;
    std::string why;
    if (functions.renderPdf(lines.data(), pageLengths.data(), pageLengths.size(), &sheet, titleText.c_str(),
                            outputInto(pdf), outputInto(why)) == 0) {
        throw std::runtime_error(why.empty() ? "the PDF could not be made" : why);
    }
    return pdf;
}

}  // namespace veltro
