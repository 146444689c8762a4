#pragma once
// The printing module's parts, each behind the plain functions of its table: the PDF document (cairo,
// pango, fontconfig, libpaper) and the print spooler (libcups).
#include <string>
#include <string_view>
#include <vector>

#include "printing/module/functions.h"

namespace veltro::printing {

// Hands bytes back through the program's output; throws std::bad_alloc when the program could not keep
// them.
void put(VeltroOutput out, std::string_view bytes);

void systemPaper(VeltroOutput name, double* width, double* height);
// Throws std::runtime_error with a plain reason when the document cannot be made.
std::string renderPdf(const std::vector<std::vector<const char*>>& pages, const VeltroSheet& sheet,
                      const char* title);

// True when the queue can take a job; false with the reason in why.
bool queueReady(const char* queue, std::string& why);
// True when the queue took the job; false with the spooler's reason in why, and no job left behind.
bool submitJob(const char* queue, const char* title, std::string_view pdf, std::string& why);

}  // namespace veltro::printing
