#include "cli/history_options.h"

#include "platform/failure.h"
#include "platform/fd.h"
#include "platform/interrupt_watch.h"
#include "platform/spill_file.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <istream>
#include <memory>
#include <span>
#include <sys/stat.h>

namespace qv {

namespace {

constexpr std::size_t kSourceLimit = 256u << 20; // far beyond any published history
constexpr std::size_t kNotesShown = 10;          // of each kind; the rest are counted
constexpr std::size_t kPiece = 64 * 1024;

void ShowNotes(const CommandLine& line, std::string_view command, const std::vector<ImportNote>& notes,
               std::size_t total, std::string_view kind, std::string_view rest) {
    for (std::size_t i = 0; i < notes.size() && i < kNotesShown; ++i) {
        const ImportNote& n = notes[i];
        const std::string where = n.line > 0 ? "line " + std::to_string(n.line) : "";
        line.Note(command, where.empty() ? n.text : where + std::string(kind) + n.text);
    }
    if (total > kNotesShown)
        line.Note(command, "... and " + std::to_string(total - kNotesShown) + " " + std::string(rest));
}

// A failure of the scratch file, told apart from one of the source: the message names the folder.
struct ScratchFailure {
    int code;
};

// Runs `step` on the spill file, its failures marked as the scratch folder's.
template <typename Step> void AsScratch(Step&& step) {
    try {
        step();
    } catch (const IoFailure& f) {
        throw ScratchFailure{f.code};
    }
}

// The spill file, whose failures name the scratch folder.
class ScratchSpill : public BlockSpill {
public:
    ScratchSpill() {
        AsScratch([&] { file_ = std::make_unique<SpillFile>(); });
    }
    void writeBlock(std::size_t index, std::span<const std::byte> bytes) override {
        AsScratch([&] { file_->writeBlock(index, bytes); });
    }
    void readBlock(std::size_t index, std::span<std::byte> bytes) override {
        AsScratch([&] { file_->readBlock(index, bytes); });
    }

private:
    std::unique_ptr<SpillFile> file_;
};

// The rows beyond the reader's budget go to an unlinked temporary file, made only when they
// first leave memory.
void SpillToFile(ImportOptions& options) {
    if (!options.paging.makeSpill) options.paging.makeSpill = [] { return std::make_unique<ScratchSpill>(); };
}

// Counts what arrives, so an endless or huge source is refused while it is read.
class BoundedFeed {
public:
    explicit BoundedFeed(HistoryReader& reader) : reader_(reader) {}
    bool operator()(std::string_view piece) {
        total_ += piece.size();
        if (total_ > kSourceLimit) throw IoFailure{failure::TooLarge};
        reader_.Feed(piece);
        return reader_.wantsMore();
    }

private:
    HistoryReader& reader_;
    std::size_t total_ = 0;
};

// A file opened for reading as a stream. A FIFO is opened waiting for its writer (opened without
// waiting, it reads as empty at once); anything else without waiting, so that a device without
// data cannot hold the open.
UniqueFd OpenSource(const std::string& path) {
    struct stat st {};
    const bool fifo = ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    UniqueFd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | (fifo ? 0 : O_NONBLOCK))};
    if (!file.valid() && errno == EINTR) ThrowIfStopAsked(); // stopped while waiting for the writer
    if (!file.valid()) FailFromErrno(errno, false);
    if (::fstat(file.get(), &st) != 0) FailFromErrno(errno, false);
    if (S_ISDIR(st.st_mode)) throw IoFailure{failure::AccessDenied};
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

void ReadStream(std::istream& in, BoundedFeed& feed) {
    std::array<char, kPiece> buffer;
    while (in) {
        ThrowIfStopAsked();
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto n = static_cast<std::size_t>(in.gcount());
        if (!feed(std::string_view(buffer.data(), n))) return;
    }
    // A stream that a signal cut short looks like one at its end: the stop tells them apart.
    ThrowIfStopAsked();
    if (in.bad()) throw IoFailure{failure::DiskRead};
}

} // namespace

void HistoryReadArguments::Apply() {
    // An empty dateOrder matches neither test and leaves the order already in `options`.
    if (dateOrder == "dmy") options.dateOrder = DateOrder::DayFirst;
    if (dateOrder == "mdy") options.dateOrder = DateOrder::MonthFirst;
    if (dropLast) options.lastNumber = ImportOptions::LastNumber::Drop;
    if (keepLast) options.lastNumber = ImportOptions::LastNumber::Keep;
}

void AddHistoryReadOptions(CLI::App& cmd, HistoryReadArguments& a, bool numbersNamesColumns) {
    // Every command that reads a history holds only a budget of its rows in memory.
    SpillToFile(a.options);
    cmd.add_option("--date-column", a.options.dateColumn,
                   "The column of the dates: its header name or number, or several separated by commas "
                   "for a date split over columns (DD,MMM,YYYY)")
        ->type_name("NAME|N");
    auto* columns =
        cmd.add_option("--number-columns", a.options.numbers,
                       "The columns of the numbers: header names separated by commas, or numbers N-M")
            ->type_name("NAMES|N-M");
    if (numbersNamesColumns)
        // The name these columns had before the one vocabulary of the commands; out of the help.
        cmd.add_option_function<std::string>(
               "--numbers",
               [&a](const std::string& names) {
                   a.options.numbers = names;
                   a.oldNumbersName = true;
               },
               "The former name of --number-columns")
            ->group("")
            ->excludes(columns);
    cmd.add_option("--date-order", a.dateOrder, "Day first or month first, for dates such as 02/03/2026")
        ->check(CLI::IsMember({"dmy", "mdy"}).description(""))
        ->type_name("dmy|mdy");
    auto* drop = cmd.add_flag("--drop-last", a.dropLast,
                              "Leave out the last number of each drawing (a bonus ball "
                              "packed with the main numbers)");
    auto* keep = cmd.add_flag("--keep-last", a.keepLast,
                              "Keep the last number of a packed field as a main number, even when it looks "
                              "like a separate pool");
    drop->excludes(keep);
    cmd.add_option("--since", a.options.since, "Keep only the drawings on or after this date (2024-01-31)")
        ->type_name("DATE");
}

ImportReport ReadHistory(const std::string& path, std::istream& in, const ImportOptions& options) {
    ImportOptions paged = options;
    SpillToFile(paged);
    try {
        HistoryReader reader(paged);
        BoundedFeed feed(reader);
        if (path == "-") {
            ReadStream(in, feed);
        } else {
            const UniqueFd file = OpenSource(path);
            ReadChunksFrom(file.get(), [&](std::string_view piece) { return feed(piece); });
        }
        return reader.Finish();
    } catch (const ScratchFailure& f) {
        // A long history keeps most of its rows in a scratch file; without one it cannot be read.
        ImportReport failed;
        failed.status = ImportStatus::BadData;
        failed.error = "cannot keep the rows of this long history in a scratch file in " + ScratchFolder() +
                       ": " + FailureWords(f.code) + " (set TMPDIR to a folder with room)";
        return failed;
    }
}

void ShowImportNotes(const CommandLine& line, std::string_view command, const ImportReport& report) {
    ShowNotes(line, command, report.refused, report.refusedCount, " left out: ", "rows left out");
    ShowNotes(line, command, report.warnings, report.warningCount, ": ", "more remarks");
}

} // namespace qv
