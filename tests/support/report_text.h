#pragma once
// Report texts for the tests of the pager and the result windows.
#include <string>
#include <vector>

namespace qv::test {

// Lines ended by CR LF, as the program writes its reports.
std::string ReportText(const std::vector<std::string>& lines);
// `count` lines "line 1".."line n".
std::vector<std::string> NumberedLines(int count);

} // namespace qv::test
