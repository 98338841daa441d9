// quorvane check TICKETS: the hits of each ticket on a drawing (the last of a working file, each
// of them, or one typed), and for a wheel the exact check of its guarantee over every drawing
// inside the wheeled numbers. Here the options and the reading; cli/check_output writes the result.
#include "analysis/ticket_hits.h"
#include "cli/check_output.h"
#include "cli/command_input.h"
#include "cli/commands.h"
#include "cli/option_checks.h"
#include "platform/failure.h"
#include "platform/path_files.h"
#include "results/draw_table.h"
#include "results/results_format.h"
#include "wheeling/ticket_file.h"
#include "wheeling/ticket_wheel.h"

#include <memory>
#include <optional>
#include <span>

namespace qv {

namespace {

// 16 MiB is 16,777,216 bytes, which leaves about 345 bytes for each of 48,620 tickets.
constexpr std::size_t kTicketFileLimit = 16u << 20; // far beyond the 48,620 tickets of a full wheel
// ReadFile applies this limit to the pool's working file as well. 1 MiB leaves over 5,000 bytes
// for each of 200 drawings.
constexpr std::size_t kWorkingFileLimit = 1u << 20; // far beyond 200 drawings

constexpr const char* kExamples =
    "Examples:\n"
    "  quorvane check wheel.lot --working LOTTO.TXT            the last drawing of the file\n"
    "  quorvane check wheel.lot --working LOTTO.TXT --all      every drawing of the file\n"
    "  quorvane check tickets.txt --draw \"3 8 17 22 31 49\"\n"
    "  quorvane check wheel.lot --range 49                     the guarantee, and its chance in a 6/49 game\n"
    "  quorvane wheel --pick 6 --guarantee 4 1-12 | quorvane check -\n"
    "  quorvane check wheel.lot --cover --game 6/49                 the exact share of every drawing hit\n"
    "  quorvane check wheel.lot --working LOTTO.TXT --all --cost 2 --prize 3=10,4=100,5=2500,6=jackpot\n"
    "  quorvane check tickets.txt --cover --game 5/69+1/26 --cost 2 --prize 5+1=jackpot,5=1000000,0+1=4\n"
    "TICKETS is a wheel report (wheel.lot, or the output of quorvane wheel) or one ticket a line.\n"
    "The exit code is 1 when a wheel's guarantee fails.\n";

// The options as typed. AddOptions binds the parser to these fields by reference, so the object
// has to stay in place until the command has run; RegisterCheckCommand keeps it alive through a
// shared pointer.
struct CheckArguments {
    std::string tickets;
    std::string working;
    std::string draw;
    // Zero in range and guarantee means the option was not given. The checks in AddOptions start
    // at 1, so a typed 0 cannot be mistaken for it.
    int range = 0;
    int guarantee = 0;
    bool all = false;
    bool json = false;
    bool cover = false;
    std::string game;
    std::string cost;
    std::vector<std::string> prizes;
    std::string poolWorking;
    // Set by AddOptions and owned by the parser. DrawGiven dereferences it, so AddOptions has to
    // come before a run.
    CLI::Option* drawOption = nullptr;

    // Asks the parser, not the text: --draw "" was given although its text is empty, and it has to
    // reach ReadTypedDrawing to be refused instead of passing for a missing option.
    bool DrawGiven() const { return drawOption->count() > 0; }
};

// One run of the command. Each step of Run leaves its result in a member that later steps read, so
// their order matters. An object serves one run, since drawings_ and the money lists are only ever
// appended to.
class CheckRun {
public:
    CheckRun(const CommandLine& line, const CheckArguments& args) : line_(line), args_(args) {}

