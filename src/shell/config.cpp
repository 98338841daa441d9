/*
 * Carries six values between App and the settings file, with SavedSettings as the common form in
 * both directions. Reading goes from file to record to App, then drops a working file that cannot
 * be opened; writing formats the current values and replaces the file.
 */
#include "shell/config.h"

#include "app/app.h"
#include "platform/failure.h"
#include "prediction/config_record.h"

namespace qv {

namespace {

// Only a refused permission gives false; a file that vanishes after the existence check still
// throws.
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
    // Parsing needs the picks per draw, and at start-up no results file is loaded yet, so this is
    // the value of the cleared table.
    const SavedSettings saved = ParseConfigRecord(record, app.draws.picksPerDraw);
    app.workingFileName = saved.workingFileName;
    app.draws.largestNumber = saved.largestNumber;
    app.chosen.bestMethodCount = saved.bestMethodCount;
    app.settings.minimumHits = saved.minimumHits;
    app.settings.numbersPerMethod = saved.numbersPerMethod;
    app.settings.showPredictions = saved.showPredictions;
}

void ReadConfig(App& app) {
    Files& files = app.platform.files;
    if (!FileExists(files, kConfigFileName)) return;
    std::string record;
    // A file the user may not read counts as no file; any other failure ends the program.
    if (!ReadIfPermitted(files, kConfigFileName, record)) return;
    ApplyConfigRecord(app, record);
    // Read only to learn whether the user may open the file; the text is dropped, and
    // LoadResultsFile reads it again.
    std::string drawings;
    if (!FileExists(files, app.workingFileName) || !ReadIfPermitted(files, app.workingFileName, drawings))
        app.workingFileName.clear();
}

std::string ConfigRecord(const App& app) {
    return FormatConfigRecord(SavedSettings{app.workingFileName, app.draws.largestNumber,
                                            app.chosen.bestMethodCount, app.settings.minimumHits,
                                            app.settings.numbersPerMethod, app.settings.showPredictions});
}

void WriteConfig(App& app) { app.platform.files.writeAll(kConfigFileName, ConfigRecord(app)); }

} // namespace qv
