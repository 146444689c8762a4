#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <paper.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "printing/module/parts.h"

namespace veltro::printing {
namespace {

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

// One font map for the process rather than each thread's default: the fonts are then found and set up
// once, whichever thread made the first PDF (the program makes one behind its title, on a thread of
// its own, so that the secretary's first printout finds them ready). Never used by two at once.
PangoFontMap* processFontMap() {
    static PangoFontMap* const map = pango_cairo_font_map_new();
    return map;
}

// A layout drawn with cr, as pango_cairo_create_layout makes it, in the process's font map.
PangoLayout* layoutFor(cairo_t* cr) {
    PangoContext* context = pango_font_map_create_context(processFontMap());
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    return layout;
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (...) {
        return CAIRO_STATUS_NO_MEMORY;
    }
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

void systemPaper(VeltroOutput name, double* width, double* height) {
    std::string paperName = "letter";
    *width = 612;
    *height = 792;
    paperinit();
    if (char* system = systempapername()) {
        if (const struct paper* info = paperinfo(system)) {
            paperName = papername(info);
            *width = paperpswidth(info);
            *height = paperpsheight(info);
        }
        std::free(system);
    }
    paperdone();
    put(name, paperName);
}

std::string renderPdf(const std::vector<std::vector<const char*>>& pages, const VeltroSheet& sheet,
                      const char* title) {
    std::string pdf;
    Surface surface(cairo_pdf_surface_create_for_stream(appendTo, &pdf, sheet.width, sheet.height));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "VELTRO-5");
    Context cr(cairo_create(surface.get()));
    Layout layout(layoutFor(cr.get()));
    useOutlineMetrics(layout.get());
    FontDescription font(pango_font_description_from_string("DejaVu Sans Mono, monospace"));
    const double advance = advanceAtOnePoint(layout.get(), font.get());
    if (!(advance > 0)) throw std::runtime_error("no monospace font was found");
    pango_font_description_set_absolute_size(font.get(), sheet.cellWidth / advance * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());

    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (const auto& page : pages) {
        for (std::size_t i = 0; i < page.size(); ++i) {
            if (*page[i] == '\0') continue;
            pango_layout_set_text(layout.get(), page[i], -1);
            cairo_move_to(cr.get(), sheet.leftMargin,
                          sheet.topMargin + static_cast<double>(i) * sheet.linePitch);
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

}  // namespace veltro::printing
