// Handing a finished document to a queue of the desktop's print system (CUPS) through its lp
// client, and hearing its answer: a queue that refuses says why.
#pragma once

#include "String.h"

#include <string_view>
#include <utility>
#include <vector>

// The job's options, such as {"media", "A4"} or {"sides", "one-sided"}.
using PrintOptions = std::vector<std::pair<String, String>>;

// Sends a PDF document to queue (a name such as "office", or "office/instance") as one job of
// copies copies. Raises EPrinter 'Cannot print on "QUEUE". REASON' with the print system's
// reason when the queue does not take it.
void SendToPrintQueue(const String& queue, const String& title, std::string_view pdf, int copies,
                      const PrintOptions& options);