    // Option mistakes come first, before a file or standard input is read. Then come the files,
    // the tests that need their contents, the calculations and the output. Each step that fails
    // has already named its problem, so Run only passes the exit code on.
    int Run() {
        if (!args_.working.empty() && args_.DrawGiven())
            return Usage("--working and --draw exclude each other");
        if (args_.all && args_.working.empty()) return Usage("--all needs --working FILE");
        if (args_.tickets == "-" && args_.working == "-")
            return Usage("TICKETS - and --working - both name standard input, which is read once");
        if (const int code = ReadGameOption(); code != exitcode::Done) return code;
        if (const int code = ReadMoneyOptions(); code != exitcode::Done) return code;
        if (args_.DrawGiven())
            if (const int code = ReadTypedDrawing(); code != exitcode::Done) return code;
        // The tickets are read before the working file, and a failure there leaves the working
        // file unread.
        if (!ReadTickets() || (!args_.working.empty() && !ReadWorkingFile())) return exitcode::BadData;
        // Has to follow ReadWorkingFile, because it adds the pool numbers to the drawings already
        // in drawings_.
        if (!args_.poolWorking.empty() && !ReadPoolWorkingFile()) return exitcode::BadData;
        // Waits for the tickets and the drawings, since DigitGame may look at both. It comes ahead
        // of MakeWheel so that a number held twice is refused before the tickets are taken as a
        // wheel.
        if (const int code = RefuseRepeats(); code != exitcode::Done) return code;
        if (const int code = MakeWheel(); code != exitcode::Done) return code;
        if (args_.cover && !MakeCover()) return exitcode::BadData;
        if (money_ && !MakeMoney()) return exitcode::BadData;
        // Can be judged only after MakeWheel: until then it is not known whether the tickets make
        // a wheel, which is enough to check without drawings.
        if (!wheel_ && drawings_.empty() && !args_.cover)
            return Usage(
                "nothing to check: give --working FILE or --draw, or --guarantee G for a list of tickets");
        const CheckReport report = Report();
        if (!(args_.json ? WriteCheckJson(line_, report) : WriteCheckText(line_, report)))
            return exitcode::BadData;
        // Tested after the writing, so a failed guarantee still gets its full report, and the exit
        // code tells a script about it.
        if (wheel_ && !wheel_->check.holds) {
            Complain("the guarantee of " + std::to_string(wheel_->guarantee) + " fails");
            return exitcode::BadData;
        }
        return exitcode::Done;
    }

private:
    void Complain(std::string_view message) const { line_.Complain("check", message); }
    int Usage(std::string_view message) const { return line_.Usage("check", message); }

    // --game P/L, and the game --cover needs.
    int ReadGameOption() {
        // With 6/49, game_ holds 6 drawn of 49; with 5/69+1/26 it holds the pool's 1 of 26 too.
        if (!args_.game.empty() && !ReadGameWithPool(args_.game, game_))
            return Usage("--game " + args_.game + ": give the numbers drawn and the largest, such as 6/49");
        // Copied for Range and Drawn, which prefer them to what the working file says.
        gameDrawn_ = game_.drawn;
        gameRange_ = game_.range;
        // A typed drawing does not name the game here, not even together with --range.
        if (args_.cover && args_.game.empty() && args_.working.empty())
            return Usage("--cover needs the game: --game 6/49 or --working FILE");
        return exitcode::Done;
    }

    // The cover over the whole game; a digit game gets a note instead.
    bool MakeCover() {
        // Having no cover is not a failure here: the note takes its place and the other checks go
        // on. With --game the numbers are taken as a lotto, and the working file's repeats are not
        // asked about.
        if (args_.game.empty() && draws_.hasRepeats) {
            coverNote_ =
                "The cover over the whole game is for lotto games, where no number is drawn twice; " +
                args_.working + " is a digit game";
            return true;
        }
        cover_ = CoverOverGame(file_.tickets, Range(), Drawn());
        if (!cover_.error.empty()) {
            Complain("--cover: " + cover_.error);
            return false;
        }
        return true;
    }

