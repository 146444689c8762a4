#pragma once
// What the printing module (veltro5-printing.so) hands the program: the few functions that need cairo,
// pango, fontconfig, libpaper and libcups. Those libraries take longer to load than the program takes to
// draw its title, so the program loads the module only when a printout is made or a queue is checked.
// The table holds plain C types only, so that nothing of a C++ library's layout crosses between the two.
#include <cstddef>

extern "C" {

// Where the module puts what it hands back (a paper's name, a PDF, a reason): append returns 0 when the
// bytes were kept and -1 when they could not be (no memory).
struct VeltroOutput {
    void* to;
    int (*append)(void* to, const char* bytes, std::size_t size);
};

// Where the printed characters go on a sheet, in PostScript points: the program lays the lines out.
struct VeltroSheet {
    double width;
    double height;
    double cellWidth;  // the advance of one character, which sets the size of the font
    double linePitch;
    double leftMargin;
    double topMargin;  // from the top edge to the top of the first line
};

struct VeltroPrintingFunctions {
    // The system's paper (PAPERSIZE, /etc/papersize): its name and its size in PostScript points;
    // Letter when the system names nothing libpaper knows.
    void (*systemPaper)(VeltroOutput name, double* width, double* height);
    // The PDF document of pages of printed text (UTF-8, one string a line) in a monospace font: all
    // lines of all pages in order, pageLengths[i] of them on page i. Returns 1 with the document
    // appended to pdf, or 0 with the reason in plain words appended to why.
    int (*renderPdf)(const char* const* lines, const std::size_t* pageLengths, std::size_t pageCount,
                     const VeltroSheet* sheet, const char* title, VeltroOutput pdf, VeltroOutput why);
    // 1 when the queue exists, is not stopped and accepts jobs; 0 otherwise, with why it cannot take a
    // job appended to why in the spooler's words ("stopped (printer is out of paper)", "no such queue").
    int (*queueReady)(const char* queue, VeltroOutput why);
    // Sends the PDF as one job. Returns 1 when the queue took it, or 0 with the spooler's reason
    // appended to why; a refused job leaves no job behind.
    int (*submitJob)(const char* queue, const char* title, const char* pdf, std::size_t pdfSize,
                     VeltroOutput why);
};

// The one symbol the module exports: its functions, or null when it was built for another version of
// this table than the one asked for.
const VeltroPrintingFunctions* veltro5PrintingFunctions(unsigned version);

}  // extern "C"

namespace veltro {
inline constexpr unsigned printingFunctionsVersion = 2;
inline constexpr const char* printingFunctionsSymbol = "veltro5PrintingFunctions";
}  // namespace veltro
