// The printing module's table: each entry catches what its part throws, so that only plain results and
// reasons cross into the program.
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "printing/module/parts.h"

namespace veltro::printing {

void put(VeltroOutput out, std::string_view bytes) {
    if (out.append(out.to, bytes.data(), bytes.size()) != 0) throw std::bad_alloc();
}

namespace {

// Puts the reason in why; a reason that cannot be kept either is left unsaid, the failure still stands.
int failed(VeltroOutput why, const char* reason) {
    try {
        put(why, reason);
    } catch (...) {
    }
    return 0;
}

void paperEntry(VeltroOutput name, double* width, double* height) {
    try {
        systemPaper(name, width, height);
    } catch (...) {
        // The size is set before the name is handed back; an unkept name stays empty.
    }
}

int renderEntry(const char* const* lines, const std::size_t* pageLengths, std::size_t pageCount,
                const VeltroSheet* sheet, const char* title, VeltroOutput pdf, VeltroOutput why) {
    try {
        std::vector<std::vector<const char*>> pages(pageCount);
        for (std::size_t p = 0; p < pageCount; ++p) {
            pages[p].assign(lines, lines + pageLengths[p]);
            lines += pageLengths[p];
        }
        put(pdf, renderPdf(pages, *sheet, title));
        return 1;
    } catch (const std::exception& e) {
        return failed(why, e.what());
    } catch (...) {
        return failed(why, "the PDF could not be made");
    }
}

int queueEntry(const char* queue, VeltroOutput why) {
    try {
        std::string reason;
        if (queueReady(queue, reason)) return 1;
        put(why, reason);
        return 0;
    } catch (const std::exception& e) {
        return failed(why, e.what());
    } catch (...) {
        return 0;
    }
}

int submitEntry(const char* queue, const char* title, const char* pdf, std::size_t pdfSize,
                VeltroOutput why) {
    try {
        std::string refused;
        if (submitJob(queue, title, std::string_view(pdf, pdfSize), refused)) return 1;
        put(why, refused);
        return 0;
    } catch (const std::exception& e) {
        return failed(why, e.what());
    }
}

constexpr VeltroPrintingFunctions functions = {paperEntry, renderEntry, queueEntry, submitEntry};

}  // namespace
}  // namespace veltro::printing

extern "C" __attribute__((visibility("default"))) const VeltroPrintingFunctions* veltro5PrintingFunctions(
    unsigned version) {
    return version == veltro::printingFunctionsVersion ? &veltro::printing::functions : nullptr;
}