    // --cost and --prize, and where the pool's drawings come from when a tier names the pool.
    int ReadMoneyOptions() {
        // Without tiers money_ stays empty, and that is how Run and Report know there is no money
        // to reckon. The options that only serve the tiers are refused, not silently ignored.
        if (args_.prizes.empty()) {
            if (!args_.cost.empty()) return Usage("--cost needs the prize tiers: --prize 3=10,4=100");
            if (!args_.poolWorking.empty())
                return Usage("--pool-working needs the prize tiers: --prize 5+1=50000,...");
            return exitcode::Done;
        }
        // Made before the tiers are read, as the cost and the tiers go straight into it. An error
        // below ends the run, so a half-filled one is not used.
        CheckMoney& money = money_.emplace();
        if (!args_.cost.empty()) {
            const std::optional<Cents> cost = ReadAmount(args_.cost);
            if (!cost)
                return Usage("--cost " + EchoValue(args_.cost) +
                             ": give the price of one ticket, such as 2 or 2.50");
            money.cost = *cost;
        }
        // Repeated --prize options add to one list: --prize 3=10 --prize 4=100 fills the same
        // tiers as --prize 3=10,4=100.
        for (const std::string& text : args_.prizes)
            if (const std::string error = ReadPrizeTiers(text, money.tiers); !error.empty())
                return Usage("--prize " + EchoValue(error));
        if (args_.working.empty() && !args_.DrawGiven() && !args_.cover)
            return Usage("--prize needs drawings or the game: --working FILE, --draw or --cover");
        if (!args_.poolWorking.empty() && args_.working.empty() && !args_.cover)
            return Usage("--pool-working needs --working FILE or --cover");
        return PoolSourceGiven()
                   ? exitcode::Done
                   : Usage("a tier names the pool: give its drawings with --pool-working FILE" +
                           std::string(args_.cover ? " or the game with --game 5/69+1/26" : ""));
    }

    // Where a tier names the pool, the drawings of the working file and the game of --cover
    // need the pool's numbers.
    bool PoolSourceGiven() const {
        // No source is needed when no tier names the pool, and --pool-working serves both the
        // drawings and the cover.
        if (!TiersUsePool(money_->tiers) || !args_.poolWorking.empty()) return true;
        // Without that file, a working file rules the tiers out because its drawings have no pool
        // numbers, while a typed drawing can carry its own after a +. For --cover, --game
        // 5/69+1/26 is enough and 5/69 is not.
        return args_.working.empty() && (!args_.cover || game_.HasPool());
    }

    // The separate pool's working file: the drawing of each date of the main one.
    bool ReadPoolWorkingFile() {
        std::string text;
        if (!ReadFile(args_.poolWorking, kWorkingFileLimit, text)) return false;
        if (const std::string problem = LoadWorkingText(args_.poolWorking, text, poolDraws_);
            !problem.empty()) {
            Complain(problem);
            return false;
        }
        // The two files are matched by date, not by position, so they may start at different
        // drawings or differ in length. A date missing from the pool's file ends the run;
        // otherwise that drawing would be reckoned without its pool.
        for (CheckDrawing& drawing : drawings_) {
            const int slot = PoolSlotOf(drawing.date);
            if (slot == 0) {
                Complain(EchoValue(args_.poolWorking) + ": no drawing dated " + drawing.date);
                return false;
            }
            for (int pick = 1; pick <= poolDraws_.picksPerDraw; ++pick)
                drawing.pool.push_back(FileNumber(poolDraws_, pick, slot));
        }
        return true;
    }

    // Slots count from 1, which leaves 0 free for "not found". The search runs back from the
    // latest drawing, so if a date stands twice the later one is taken.
    int PoolSlotOf(const std::string& date) const {
        for (int d = poolDraws_.drawCount; d >= 1; --d)
            if (poolDraws_.fileDate(d) == date) return d;
        return 0;
    }

