/*
 * Walks a prediction report line by line and sorts its numbers into one list per method and one
 * combined list. A method heading opens a new list, lines indented by fifteen blanks extend the
 * latest one, and the combined heading makes the line after it the combined list.
 */
#include "support/prediction_report.h"

#include <sstream>

namespace qv::test {

ReportNumbers ReadPredictionReport(const std::string& text) {
    ReportNumbers r;
    std::istringstream in(text);
    std::string line;
    bool combinedNext = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Numbers begin after 15 columns; a shorter line yields none.
        std::istringstream fields(line.size() > 15 ? line.substr(15) : "");
        int n;
        if (combinedNext) {
            std::istringstream all(line);
            while (all >> n) r.combined.push_back(n);
            combinedNext = false;
        } else if (line.rfind("By method ", 0) == 0) {
            // The prefix is 10 characters long, so "By method A3:" gives "A3".
            r.methods.push_back(line.substr(10, line.find(':') - 10));
            r.numbers.emplace_back();
            while (fields >> n) r.numbers.back().push_back(n);
        } else if (line.rfind(std::string(15, ' '), 0) == 0 && !r.numbers.empty()) {
            while (fields >> n) r.numbers.back().push_back(n);
        } else if (line == "By all above methods: ") {
            combinedNext = true;
        }
    }
    return r;
}

} // namespace qv::test
