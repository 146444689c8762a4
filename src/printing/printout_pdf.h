#pragma once
// A finished printout as a PDF document: the paper of the system, pages as continuous paper in a line
// printer would turn them, and the printed characters in a monospace font that fills the width.
#include <string>
#include <string_view>
#include <vector>

#include "printing/module/functions.h"

namespace veltro {

// A sheet of paper in PostScript points (1/72 inch).
struct Paper {
    std::string name;
    double width = 0;
    double height = 0;
};

// The system's paper size, as libpaper reads it (PAPERSIZE, /etc/papersize); Letter when it names
// nothing libpaper knows.
Paper systemPaper();

// How many printed lines fit on one page of this paper.
int linesPerPage(const Paper& paper);

// The printout's lines (code page 437, as sent) laid out on pages of linesPerPage lines. A form feed
// ends the page; the text after it starts the next one. A page is never left empty: a form feed on a
// fresh page, or the one that ends the printout, makes no blank page.
std::vector<std::vector<std::string>> layOutPages(const std::vector<std::string>& lines, int linesPerPage);

// The PDF document of these pages. Throws std::runtime_error with a plain reason when it cannot be made.
std::string renderPdf(const std::vector<std::vector<std::string>>& pages, const Paper& paper,
                      std::string_view title);

// Sets up, through the printing module's functions, the fonts that every PDF uses, by making a PDF of
// one line of every printable character and throwing it away: run where no printout waits for it.
void readyPdfFonts(const VeltroPrintingFunctions& functions);

}  // namespace veltro