    // What the tickets cost and won on each drawing, and over the whole game with --cover.
    bool MakeMoney() {
        // Run calls this only when ReadMoneyOptions has filled money_.
        CheckMoney& money = *money_;
        if (DigitGame()) {
            Complain("--prize: the prizes are counted for lotto games, and this is a digit game");
            return false;
        }
        // pools runs parallel to tickets: entry t holds the pool numbers of ticket t.
        for (std::size_t t = 0; t < file_.tickets.size(); ++t)
            money.tickets.push_back({file_.tickets[t], file_.pools[t]});
        // One entry for each drawing, in the order of drawings_. WriteCheckText looks the winnings
        // up by the drawing's index, so none may be skipped.
        for (const CheckDrawing& d : drawings_)
            money.won.push_back(WinningsOn(money.tickets, d.numbers, d.pool, money.tiers));
        if (!args_.cover || !coverNote_.empty()) return true;
        money.overGame = true;
        // The pool part stays 0 of 0 unless a tier names the pool.
        money.game = {Range(), Drawn(), 0, 0};
        if (TiersUsePool(money.tiers)) {
            // The pool given with --game goes before the pool's working file: --game 5/69+1/26
            // sets a range of 26 with 1 drawn, whatever the file holds. PoolSourceGiven has made
            // sure that one of the two is there.
            money.game.poolRange = game_.HasPool() ? game_.poolRange : poolDraws_.largestNumber;
            money.game.poolDrawn = game_.HasPool() ? game_.poolDrawn : poolDraws_.picksPerDraw;
        }
        // Asked before the two calculations below, so that a ticket that does not fit the game is
        // named instead of being reckoned with.
        if (const std::string fault = TicketsOutsideGame(money.tickets, money.game); !fault.empty()) {
            Complain("--cover: " + fault);
            return false;
        }
        money.expected = ExpectedReturnOf(money.tickets, money.game, money.tiers);
        money.spread = SpreadOfReturns(money.tickets, money.game, money.tiers, money.SetCost());
        return true;
    }

    // Reads the drawing with the ticket reader, so pool numbers are written after a + just as on a
    // ticket. Anything but exactly one ticket without a heading is refused.
    int ReadTypedDrawing() {
        const TicketFile typed = ReadTicketFile(args_.draw);
        if (!typed.error.empty() || typed.tickets.size() != 1 || typed.heading) {
            // Nothing read and no line at fault means there was simply nothing there. The message
            // then says "no numbers" and leaves out the reader's own error, which is added in the
            // other cases.
            const bool none = typed.tickets.empty() && typed.errorLine == 0;
            return Usage("--draw \"" + EchoValue(args_.draw) + "\": " + (none ? "no numbers; " : "") +
                         "give the drawn numbers, such as \"3 8 17 22 31 49\"" +
                         (typed.error.empty() || none ? "" : " (" + typed.error + ")"));
        }
        // The empty date marks a typed drawing: the text output then prints no date, and the JSON
        // writes null.
        drawings_.push_back({"", typed.tickets.front(), typed.pools.front()});
        return exitcode::Done;
    }

    // A digit game may draw a digit twice and a ticket may hold it twice; a lotto does neither.
    // The working file tells which game it is; without one, the numbers do (DigitGameTickets).
    bool DigitGame() const {
        // Call only after the files are read. Taking the last drawing below is sound because
        // ReadWorkingFile refuses a file without drawings.
        if (!args_.game.empty()) return false; // --game P/L names a lotto
        // The loader's mark leaves out the latest drawing; a number twice in it shows the game too.
        if (!args_.working.empty()) return draws_.hasRepeats || RepeatedNumber(drawings_.back().numbers);
        // With neither --game nor a working file, the tickets decide, together with the typed
        // drawing if there is one; an empty span stands for none.
        return DigitGameTickets(file_,
                                drawings_.empty() ? std::span<const int>{} : drawings_.front().numbers);
    }

    // A repeat in the typed drawing is a mistake on the command line and a repeat on a ticket is
    // bad data, so the two end with different exit codes. With --draw there is no working file, so
    // the front of drawings_ is the typed drawing.
    int RefuseRepeats() const {
        if (DigitGame()) return exitcode::Done;
        if (args_.DrawGiven())
            if (const std::optional<int> twice = RepeatedNumber(drawings_.front().numbers))
                return Usage("--draw \"" + EchoValue(args_.draw) + "\": number " + std::to_string(*twice) +
                             " twice, which a lotto never draws (for a digit game, check against its "
                             "working file with --working)");
        if (const std::optional<TicketLineFault> fault = RepeatedNumberFault(file_)) {
            Complain(TicketsName() + LineText(fault->line) + ": " + fault->error);
            return exitcode::BadData;
        }
        return exitcode::Done;
    }

