#include "prediction/config_record.h"

#include "analysis/method_text.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

constexpr char kEndOfFile = 26;                             // what reading past the end of the file gives
constexpr std::size_t kNameLength = kWorkingFileNameLength; // characters of the name field
constexpr int kMostNumbersPerMethod = 36;                   // a method yields at most 4 x 9 numbers

// A whole decimal number after leading blanks, or 0.
int DecimalValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) return 0;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Two characters: a blank second character means the first alone.
int TwoCharacterValue(char a, char b) {
    if (b == ' ') return DecimalValue(std::string_view(&a, 1));
    const char both[2] = {a, b};
    return DecimalValue(std::string_view(both, 2));
}

std::string TwoCharacterField(int value) {
    std::string s = std::to_string(value);
    if (s.size() == 1) s += ' ';
    return s;
}

} // namespace

SavedSettings ParseConfigRecord(std::string_view record, int picksPerDraw) {
    std::size_t pos = 0;
    auto next = [&]() -> char { return pos < record.size() ? record[pos++] : kEndOfFile; };

    SavedSettings saved;
    std::string& name = saved.workingFileName;
    while (name.size() < kNameLength && pos < record.size() && record[pos] != '\r' && record[pos] != '\n')
        name += record[pos++];
    if (auto blank = name.find(' '); blank != std::string::npos) name.resize(blank);

    char a = next(), b = next();
    saved.largestNumber = TwoCharacterValue(a, b);
    a = next(), b = next();
    saved.bestMethodCount = TwoCharacterValue(a, b);
    a = next();
    // A damaged 0 would make every start a hit.
    saved.minimumHits = RaisedMinimumHits(DecimalValue(std::string_view(&a, 1)), picksPerDraw);
    a = next(), b = next();
    // A damaged record must not ask a method for more numbers than it can yield.
    saved.numbersPerMethod = std::min(TwoCharacterValue(a, b), kMostNumbersPerMethod);
    saved.showPredictions = next() == 'Y';
    return saved;
}

std::string FormatConfigRecord(const SavedSettings& saved) {
    std::string record = saved.workingFileName.substr(0, kNameLength);
    record.resize(kNameLength, ' ');
    record += TwoCharacterField(saved.largestNumber);
    record += TwoCharacterField(saved.bestMethodCount);
    record += std::to_string(saved.minimumHits);
    record += TwoCharacterField(saved.numbersPerMethod);
    record += saved.showPredictions ? 'Y' : 'N';
    return record;
}

void SetStartUpDefaults(AnalysisSettings& settings, ChosenMethods& chosen) {
    settings = AnalysisSettings{};
    settings.numbersPerMethod = 0;
    settings.minimumHits = 3;
    settings.startMethod = kFirstFamily;
    settings.hitSound = true;
    chosen = ChosenMethods{};
}

} // namespace qv
