#pragma once
// Headless devices for the tests: keys queued up front, sounds and pauses recorded,
// printouts captured, files in a fresh temporary directory.
#include "platform/devices.h"
#include "platform/posix_files.h"
#include "platform/scan_codes.h"
#include "platform/text_screen.h"

#include "support/files.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace qv::test {

// Thrown when the program waits for a key and none is left: the test then inspects the screen
// as it stood at that moment.
struct KeysExhausted {};

class ScriptedKeyboard : public Keyboard {
public:
    // Characters as typed; the names below give the extended keys.
    ScriptedKeyboard& type(std::string_view text);
    ScriptedKeyboard& press(int ch);
    ScriptedKeyboard& extended(int scan);
    ScriptedKeyboard& enter() { return press(13); }
    ScriptedKeyboard& esc() { return press(27); }
    ScriptedKeyboard& tab() { return press(9); }
    ScriptedKeyboard& up() { return extended(scan::Up); }
    ScriptedKeyboard& down() { return extended(scan::Down); }
    ScriptedKeyboard& left() { return extended(scan::Left); }
    ScriptedKeyboard& right() { return extended(scan::Right); }
    ScriptedKeyboard& home() { return extended(scan::Home); }
    ScriptedKeyboard& end() { return extended(scan::End); }
    ScriptedKeyboard& pgUp() { return extended(scan::PgUp); }
    ScriptedKeyboard& pgDn() { return extended(scan::PgDn); }
    ScriptedKeyboard& f1() { return extended(scan::F1); }
    ScriptedKeyboard& f2() { return extended(scan::F2); }
    ScriptedKeyboard& ctrlP() { return press(16); }
    // Runs `action` when the keys before it have been read (another program changing a file
    // while the user types, say).
    ScriptedKeyboard& then(std::function<void()> action);

    int readChar() override;
    bool keyPressed() override;
    // keyPressed() answers true once `polls` polls from now (a key arriving during a computation).
    void keyArrivesAfterPolls(int polls) { pollsUntilKey_ = polls; }
    std::size_t pending() const { return queue_.size(); }
    int polls() const { return polls_; }

private:
    void runActions();
    std::deque<int> queue_; // a negative entry -n runs actions_[n - 1]
    std::vector<std::function<void()>> actions_;
    int pollsUntilKey_ = -1;
    int polls_ = 0;
};

struct Tone {
    int hz, ms;
    bool operator==(const Tone&) const = default;
};

class RecordingSpeaker : public Speaker {
public:
    void tone(int hz, int ms) override { tones.push_back({hz, ms}); }
    std::vector<Tone> tones;
};

class VirtualClock : public Clock {
public:
    void delay(int ms) override { pauses.push_back(ms); }
    std::vector<int> pauses;
};

class CapturingPrinter : public Printer {
public:
    void printJob(std::string_view text) override;
    std::vector<std::string> jobs;
    int failWith = 0; // a failure code to raise instead of printing
};

class HeadlessDisplay : public Display {
public:
    bool monochrome() const override { return mono; }
    void present() override { ++presents; }
    void presentSoon() override {}
    void restore(const TextScreen* farewell, int rows) override;
    void notice(std::string_view line) override { notices.emplace_back(line); }
    bool mono = false;
    int presents = 0;
    bool restored = false;
    std::vector<std::string> farewellRows;
    std::vector<std::string> notices;
};

// Files that fail with a given code on the next write (or read).
class FaultyFiles : public PosixFiles {
public:
    void writeAll(std::string_view name, std::string_view data) override;
    void append(std::string_view name, std::string_view data) override;
    std::string readAll(std::string_view name) override;
    std::string readStamped(std::string_view name, FileStamp& stamp) override;
    void readChunks(std::string_view name, const std::function<bool(std::string_view)>& chunk) override;
    int failWritesWith = 0;
    int failReadsWith = 0;
};

// The headless devices and the platform made of them, with readers of the screen.
struct Devices {
    Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;
    TempDir dir;
    TextScreen screen;
    HeadlessDisplay display;
    ScriptedKeyboard keys;
    RecordingSpeaker speaker;
    VirtualClock clock;
    CapturingPrinter printer;
    FaultyFiles files;
    Platform platform;

    // Text of a screen row (80 characters), or the part from column `from` for `length` columns.
    std::string row(int r) const { return screen.rowText(r); }
    std::string text(int column, int row, int length) const;
    int fg(int column, int row) const { return screen.cell(column, row).attr & 0x0F; }
    int bg(int column, int row) const { return (screen.cell(column, row).attr >> 4) & 0x07; }
    bool blink(int column, int row) const { return screen.cell(column, row).attr & 0x80; }
    // Runs fn until the keys run out; returns true if it stopped for want of keys.
    template <typename F> bool runUntilKeysExhausted(F&& fn) {
        try {
            fn();
        } catch (const KeysExhausted&) {
            return true;
        }
        return false;
    }
};

} // namespace qv::test
