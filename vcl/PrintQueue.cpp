// The job goes to CUPS in steps (create, one document, its bytes, finish) so that a refusal at
// any of them is heard: CUPS_SERVER, or the client's configuration, says which server.
#include "PrintQueue.h"

#include "Exception.h"

#include <cups/cups.h>
#include <vector>

namespace {

// What the print system said of the last request, read before another request replaces it.
String LastReason() {
    const char* reason = cupsLastErrorString();
    return reason != nullptr && *reason != '\0' ? String(reason)
                                                 : String("The print system refused the job.");
}

[[noreturn]] void Refused(const String& queue, const String& reason) {
    throw EPrinter("Cannot print on \"" + queue + "\". " + reason);
}

} // namespace

void SendToPrintQueue(const String& queue, const String& title, std::string_view pdf,
                      const PrintOptions& options) {
    // An instance shares its queue; only the queue takes jobs.
    const String name = queue.substr(0, queue.find('/'));
    std::vector<cups_option_t> cupsOptions;
    cupsOptions.reserve(options.size());
    for (const auto& [option, value] : options) {
        cupsOptions.push_back({const_cast<char*>(option.c_str()), const_cast<char*>(value.c_str())});
    }
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), title.c_str(),
                                  static_cast<int>(cupsOptions.size()), cupsOptions.data());
    if (job == 0) {
        Refused(queue, LastReason());
    }
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, title.c_str(),
                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    // Written in pieces: the request's length is an int.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    for (std::size_t at = 0; sent && at < pdf.size(); at += kPiece) {
        const std::string_view piece = pdf.substr(at, kPiece);
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, piece.data(), piece.size()) ==
               HTTP_STATUS_CONTINUE;
    }
    // Finished whatever happened, so that the connection is ready for the next request.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str()) == IPP_STATUS_OK;
    if (!sent || !finished) {
        const String reason = LastReason();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
        Refused(queue, reason);
    }
}
