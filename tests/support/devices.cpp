/*
 * Implements the scripted keyboard, the capturing printer, the display and the files that fail on
 * request, and joins the devices into one platform. The key queue also carries actions, as
 * negative entries that run when they reach the front, before the next read or poll. A failure
 * code stays in force until it is set back to 0.
 */
#include "support/devices.h"

#include "platform/failure.h"

namespace qv::test {

ScriptedKeyboard& ScriptedKeyboard::type(std::string_view text) {
    // Without the cast a character above 127 could turn negative where char is signed, and would
    // be taken for an action.
    for (char c : text) queue_.push_back(static_cast<unsigned char>(c));
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::press(int ch) {
    queue_.push_back(ch);
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::extended(int scan) {
    // An extended key is two entries, a 0 and then the scan code, so it takes two reads.
    queue_.push_back(0);
    queue_.push_back(scan);
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::then(std::function<void()> action) {
    actions_.push_back(std::move(action));
    // The size after the push makes the first action -1. Zero is not free, as it opens an extended
    // key.
    queue_.push_back(-static_cast<int>(actions_.size()));
    return *this;
}

void ScriptedKeyboard::runActions() {
    while (!queue_.empty() && queue_.front() < 0) {
        const auto n = static_cast<std::size_t>(-queue_.front());
        // The entry is removed first, so an action that reads keys itself does not start again.
        queue_.pop_front();
        actions_[n - 1]();
    }
}

int ScriptedKeyboard::readChar() {
    runActions();
    if (queue_.empty()) throw KeysExhausted{};
    int c = queue_.front();
    queue_.pop_front();
    return c;
}

bool ScriptedKeyboard::keyPressed() {
    runActions();
    ++polls_;
    // After keyArrivesAfterPolls(3) two polls answer false and the third true, if a key is queued.
    // The counter then rests at 0 and the queue alone decides. At its initial -1 the answer is
    // false even with keys waiting.
    if (pollsUntilKey_ > 0 && --pollsUntilKey_ == 0) return !queue_.empty();
    return pollsUntilKey_ == 0 && !queue_.empty();
}

void CapturingPrinter::printJob(std::string_view text) {
    if (failWith != 0) throw IoFailure{failWith};
    jobs.emplace_back(text);
}

void HeadlessDisplay::restore(const TextScreen* farewell, int rows) {
    restored = true;
    if (farewell)
        for (int r = 1; r <= rows; ++r) farewellRows.push_back(farewell->rowText(r));
}

void FaultyFiles::writeAll(std::string_view name, std::string_view data) {
    // Raised before the real write, so the file on disk stays as it was.
    if (failWritesWith != 0) throw IoFailure{failWritesWith};
    PosixFiles::writeAll(name, data);
}

void FaultyFiles::append(std::string_view name, std::string_view data) {
    if (failWritesWith != 0) throw IoFailure{failWritesWith};
    PosixFiles::append(name, data);
}

std::string FaultyFiles::readAll(std::string_view name) {
    if (failReadsWith != 0) throw IoFailure{failReadsWith};
    return PosixFiles::readAll(name);
}

std::string FaultyFiles::readStamped(std::string_view name, FileStamp& stamp) {
    if (failReadsWith != 0) throw IoFailure{failReadsWith};
    return PosixFiles::readStamped(name, stamp);
}

void FaultyFiles::readChunks(std::string_view name, const std::function<bool(std::string_view)>& chunk) {
    if (failReadsWith != 0) throw IoFailure{failReadsWith};
    PosixFiles::readChunks(name, chunk);
}

Devices::Devices() : platform{screen, display, keys, speaker, clock, printer, files} {}

std::string Devices::text(int column, int row, int length) const {
    return screen.rowText(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
}

} // namespace qv::test
