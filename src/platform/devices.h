#pragma once
// The devices the program talks to. Only platform/ implements them for the real terminal;
// the tests have scripted and recording versions of each.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TextScreen;

// A PC keyboard seen through its BIOS: readChar() blocks and returns a character, or 0 followed
// by the scan code on the next call; keyPressed() never blocks.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual int readChar() = 0;
    virtual bool keyPressed() = 0;
};

class Speaker {
public:
    virtual ~Speaker() = default;
    // A tone of hz for ms milliseconds; hz 0 is silence of that length.
    virtual void tone(int hz, int ms) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual void delay(int ms) = 0;
};

class Printer {
public:
    virtual ~Printer() = default;
    // One printout, sent as one job; throws IoFailure when the printer does not take it.
    virtual void printJob(std::string_view text) = 0;
};

// What a file was when it was read: enough to tell later whether it changed since (a drawing
// added by another program, a line typed in with an editor).
struct FileStamp {
    bool present = false;  // some entry of that name exists
    bool readable = false; // it is a regular file the program could read
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // modification time, nanoseconds since the epoch
    std::uint64_t contentHash = 0;
    bool operator==(const FileStamp&) const = default;
};

// The files of the current directory. Every operation succeeds or throws IoFailure.
// Every change (writeAll, append, remove) of a file without write permission fails with the
// write-protected code, root's too, before anything is written; only regular files are read or
// changed, and a symlinked name changes the file the link points at.
class Files {
public:
    virtual ~Files() = default;
    // A regular file of that name exists (found case-insensitively; an exact match wins).
    virtual bool exists(std::string_view name) = 0;
    // The name of the existing file that `name` finds, or `name` itself when none does.
    virtual std::string resolve(std::string_view name) = 0;
    virtual std::string readAll(std::string_view name) = 0;
    // readAll, and the stamp of what was read.
    virtual std::string readStamped(std::string_view name, FileStamp& stamp) = 0;
    // The file's stamp now. Never fails for a file that is missing, unreadable or not a regular
    // file: its stamp then differs from that of any file that was read.
    virtual FileStamp stamp(std::string_view name) = 0;
    // The file is still what readStamped() read (size, modification time and content).
    bool unchanged(std::string_view name, const FileStamp& loaded) { return stamp(name) == loaded; }
    // Reads the file from its beginning in pieces of bounded size, calling `chunk` with each in
    // order until it returns false or the file ends; a reader of a large file so keeps only one
    // piece in memory.
    virtual void readChunks(std::string_view name, const std::function<bool(std::string_view)>& chunk) = 0;
    // Replaces the file atomically: a failure leaves the old content whole.
    virtual void writeAll(std::string_view name, std::string_view data) = 0;
    // Adds data at the end (the file is created when missing); atomic like writeAll.
    virtual void append(std::string_view name, std::string_view data) = 0;
    virtual void remove(std::string_view name) = 0;
    // Every entry of the directory (files and folders, "." and ".." left out), in name order.
    virtual std::vector<std::string> list() = 0;
};

// What presents the screen model to the user, and gives the terminal back at the end.
class Display {
public:
    virtual ~Display() = default;
    virtual bool monochrome() const = 0;
    // Show the model now.
    virtual void present() = 0;
    // Show the model if it has not been shown for a while (long computations call this).
    virtual void presentSoon() = 0;
    // Give the terminal back; the screen model's rows 1..rows are then written on the normal
    // screen (0 writes nothing), the cursor left at the start of the row below them.
    virtual void restore(const TextScreen* farewell, int rows) = 0;
    // After restore(): one line of text on the normal screen.
    virtual void notice(std::string_view line) = 0;
};

struct Platform {
    TextScreen& screen;
    Display& display;
    Keyboard& keyboard;
    Speaker& speaker;
    Clock& clock;
    Printer& printer;
    Files& files;
};

} // namespace qv