    // Turns a failed read into a complaint and false, so callers need no handler of their own.
    // Other exceptions pass through.
    bool ReadFile(const std::string& path, std::size_t limit, std::string& text) const {
        try {
            text = ReadPathOrInput(path, line_.io.in, limit);
        } catch (const IoFailure& f) {
            Complain("cannot read " + EchoValue(OperandName(path)) + ": " + FailureWords(f.code));
            return false;
        }
        return true;
    }

    bool ReadTickets() {
        std::string text;
        if (!ReadFile(args_.tickets, kTicketFileLimit, text)) return false;
        file_ = ReadTicketFile(text);
        if (!file_.error.empty()) {
            Complain(TicketsName() + LineText(file_.errorLine) + ": " + file_.error);
            return false;
        }
        // An incomplete wheel is still checked; the note only warns the user of it.
        if (file_.incomplete)
            line_.Note("check",
                       "note: " + TicketsName() + " is an incomplete wheel (the ticket store was full)");
        return true;
    }

    // The working file with the program's loader; the last drawing, or each with --all.
    bool ReadWorkingFile() {
        std::string text;
        if (!ReadFile(args_.working, kWorkingFileLimit, text)) return false;
        if (const std::string problem = LoadWorkingText(args_.working, text, draws_); !problem.empty()) {
            Complain(problem);
            return false;
        }
        // Later code relies on this: DigitGame takes the last entry of drawings_ without asking
        // whether there is one.
        if (draws_.drawCount == 0) {
            Complain(EchoValue(OperandName(args_.working)) + ": no drawings");
            return false;
        }
        // Drawings count from 1 and the last is drawCount. In a file of 200 the loop runs once,
        // for 200, or from 1 to 200 with --all.
        for (int d = args_.all ? 1 : draws_.drawCount; d <= draws_.drawCount; ++d) {
            // The pool starts empty and is filled by ReadPoolWorkingFile when that file is given.
            CheckDrawing drawing{draws_.fileDate(d), {}, {}};
            for (int pick = 1; pick <= draws_.picksPerDraw; ++pick)
                drawing.numbers.push_back(FileNumber(draws_, pick, d));
            drawings_.push_back(std::move(drawing));
        }
        return true;
    }

    // A wheel report, or a list checked with --guarantee, is checked as a wheel.
    int MakeWheel() {
        // The result may hold neither an error nor a wheel; wheel_ then stays empty, and Run
        // decides whether enough is left to check.
        TicketWheelResult made = WheelOfTickets(file_, args_.guarantee);
        if (!made.error.empty()) {
            Complain(TicketsName() + LineText(made.errorLine) + ": " + made.error);
            return exitcode::BadData;
        }
        wheel_ = std::move(made.wheel);
        return exitcode::Done;
    }

    std::string TicketsName() const { return EchoValue(OperandName(args_.tickets)); }
    static std::string LineText(int line) { return line > 0 ? ": line " + std::to_string(line) : ""; }

    // The game's range: --range, else --game's, else the working file's largest number.
    int Range() const {
        // An explicit --range wins even over --game, so --game 6/49 --range 45 reckons with 45.
        // The result 0 means unknown, and the text output then suggests --range.
        if (args_.range > 0) return args_.range;
        if (gameRange_ > 0) return gameRange_;
        return args_.working.empty() ? 0 : draws_.largestNumber;
    }
    // The numbers a drawing of the game holds, if the input tells (0 when not).
    int Drawn() const {
        // The same order as in Range, with the typed drawing's own count as the last resort: six
        // typed numbers make it a game of six.
        if (gameDrawn_ > 0) return gameDrawn_;
        if (!args_.working.empty()) return draws_.picksPerDraw;
        if (!drawings_.empty()) return static_cast<int>(drawings_.front().numbers.size());
        return 0;
    }

