/*
 * Talks to the CUPS spooler for two tasks: asking whether a queue can take a job, and sending a
 * PDF to it as one job. Each call opens its own connection, which closes by itself on return, so
 * no state is kept between them. Failures come back as false with the reason in why; on success
 * why is left as it was.
 */
#include <cups/cups.h>

#include <array>
#include <memory>

#include "printing/module/parts.h"

namespace veltro::printing {
namespace {

// A spooler that stops answering must not freeze the program: connecting and every wait on an answer
// give up after this long, and the printout goes through "Printer not online" like any refusal.
constexpr int connectMilliseconds = 10000;
constexpr double answerSeconds = 10.0;

struct CloseConnection {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, CloseConnection>;
struct DeleteMessage {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Message = std::unique_ptr<ipp_t, DeleteMessage>;

// Called when an answer is overdue; 0 tells CUPS to abandon the wait, where 1 would grant another
// period.
int giveUp(http_t*, void*) {
    return 0;
}

Connection connectToSpooler() {
    // Server, port and encryption come from the user's CUPS settings. The result is null when no
    // connection is made in time.
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 connectMilliseconds, nullptr));
    if (http) httpSetTimeout(http.get(), answerSeconds, giveUp, nullptr);
    return http;
}

}  // namespace

bool queueReady(const char* queue, std::string& why) {
    const Connection http = connectToSpooler();
    if (!http) {
        why = std::string("the print spooler cannot be reached (") + cupsServer() + ")";
        return false;
    }
    // The queue name is percent-encoded as it goes in, so "front desk" becomes
    // /printers/front%20desk.
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue);
    // A plain pointer, because cupsDoRequest frees the request whether it succeeds or fails;
    // owning it here would free it twice.
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static constexpr std::array<const char*, 3> wanted = {"printer-state", "printer-is-accepting-jobs",
                                                          "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(wanted.size()), nullptr, wanted.data());
    const Message answer(cupsDoRequest(http.get(), request, "/"));
    // Tested before the general failure so that an unknown queue gets these fixed words and not
    // the library's own text.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        why = "no such queue";
        return false;
    }
    // The codes up to this one are successes, some with attributes ignored or in conflict, so they
    // are let through.
    if (!answer || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
        why = cupsLastErrorString();
        return false;
    }
    ipp_attribute_t* state = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* accepting = ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (state == nullptr || accepting == nullptr) {
        why = "the print spooler did not say the queue's state";
        return false;
    }
    // A queue busy with another job still counts as ready, since the new job can wait its turn.
    const bool stopped = ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    const bool refusing = ippGetBoolean(accepting, 0) == 0;
    if (!stopped && !refusing) return true;
    why = stopped && refusing ? "stopped, not accepting jobs" : stopped ? "stopped" : "not accepting jobs";
    // The reason the queue's keeper or its printer gave, word for word ("printer is out of paper").
    ipp_attribute_t* message = ippFindAttribute(answer.get(), "printer-state-message", IPP_TAG_TEXT);
    // An empty or absent message adds nothing; otherwise the reason reads like "stopped (printer
    // is out of paper)".
    if (const char* text = message ? ippGetString(message, 0, nullptr) : nullptr; text != nullptr && *text) {
        why += std::string(" (") + text + ")";
    }
    return false;
}

// The steps are fixed by CUPS: create the job, start its document, write the data, finish. From
// the moment the job exists, a failing step first saves its reason and then cancels the job.
bool submitJob(const char* queue, const char* title, std::string_view pdf, std::string& why) {
    const Connection http = connectToSpooler();
    // Reads the library's last error, so it must run before any further CUPS call, such as the
    // cancelling, replaces it.
    const auto refused = [&why] {
        why = cupsLastErrorString();
        return false;
    };
    if (!http) return refused();
    const int job = cupsCreateJob(http.get(), queue, title, 0, nullptr);
    // Job numbers start at 1, so 0 means that none was created and there is nothing to cancel.
    if (job == 0) return refused();
    // A job that was opened but not completed is cancelled, so that a retry leaves one job only.
    const auto cancelled = [&] {
        cupsCancelJob2(http.get(), queue, job, 0);
        return false;
    };
    // The final 1 marks this as the job's last document. The continue status means that the
    // spooler is ready for the data.
    if (cupsStartDocument(http.get(), queue, job, title, CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        refused();
        return cancelled();
    }
    if (cupsWriteRequestData(http.get(), pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
        refused();
        // Ends the request that is still open, so that the cancelling can use the same connection.
        cupsFinishDocument(http.get(), queue);
        return cancelled();
    }
    // The spooler gives its verdict on the document here, so a job whose data went over without
    // trouble can still be refused.
    if (cupsFinishDocument(http.get(), queue) > IPP_STATUS_OK_CONFLICTING) {
        refused();
        return cancelled();
    }
    return true;
}

}  // namespace veltro::printing
