/*
 * Builds the whole printout in memory before sending it, so the printer receives a single job.
 */
#include "ui/printing.h"

#include "ui/texts.h"

namespace qv {

std::string PrintoutText(std::string_view title, std::string_view body, int closingLineEnds) {
    std::string text;
    // The 64 is room for the program title and line ends; a longer text would still fit, as the
    // string grows.
    text.reserve(body.size() + title.size() + 64);
    text += kVersionTitle;
    text += kLineEnd;
    text += kLineEnd;
    text += title;
    text += kLineEnd;
    text += kLineEnd;
    text += body;
    for (int i = 0; i < closingLineEnds; ++i) text += kLineEnd;
    return text;
}

void PrintPrintout(Printer& printer, std::string_view title, std::string_view body, int closingLineEnds) {
    printer.printJob(PrintoutText(title, body, closingLineEnds));
}

} // namespace qv
