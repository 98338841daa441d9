/*
 * Builds report texts for tests: numbered lines, and lines joined with CR LF after each, the last
 * included.
 */
#include "support/report_text.h"

namespace qv::test {

std::string ReportText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

std::vector<std::string> NumberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

} // namespace qv::test
