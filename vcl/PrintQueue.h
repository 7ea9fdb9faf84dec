// Handing a finished document to a print queue of the desktop's print system (CUPS), and
// hearing its answer: a queue that refuses says why.
#pragma once

#include "String.h"

#include <string_view>
#include <utility>
#include <vector>

// The job's options, such as {"media", "iso_a4_210x297mm"} or {"copies", "2"}.
using PrintOptions = std::vector<std::pair<String, String>>;

// Sends a PDF document to queue (a name such as "office", or "office/instance") as one job.
// Raises EPrinter 'Cannot print on "QUEUE". REASON' with the print system's reason when the
// queue does not take the whole document; the job begun is then cancelled.
void SendToPrintQueue(const String& queue, const String& title, std::string_view pdf,
                      const PrintOptions& options);
