/*
 * Checks queue names and passes readiness checks and finished PDFs to the spooler through the
 * printing module's function table. A null table means the module could not be loaded. ready()
 * then answers false and keeps the reason for problem(), while submit() throws, as it does for a
 * refused job.
 */
#include "printing/print_queue.h"

#include "platform/cp437.h"
#include "platform/device_failure.h"
#include "printing/printing_module.h"

namespace veltro {
namespace {

[[noreturn]] void refused(const std::string& queue, const std::string& why) {
    throw DeviceFailure(failure::printerTimeOut,
                        "the print queue " + queue + " refused the printout: " + why);
}

}  // namespace

bool validQueueName(std::string_view name) {
    if (name.empty() || name.size() > 127) return false;
    for (const char c : name) {
        // As a signed char, a UTF-8 byte such as 0xC3 would be negative and fail the blank test
        // below.
        const auto code = static_cast<unsigned char>(c);
        if (code <= ' ' || code == 127) return false;
        if (std::string_view("/\\#?'\"").find(c) != std::string_view::npos) return false;
    }
    return true;
}

bool CupsQueue::ready() {
    PrintingModule& module = printingModule();
    const VeltroPrintingFunctions* functions = module.functions();
    problem_.clear();
    if (functions == nullptr) {
        problem_ = module.problem();
        return false;
    }
    std::string why;
    if (functions->queueReady(name_.c_str(), outputInto(why)) != 0) return true;
    // The spooler speaks UTF-8; the screen shows code page 437.
    problem_ = utf8ToCp437(why);
    return false;
}

void CupsQueue::submit(std::string_view title, std::string_view pdf) {
    PrintingModule& module = printingModule();
    const VeltroPrintingFunctions* functions = module.functions();
    if (functions == nullptr) refused(name_, module.problem());
    // A string_view need not end in a null, which the module's C string needs; the PDF goes with
    // its length instead.
    const std::string jobTitle(title);
    std::string why;
    if (functions->submitJob(name_.c_str(), jobTitle.c_str(), pdf.data(), pdf.size(), outputInto(why)) == 0) {
        refused(name_, why);
    }
}

}  // namespace veltro
