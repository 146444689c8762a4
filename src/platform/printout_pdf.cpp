#include "platform/printout_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <paper.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/cp437.h"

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

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, Freer<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Freer<cairo_t, cairo_destroy>>;
using FontDescription =
    std::unique_ptr<PangoFontDescription, Freer<PangoFontDescription, pango_font_description_free>>;
void unrefObject(PangoLayout* p) {
    g_object_unref(p);
}
using Layout = std::unique_ptr<PangoLayout, Freer<PangoLayout, unrefObject>>;

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (...) {
        return CAIRO_STATUS_NO_MEMORY;
    }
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

// Font positions exactly as designed, without snapping to a screen's pixels: a PDF has none, and
// snapped advances would let the columns drift across the line.
void useOutlineMetrics(PangoLayout* layout) {
    PangoContext* context = pango_layout_get_context(layout);
    pango_context_set_round_glyph_positions(context, FALSE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);
}

// The advance of one character of the font at 1 point.
double advanceAtOnePoint(PangoLayout* layout, PangoFontDescription* font) {
    constexpr int probeSize = 100;
    constexpr int probeLength = 10;
    pango_font_description_set_absolute_size(font, probeSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, std::string(probeLength, '0').c_str(), -1);
    int width = 0;
    int height = 0;
    pango_layout_get_size(layout, &width, &height);
    return width / static_cast<double>(PANGO_SCALE) / probeLength / probeSize;
}

}  // namespace

Paper systemPaper() {
    Paper paper{"letter", 612, 792};
    paperinit();
    if (char* name = systempapername()) {
        if (const struct paper* info = paperinfo(name)) {
            paper = Paper{papername(info), paperpswidth(info), paperpsheight(info)};
        }
        std::free(name);
    }
    paperdone();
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

std::string renderPdf(const std::vector<std::vector<std::string>>& pages, const Paper& paper,
                      std::string_view title) {
    std::string pdf;
    Surface surface(cairo_pdf_surface_create_for_stream(appendTo, &pdf, paper.width, paper.height));
    const std::string titleText(title);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, titleText.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "VELTRO-5");
    Context cr(cairo_create(surface.get()));
    Layout layout(pango_cairo_create_layout(cr.get()));
    useOutlineMetrics(layout.get());
    FontDescription font(pango_font_description_from_string("DejaVu Sans Mono, monospace"));
    const double advance = advanceAtOnePoint(layout.get(), font.get());
    if (!(advance > 0)) throw std::runtime_error("no monospace font was found");
    pango_font_description_set_absolute_size(font.get(), cellWidth(paper) / advance * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());

    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (const auto& page : pages) {
        for (std::size_t i = 0; i < page.size(); ++i) {
            if (page[i].empty()) continue;
            pango_layout_set_text(layout.get(), printedText(page[i]).c_str(), -1);
            cairo_move_to(cr.get(), sideMargin(paper),
                          topMargin(paper) + static_cast<double>(i) * linePitch(paper));
            pango_cairo_show_layout(cr.get(), layout.get());
        }
        cairo_show_page(cr.get());
    }
    layout.reset();
    cr.reset();
    cairo_surface_finish(surface.get());
    if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("the PDF could not be made: ") + cairo_status_to_string(status));
    }
    return pdf;
}

}  // namespace veltro
