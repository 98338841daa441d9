#include "shell/config.h"

#include "app/app.h"
#include "platform/failure.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

constexpr char kEndOfFile = 26; // what reading past the end of the file gives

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

bool ReadIfPermitted(Files& files, std::string_view name, std::string& text) {
    try {
        text = files.readAll(name);
    } catch (const IoFailure& f) {
        if (f.code == failure::AccessDenied) return false;
        throw;
    }
    return true;
}

} // namespace

bool FileExists(Files& files, std::string_view name) { return !name.empty() && files.exists(name); }

void ApplyConfigRecord(App& app, std::string_view record) {
    std::size_t pos = 0;
    auto next = [&]() -> char { return pos < record.size() ? record[pos++] : kEndOfFile; };

    std::string name;
    while (name.size() < 12 && pos < record.size() && record[pos] != '\r' && record[pos] != '\n')
        name += record[pos++];
    if (auto blank = name.find(' '); blank != std::string::npos) name.resize(blank);
    app.workingFileName = name;

    char a = next(), b = next();
    app.draws.largestNumber = TwoCharacterValue(a, b);
    a = next(), b = next();
    app.chosen.bestMethodCount = TwoCharacterValue(a, b);
    a = next();
    // A damaged 0 would make every start a hit.
    app.settings.minimumHits =
        RaisedMinimumHits(DecimalValue(std::string_view(&a, 1)), app.draws.picksPerDraw);
    a = next(), b = next();
    // A method yields at most 4 x 9 numbers; a damaged record must not ask for more.
    app.settings.numbersPerMethod = std::min(TwoCharacterValue(a, b), 36);
    app.settings.showPredictions = next() == 'Y';
}

void ReadConfig(App& app) {
    Files& files = app.platform.files;
    if (!FileExists(files, kConfigFileName)) return;
    std::string record;
    // A file the user may not read counts as no file; any other failure ends the program.
    if (!ReadIfPermitted(files, kConfigFileName, record)) return;
    ApplyConfigRecord(app, record);
    std::string drawings;
    if (!FileExists(files, app.workingFileName) || !ReadIfPermitted(files, app.workingFileName, drawings))
        app.workingFileName.clear();
}

std::string ConfigRecord(const App& app) {
    std::string record = app.workingFileName.substr(0, 12);
    record.resize(12, ' ');
    record += TwoCharacterField(app.draws.largestNumber);
    record += TwoCharacterField(app.chosen.bestMethodCount);
    record += std::to_string(app.settings.minimumHits);
    record += TwoCharacterField(app.settings.numbersPerMethod);
    record += app.settings.showPredictions ? 'Y' : 'N';
    return record;
}

void WriteConfig(App& app) { app.platform.files.writeAll(kConfigFileName, ConfigRecord(app)); }

} // namespace qv
