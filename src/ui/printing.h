#pragma once
// The frame every printout shares: the program title, the printout's title, the body, and the
// closing line ends. Lines end with CR LF.
#include "platform/devices.h"

#include <string>
#include <string_view>

namespace qv {

constexpr const char* kLineEnd = "\r\n";

// The whole printout text. `closingLineEnds` is 2 for every printout but the past results (1).
std::string PrintoutText(std::string_view title, std::string_view body, int closingLineEnds = 2);

// Sends the printout as one job; the printer's failures end the program through the failure report.
void PrintPrintout(Printer& printer, std::string_view title, std::string_view body, int closingLineEnds = 2);

} // namespace qv
