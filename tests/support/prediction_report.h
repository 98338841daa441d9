#pragma once
// Reads back the numbers of a prediction report, so a test can compare them with predictions
// made some other way.
#include <string>
#include <vector>

namespace qv::test {

// The numbers of the "By method" blocks and of the combined line of predict.lot.
struct ReportNumbers {
    std::vector<std::string> methods;
    std::vector<std::vector<int>> numbers;
    std::vector<int> combined;
};

ReportNumbers ReadPredictionReport(const std::string& text);

} // namespace qv::test