    // The report points at wheel_, cover_ and money_, so it must not outlive this object or be
    // kept past a change to them.
    CheckReport Report() const {
        CheckReport report{file_.tickets, drawings_, nullptr, 0, std::nullopt, nullptr, {}};
        if (wheel_) {
            // Range and chance are filled in only beside a wheel, as they describe its guarantee.
            report.wheel = &*wheel_;
            report.range = Range();
            report.chance = ChanceOfWheel(*wheel_, report.range, Drawn());
        }
        // With a note, cover_ was never calculated, so the report carries the note alone and not
        // both.
        if (args_.cover && coverNote_.empty()) report.cover = &cover_;
        if (money_) report.money = &*money_;
        report.coverNote = coverNote_;
        return report;
    }

    const CommandLine& line_;
    const CheckArguments& args_;
    TicketFile file_;
    DrawTable draws_;
    // The typed drawing, the last one of the working file, or with --all each of them in file
    // order.
    std::vector<CheckDrawing> drawings_;
    std::optional<TicketWheel> wheel_;
    int gameDrawn_ = 0, gameRange_ = 0;
    GameCover cover_;
    // Not empty only where the cover was asked for and left out; it then holds the reason.
    std::string coverNote_;
    MoneyGame game_;
    DrawTable poolDraws_;
    std::optional<CheckMoney> money_;
};

// The parser keeps references to the fields of `a` and writes to them when the command line is
// parsed, so nothing may be read from them here.
void AddOptions(CLI::App& cmd, CheckArguments& a) {
    cmd.add_option("TICKETS", a.tickets,
                   "The tickets: a wheel report, or one ticket a line; - reads standard input")
        ->required();
    cmd.add_option("--working", a.working,
                   "Check against the last drawing of this working file (- reads standard input)")
        ->type_name("FILE");
    // Kept because the text alone cannot tell an empty --draw from none.
    a.drawOption =
        cmd.add_option("--draw", a.draw, "Check against these drawn numbers")->type_name("\"N N N ...\"");
    cmd.add_flag("--all", a.all, "Check against every drawing of the working file");
    cmd.add_option("--range", a.range,
                   "The game's largest number, for the chance of the guarantee "
                   "(default: the working file's largest number)")
        ->check(WholeRange(1, DrawTable::kLargestNumber))
        ->type_name("MAX");
    cmd.add_option("--guarantee", a.guarantee,
                   "Check a plain list of tickets as a wheel of this guarantee over the numbers on them "
                   "(a wheel report names its own)")
        ->check(WholeRange(1, 9))
        ->type_name("G");
    cmd.add_flag("--cover", a.cover,
                 "The exact share of all the game's drawings on which the best ticket hits 1, 2, ... "
                 "numbers, beside one ticket alone (needs --game or --working)");
    cmd.add_option("--game", a.game, "The lotto game for --cover and the chance: numbers drawn / largest")
        ->type_name("P/L");
    cmd.add_option("--cost", a.cost,
                   "The price of one ticket, for what the tickets cost and return (with --prize)")
        ->type_name("C");
    cmd.add_option(
           "--prize", a.prizes,
           "Prize tiers as hits=amount, a separate pool's hits after a + (3=10,4=100,5+1=50000,0+1=4); "
           "a share of a pool nobody knows beforehand is =jackpot")
        ->type_name("TIERS");
    cmd.add_option("--pool-working", a.poolWorking,
                   "The working file of the separate pool, for the pool numbers after a + on the tickets")
        ->type_name("FILE");
    cmd.add_flag("--json", a.json, "Print one JSON document instead of the text");
    cmd.footer(kExamples);
}

} // namespace

// The lambda holds a share of the arguments, which keeps alive the fields the parser writes to
// after this function has returned. `line` is captured by reference and has to outlive the
// command.
void RegisterCheckCommand(CommandLine& line) {
    auto args = std::make_shared<CheckArguments>();
    CLI::App* cmd = line.AddCommand("check", "Check tickets against drawings, and a wheel's guarantee",
                                    [&line, args]() { return CheckRun(line, *args).Run(); });
    // Comes after the lambda is made but before it can run, so drawOption is set by the time Run
    // asks for it.
    AddOptions(*cmd, *args);
    line.AddQuietOption(*cmd);
}

} // namespace qv
