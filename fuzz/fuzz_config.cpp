// Reads arbitrary bytes as a configuration record: nothing may crash or leave a setting that a
// later screen cannot hold.
#include "app/app.h"
#include "platform/posix_files.h"
#include "platform/text_screen.h"
#include "shell/config.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// One object stands in for five devices, so a single instance fills every device slot of the
// Platform below.
struct NoDevices : qv::Display, qv::Keyboard, qv::Speaker, qv::Clock, qv::Printer {
    bool monochrome() const override { return false; }
    void present() override {}
    void presentSoon() override {}
    void restore(const qv::TextScreen*, int) override {}
    void notice(std::string_view) override {}
    // Returns 27, the Escape code, at once, so code that asks for a key cannot block the fuzzer.
    int readChar() override { return 27; }
    bool keyPressed() override { return false; }
    void tone(int, int) override {}
    void delay(int) override {}
    void printJob(std::string_view) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The platform is built once and serves every input; the App is built anew each time, so the
    // settings it holds do not carry over from one input to the next.
    static qv::TextScreen screen;
    static NoDevices devices;
    static qv::PosixFiles files;
    static qv::Platform platform{screen, devices, devices, devices, devices, devices, files};
    qv::App app(platform);
    qv::ApplyConfigRecord(app, std::string_view(reinterpret_cast<const char*>(data), size));
    // Limits are checked straight after the record is applied: a name of 12 characters passes, one
    // of 13 or with a blank aborts.
    if (app.workingFileName.size() > 12 || app.workingFileName.find(' ') != std::string::npos) std::abort();
    if (app.draws.largestNumber < 0 || app.draws.largestNumber > 99) std::abort();
    if (app.chosen.bestMethodCount < 0 || app.chosen.bestMethodCount > 99) std::abort();
    if (app.settings.minimumHits < 0 || app.settings.minimumHits > 9) std::abort();
    if (app.settings.numbersPerMethod < 0 || app.settings.numbersPerMethod > 36) std::abort();
    // Writing the settings back tests the field widths too, as a value too wide for its field
    // would lengthen the record.
    const std::string record = qv::ConfigRecord(app);
    if (record.size() != 20 && app.workingFileName.size() <= 12) {
        // Every value read back fits its field, so the record keeps its 20 characters.
        std::abort();
    }
    return 0;
}
