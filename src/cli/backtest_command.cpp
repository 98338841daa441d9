// quorvane backtest HISTORY: the walk-forward test of the analysis on a whole drawing history,
// each target predicted from the drawings before it only, set beside chance.
#include "analysis/analysis_settings.h"
#include "analysis/method.h"
#include "analysis/method_text.h"
#include "cli/analysis_output.h"
#include "cli/command_input.h"
#include "cli/commands.h"
#include "cli/history_options.h"
#include "cli/json_dates.h"
#include "cli/json_stream.h"
#include "cli/option_checks.h"
#include "cli/progress_line.h"
#include "platform/failure.h"
#include "platform/path_files.h"
#include "prediction/backtest.h"
#include "prediction/chosen_methods.h"
#include "results/draw_table.h"
#include "results/results_format.h"
#include "wheeling/backtest_money.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace qv {

namespace {

// Walks the analysis forward through a drawing history and reports how its predictions did beside
// chance, as text or as JSON. The command's callback builds a BacktestRun on the parsed arguments,
// and its Run reads the money options, reads the history, fits the settings to the game, runs the
// test, works out the money if asked, and prints. The steps share the object's state, so their
// order matters: the settings are limited by the picks and the largest number found in the
// history, and the writers rely on the tiers and money set before them. A step that fails prints a
// complaint and returns the exit code that ends the run.
constexpr const char* kExamples =
    "Examples:\n"
    "  quorvane backtest lotto649.csv                    every target with 200 drawings before it\n"
    "  quorvane backtest --since 2010-11-01 --numbers 6 --best 10 lotto649.csv\n"
    "  quorvane backtest --window 100 --targets 300 --min-hits 2 --json history.csv > backtest.json\n"
    "  curl -s URL | quorvane backtest -\n"
    "  quorvane backtest --cost 2 --prize 3=10,4=100,5=2500,6=jackpot lotto649.csv   what playing them "
    "costs\n"
    "\n"
    "Ctrl-C (or SIGTERM) stops the run: what was done is reported, marked as interrupted, and the exit\n"
    "code is 130 (143 after SIGTERM).\n";

// The options as typed. `start`, `cost` and `prizes` stay text until BacktestRun turns them into a
// letter, cents and tiers. `settings` is not final after parsing either: FixSettings adjusts it to
// the game.
struct BacktestArguments {
    std::string history;
    HistoryReadArguments read;
    BacktestSettings settings;
    std::string start{kFirstFamily};
    bool json = false;
    std::string cost;
    std::vector<std::string> prizes;
};

// How often the progress line is redrawn: a few times a second.
constexpr std::chrono::milliseconds kProgressInterval{100};

// "12 of 1203 targets (0 %)".
std::string ProgressText(int done, int total) {
    char text[96];
    // Whole-number division rounds down, so 100 % appears only once every target is done: 1202 of
    // 1203 gives 120200 / 1203 = 99. A total of zero counts as complete, which also avoids
    // dividing by it.
    std::snprintf(text, sizeof text, "quorvane backtest: %d of %d targets (%d %%)", done, total,
                  total > 0 ? 100 * done / total : 100);
    return text;
}

std::string Fixed(double value, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

std::string Percent(double share) { return Fixed(100 * share, 2) + " %"; }

std::string PValue(double p) {
    if (p >= 0.0001) return Fixed(p, 4);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1e", p);
    return buf;
}

// Aligns to the right unless `left` is set: "12.5" at width 6 gets two spaces in front. Text that
// is already as wide is returned whole, never cut, and pushes the rest of its row to the right.
std::string Padded(std::string text, std::size_t width, bool left = false) {
    if (text.size() >= width) return text;
    const std::string pad(width - text.size(), ' ');
    return left ? text + pad : pad + text;
}

// The history as the import reader gives it, and its shape.
struct History {
    // TargetResult::drawing is a position in this list, so its order must not change after the
    // run.
    std::vector<HistoryDrawing> drawings;
    int picks = 0;
    // The highest number actually drawn, not the game's nominal limit: if 49 never came up in a 1
    // to 49 game, this is at most 48. The chance figures for the money and the limits on numbers
    // per method both use it.
    int largest = 0;
    bool digitGame = false;
};

// Carries one run from the options to the printed report. It refers to the command line and the
// arguments without owning them, and FixSettings writes into the arguments. Run is meant for a
// single call per object, since reading the history appends to what is already held.
class BacktestRun {
public:
    BacktestRun(const CommandLine& line, BacktestArguments& args) : line_(line), args_(args) {}

    // Reads the money options first, so that a usage error there is reported before the history,
    // which may be standard input, is read.
    int Run() {
        if (const int code = ReadMoneyOptions(); code != exitcode::Done) return code;
        if (const int code = ReadHistory(); code != exitcode::Done) return code;
        if (const int code = FixSettings(); code != exitcode::Done) return code;
        // The kind of game is known only after the history is read, so this check cannot sit with
        // the others in ReadMoneyOptions.
        if (!tiers_.empty() && history_.digitGame) {
            Complain("--prize: the prizes are counted for lotto games, and " + EchoValue(args_.history) +
                     " is a digit game");
            return exitcode::BadData;
        }
        BacktestReport report;
        int planned = 0;
        try {
            // Counted separately from the run because a stopped report holds only the targets that
            // were done; the writers need both figures to say how many of how many. The settings
            // must already be final, so that the count matches the run.
            planned = static_cast<int>(
                BacktestTargets(static_cast<int>(history_.drawings.size()), args_.settings).size());
            report = Backtest();
        } catch (const BacktestError& e) {
            Complain(EchoValue(args_.history) + ": " + e.what());
            return exitcode::BadData;
        }
        // Without tiers money_ stays empty, and that is how the writers know to leave the money
        // out. After a stop it covers just the targets done.
        if (!tiers_.empty())
            money_ = BacktestMoney(report, {history_.largest, history_.picks}, tiers_, ticketCost_);
        // The whole report is composed in memory first, then handed to WriteOutput in one piece.
        std::ostringstream text;
        if (args_.json)
            WriteJson(report, planned, text);
        else
            WriteText(report, planned, text);
        // A stopped run ends with the status of its signal (RunCommandAction), so a script never
        // takes the partial report for a whole one.
        if (!WriteOutput(line_, "backtest", text.str())) return exitcode::BadData;
        line_.SayWhenStopped("the targets done so far are reported");
        return exitcode::Done;
    }

private:
    void Complain(std::string_view message) const { line_.Complain("backtest", message); }
    // Returns the exit code so that a caller can complain and leave in one statement.
    int Usage(std::string_view message) const {
        Complain(message);
        return exitcode::BadUsage;
    }

    // --cost C --prize TIERS: the money side of the strategies.
    int ReadMoneyOptions() {
        // A price alone has nothing to set it against, so it is a usage error. With neither option
        // tiers_ stays empty, which turns the money side off. Tiers without a price are accepted:
        // ticketCost_ stays 0 and the return columns show "-" where the cost is 0.
        if (args_.prizes.empty())
            return args_.cost.empty() ? exitcode::Done
                                      : Usage("--cost needs the prize tiers: --prize 3=10,4=100");
        if (!args_.cost.empty()) {
            const std::optional<Cents> cost = ReadAmount(args_.cost);
            if (!cost)
                return Usage("--cost " + EchoValue(args_.cost) +
                             ": give the price of one ticket, such as 2 or 2.50");
            ticketCost_ = *cost;
        }
        // Repeated --prize options all go into the one list. ReadPrizeTiers answers with an error
        // text, and an empty one means success.
        for (const std::string& text : args_.prizes)
            if (const std::string error = ReadPrizeTiers(text, tiers_); !error.empty())
                return Usage("--prize " + EchoValue(error));
        // Checked after every option has been read, since any of them may have brought in a tier
        // with a pool.
        if (TiersUsePool(tiers_))
            return Usage(
                "--prize: the back-test predicts the main numbers only; give the tiers without a pool");
        return exitcode::Done;
    }

    int ReadHistory() {
        ImportReport report;
        // A back-test needs far more drawings than one working file holds: each target takes a
        // full window of earlier ones.
        args_.read.options.wholeHistory = true;
        try {
            // The qualifier is needed, because inside the class the plain name finds this member
            // function and not the import reader.
            report = qv::ReadHistory(args_.history, line_.io.in, args_.read.options);
        } catch (const IoFailure& f) {
            Complain("cannot read " + EchoValue(OperandName(args_.history)) + ": " + FailureWords(f.code));
            return exitcode::BadData;
        }
        // Shown before the status is looked at, so the notes appear even when the import failed.
        ShowImportNotes(line_, "backtest", report);
        if (report.status == ImportStatus::BadUsage) return line_.Usage("backtest", report.error);
        if (report.status != ImportStatus::Done) {
            Complain(report.error);
            return exitcode::BadData;
        }
        // Only the label and the numbers of each drawing are kept; the largest number is gathered
        // on the same pass.
        for (const ImportedDrawing& d : report.drawings) {
            history_.drawings.push_back({d.label, d.numbers});
            for (const int n : d.numbers) history_.largest = std::max(history_.largest, n);
        }
        history_.picks = report.picks;
        history_.digitGame = report.digitGame;
        return exitcode::Done;
    }

    // The settings the analysis takes for this game, with a note wherever they differ from those asked.
    int FixSettings() {
        BacktestSettings& s = args_.settings;
        // The option arrives as text and the settings hold a single character. The text must not
        // be empty here, as front() on an empty string is undefined.
        s.startMethod = args_.start.front();
        const int picks = history_.picks;
        // Tested before the minimum is raised, so the message quotes the number the user gave: 7
        // hits in a game of 6 picks ends the run here.
        if (s.minimumHits > picks)
            return line_.Usage("backtest", "--min-hits " + std::to_string(s.minimumHits) +
                                               " can never be reached: a drawing has " +
                                               std::to_string(picks) + " numbers");
        const int raised = RaisedMinimumHits(s.minimumHits, picks);
        if (raised != s.minimumHits) {
            line_.Note("backtest",
                       "note: a hit is " + std::to_string(raised) + " or more numbers, not " +
                           std::to_string(s.minimumHits) + ": with " + std::to_string(picks) +
                           " numbers per drawing fewer hits are too common to tell a method by, and the "
                           "analysis raises it so");
            // Saved before the next line overwrites it. Both reports show the asked value beside
            // the one used, and it stays unset when nothing was raised.
            minimumHitsAsked_ = s.minimumHits;
            s.minimumHits = raised;
        }
        // Each window's own largest number may lower it further; never below the picks here.
        const NumbersPerMethodRange range = NumbersPerMethodLimits(picks, history_.largest);
        // std::clamp is undefined when its upper bound is below its lower one, so the upper bound
        // is lifted to at least range.least.
        const int most = std::max(range.least, range.most);
        const int asked = s.numbersPerMethod;
        // Zero means the option was not given and stands for the picks of the game. With limits of
        // 6 to 24, for instance, asking for 30 gives 24 and asking for 3 gives 6.
        const int kept = std::clamp(asked == 0 ? picks : asked, range.least, most);
        // A default that had to be moved gets no note, because the user asked for no particular
        // number.
        if (asked != 0 && kept != asked)
            line_.Note("backtest", "note: " + std::to_string(kept) + " numbers per method, not " +
                                       std::to_string(asked) + ": a method yields from " +
                                       std::to_string(range.least) + " to " + std::to_string(most) +
                                       " numbers in this game");
        s.numbersPerMethod = kept;
        return exitcode::Done;
    }

    BacktestReport Backtest() {
        // Progress goes to the error stream, so it never mixes with the report, and it is off
        // under --quiet and --json.
        ProgressLine progress(line_.io.err, !line_.Quiet() && !args_.json, ProgressLine::Ending::Erase,
                              kProgressInterval);
        BacktestProgress report;
        // When progress is off the callback stays empty. When it is on, the lambda refers to the
        // local `progress`, which outlives the call to RunBacktest.
        if (progress.on())
            report = [&progress](int done, int total) {
                progress.Show(ProgressText(done, total), done >= total);
            };
        BacktestReport result = RunBacktest(history_.drawings, args_.settings, report, line_.StopFlag());
        progress.Finish();
        return result;
    }

    // --- the text report -----------------------------------------------------------------------

    void WriteText(const BacktestReport& r, int planned, std::ostream& out) const {
        const BacktestSettings& s = r.settings;
        // At least one drawing is required, since the heading reads the first and the last.
        const auto& d = history_.drawings;
        // The name comes from the user, so it is escaped before it reaches the terminal.
        out << "Back-test of " << EscapeForTerminal(args_.history) << ": " << d.size() << " drawings, "
            << history_.picks
            << (history_.digitGame ? " digits" : " numbers from 1 to " + std::to_string(history_.largest))
            << ", " << d.front().date << " to " << d.back().date << "\n";
        if (r.stopped)
            out << "Interrupted: " << r.targets.size() << " of " << planned
                << " targets were done; the figures cover only those.\n";
        // Everything below reads the first and last target, so an empty list must end here. After
        // a stop, the line above has already said that 0 targets were done.
        if (r.targets.empty()) {
            if (!r.stopped) out << "No targets.\n";
            return;
        }
        // The step is named only when drawings are skipped: a step of 3 adds ", one in 3
        // drawings".
        out << r.targets.size() << " target" << (r.targets.size() == 1 ? "" : "s") << ", "
            << r.targets.front().date << " to " << r.targets.back().date
            << (s.step > 1 ? ", one in " + std::to_string(s.step) + " drawings" : std::string())
            << ", each predicted from the " << s.window << " drawings just before it\n";
        out << s.numbersPerMethod << " numbers per method, a hit is " << s.minimumHits << " or more"
            << (minimumHitsAsked_ ? " (raised from " + std::to_string(*minimumHitsAsked_) + ")" : "")
            << ", the best " << s.bestCount << ", methods from " << s.startMethod << ", seed " << s.seed
            << "\n\n";
        WriteTable(r, out);
        WriteLegend(r, out);
        out << "\n" << r.verdict << "\n";
        out << "The adjustment covers only the " << r.strategiesTested
            << " strategies compared in this run, not a player trying many settings and keeping the "
               "best-looking one: that choice is a comparison too, and its winner's margin is luck "
               "until new drawings confirm it.\n";
        // The money comes last, after the verdict, and only when tiers were given.
        if (money_) WriteMoney(out);
    }

    // --- the money side ------------------------------------------------------------------------

    std::string Amount(Cents cents) const { return AmountText(cents); }
    // Takes the winnings as a double because chance's expected winnings are rarely whole cents.
    // Winnings of 250 on a cost of 1000 give "25.00 %"; a cost of 0 gives "-" instead of a
    // division by zero.
    std::string ReturnOf(double wonCents, Cents cost) const {
        return cost > 0 ? Percent(wonCents / static_cast<double>(cost)) : "-";
    }

    // Call only when money_ is set, as it is dereferenced without a test. The jackpot columns
    // depend on one flag, used for the heading and the rows alike, so the two stay in line.
    void WriteMoney(std::ostream& out) const {
        const bool shares = TiersHaveShares(tiers_);
        out << "\nMoney: each prediction played on its target, one ticket of " << history_.picks
            << " numbers, or the full system of its numbers when it names more"
            << (ticketCost_ > 0 ? ", at " + Amount(ticketCost_) + " a ticket" : std::string()) << "\n";
        // The widths here must match those of the rows below, column by column.
        out << Padded("Strategy", 34, true) << Padded("Tickets", 10) << Padded("Cost", 13)
            << Padded("Won", 13) << Padded("Return", 10) << Padded("Chance won", 13) << Padded("Chance", 10)
            << (shares ? Padded("Jackpots", 10) + Padded("expected", 10) : std::string()) << "\n";
        for (const StrategyMoney& m : *money_) {
            const double won = static_cast<double>(m.won.known);
            // Actual winnings are whole cents and go through Amount. Chance's are fractional, so
            // they are divided by 100 and rounded to two decimals at print time.
            out << Padded(m.name, 34, true) << Padded(std::to_string(m.tickets), 10)
                << Padded(Amount(m.cost), 13) << Padded(Amount(m.won.known), 13)
                << Padded(ReturnOf(won, m.cost), 10) << Padded(Fixed(m.chanceKnownCents / 100, 2), 13)
                << Padded(ReturnOf(m.chanceKnownCents, m.cost), 10)
                << (shares ? Padded(std::to_string(m.won.shares), 10) + Padded(Fixed(m.chanceShares, 4), 10)
                           : std::string())
                << "\n";
        }
        WriteMoneyLegend(shares, out);
    }

    void WriteMoneyLegend(bool shares, std::ostream& out) const {
        // A prediction with fewer numbers than a ticket needs cannot be played: 5 numbers in a
        // game of 6 picks, for example. It costs nothing and wins nothing, so each strategy it
        // affects is named.
        for (const StrategyMoney& m : *money_)
            if (m.unplayed > 0)
                out << m.name << ": " << m.unplayed << " of its " << m.predictions
                    << " predictions named fewer than " << history_.picks
                    << " numbers, and were not played.\n";
        const OneTicketReturn one = OneTicketExpected({history_.largest, history_.picks}, tiers_);
        out << "\nChance won: the exact expected winnings of as many tickets of random numbers. Every ticket "
               "has "
               "the same\nexpected return whatever numbers it holds";
        // Without a price there is nothing to divide by, and the sentence closes without a
        // percentage. An expected 90 cents on a ticket of 200 gives 45.00 %.
        if (ticketCost_ > 0)
            out << ", here " << Percent(one.knownCents / static_cast<double>(ticketCost_)) << " of its cost";
        out << (shares ? ", plus jackpot shares" : "")
            << ";\na strategy's return above chance's on these targets is luck until new drawings confirm "
               "it.\n";
    }

    // Needs money_ to be set, like WriteMoney. Amounts are written in whole currency units, so 250
    // cents becomes 2.5. Members that depend on a price are left out when none was given, rather
    // than written as null.
    nlohmann::ordered_json MoneyJson() const {
        nlohmann::ordered_json j;
        const auto money = [](double cents) { return cents / 100; };
        if (ticketCost_ > 0) j["costPerTicket"] = money(static_cast<double>(ticketCost_));
        const OneTicketReturn one = OneTicketExpected({history_.largest, history_.picks}, tiers_);
        j["oneTicketExpectedReturn"] = money(one.knownCents);
        j["oneTicketExpectedJackpotShares"] = one.shares;
        auto strategies = nlohmann::ordered_json::array();
        for (const StrategyMoney& m : *money_) {
            nlohmann::ordered_json s;
            s["name"] = m.name;
            s["predictions"] = m.predictions;
            s["unplayed"] = m.unplayed;
            s["tickets"] = m.tickets;
            if (ticketCost_ > 0) s["cost"] = money(static_cast<double>(m.cost));
            s["won"] = money(static_cast<double>(m.won.known));
            s["jackpotShares"] = m.won.shares;
            s["chanceWon"] = money(m.chanceKnownCents);
            s["chanceJackpotShares"] = m.chanceShares;
            // The guard avoids a division by zero for a strategy that played no tickets, as well
            // as for a run without a price.
            if (m.cost > 0) {
                s["returnPercent"] = 100 * static_cast<double>(m.won.known) / static_cast<double>(m.cost);
                s["chanceReturnPercent"] = 100 * m.chanceKnownCents / static_cast<double>(m.cost);
            }
            strategies.push_back(std::move(s));
        }
        j["strategies"] = std::move(strategies);
        return j;
    }

    // One row per strategy. A value the report does not have, such as a p-value or an in-sample
    // share, shows as "-", so the columns after it stay in place.
    void WriteTable(const BacktestReport& r, std::ostream& out) const {
        const std::string h = std::to_string(r.settings.minimumHits);
        out << Padded("Strategy", 34, true) << Padded("Predictions", 12) << Padded("Numbers", 9)
            << Padded("Mean hits", 11) << Padded(">= " + h + " hits", 11) << Padded("95 % interval", 18)
            << Padded("Chance", 9) << Padded("p-value", 9) << Padded("adjusted", 9) << Padded("in-sample", 10)
            << "\n";
        for (const StrategySummary& st : r.strategies) {
            // The widest text possible, "100.00 - 100.00 %", has 17 characters and so fits the
            // column of 18.
            const std::string interval =
                Fixed(100 * st.interval.low, 2) + " - " + Fixed(100 * st.interval.high, 2) + " %";
            out << Padded(st.name, 34, true) << Padded(std::to_string(st.predictions), 12)
                << Padded(Fixed(st.meanSize, 1), 9) << Padded(Fixed(st.meanHits, 3), 11)
                << Padded(Percent(st.share), 11) << Padded(interval, 18) << Padded(Percent(st.chanceShare), 9)
                << Padded(st.pValue ? PValue(*st.pValue) : "-", 9)
                << Padded(st.adjustedP ? PValue(*st.adjustedP) : "-", 9)
                << Padded(st.inSampleShare ? Percent(*st.inSampleShare) : "-", 10) << "\n";
        }
    }

    // Uses the minimum from the report's settings, the same one the table's heading shows, so the
    // two agree after the minimum was raised.
    static void WriteLegend(const BacktestReport& r, std::ostream& out) {
        const std::string h = std::to_string(r.settings.minimumHits);
        out << "\n>= " << h << " hits: the share of the predictions with " << h
            << " or more of the drawn numbers, with its exact 95 % interval (Clopper-Pearson).\n"
            << "Chance: the share a random choice of as many numbers would have; p-value: the exact "
               "chance of a share\nat least this high by luck alone (binomial, or Poisson-binomial where "
               "the sizes differ); adjusted:\nHolm's adjustment for the "
            << r.strategiesTested
            << " strategies compared. In-sample: the share of its starts the same method hit\n"
               "in the analysis that rated it, on the drawings it was chosen on.\n";
    }

    // --- the JSON document ---------------------------------------------------------------------

    static nlohmann::ordered_json PredictionJson(const TargetPrediction& p, const std::string& strategy,
                                                 int rank) {
        // Serves ranked, combined and random predictions alike. A rank of 0 or a method letter of
        // 0 means there is none, and the members that would describe it are left out.
        nlohmann::ordered_json j;
        j["strategy"] = strategy;
        if (rank > 0) j["rank"] = rank;
        if (p.method.letter != 0) {
            j["method"] = MethodName(p.method);
            // The rating is held in tenths of a percent: 125 is written as 12.5. Dividing by 10.0
            // rather than 10 keeps the decimal.
            j["ratingPercent"] = p.rating / 10.0;
        }
        j["numbers"] = p.numbers;
        j["size"] = p.size;
        j["hits"] = p.hits;
        j["chance"] = p.chance;
        if (p.inSampleShare) j["inSampleShare"] = *p.inSampleShare;
        return j;
    }

    // A default-constructed JSON value is null, so the key stays in the document even when the
    // label is no date.
    static nlohmann::ordered_json IsoOrNull(const std::string& iso) {
        return iso.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(iso);
    }

    static nlohmann::ordered_json TargetJson(const TargetResult& t, const std::vector<std::string>& iso) {
        nlohmann::ordered_json j;
        // The position counts from 0 and the document from 1: position 200 is written as drawing
        // 201. The date lookup below uses the position unchanged.
        j["drawing"] = t.drawing + 1;
        j["date"] = t.date;
        j["isoDate"] = IsoOrNull(iso[static_cast<std::size_t>(t.drawing)]);
        j["numbers"] = t.numbers;
        j["ratedMethods"] = t.ratedMethods;
        auto predictions = nlohmann::ordered_json::array();
        // The rank is the place in the list, so t.best must be in order of rating: entry 0 becomes
        // rank 1.
        for (std::size_t i = 0; i < t.best.size(); ++i)
            predictions.push_back(PredictionJson(t.best[i], "rank", static_cast<int>(i) + 1));
        // With no rated methods there was nothing to combine, so the entry is left out.
        if (t.ratedMethods > 0) predictions.push_back(PredictionJson(t.combined, "combined", 0));
        if (t.random) predictions.push_back(PredictionJson(*t.random, "random", 0));
        j["predictions"] = std::move(predictions);
        return j;
    }

    // These strings are part of the JSON document, so changing one breaks its readers. The switch
    // has no default, which lets a compiler warn when a new kind is missing; the empty string
    // covers values outside the enumeration.
    static const char* KindName(StrategyKind kind) {
        switch (kind) {
        case StrategyKind::TopRated: return "top-rated";
        case StrategyKind::Rank: return "rank";
        case StrategyKind::EachOfBest: return "each-of-best";
        case StrategyKind::Combined: return "combined";
        case StrategyKind::Random: return "random";
        }
        return "";
    }

    // Shares are written as fractions, where the text table shows percentages. Missing p-values
    // and in-sample shares are written as null, but a rank of 0 is left out altogether.
    static nlohmann::ordered_json StrategyJson(const StrategySummary& s) {
        nlohmann::ordered_json j;
        j["name"] = s.name;
        j["kind"] = KindName(s.kind);
        if (s.rank > 0) j["rank"] = s.rank;
        j["predictions"] = s.predictions;
        j["meanHits"] = s.meanHits;
        j["meanSize"] = s.meanSize;
        j["atLeast"] = s.atLeast;
        j["share"] = s.share;
        // Two numbers in braces become a JSON array, low end first.
        j["interval"] = {s.interval.low, s.interval.high};
        j["chanceShare"] = s.chanceShare;
        j["pValue"] = s.pValue ? nlohmann::ordered_json(*s.pValue) : nlohmann::ordered_json();
        j["adjustedP"] = s.adjustedP ? nlohmann::ordered_json(*s.adjustedP) : nlohmann::ordered_json();
        j["inSampleShare"] =
            s.inSampleShare ? nlohmann::ordered_json(*s.inSampleShare) : nlohmann::ordered_json();
        return j;
    }

    // Collects everything but the targets in `doc`, then streams it. The ordered type keeps
    // members in the order they were assigned, so moving an assignment moves the key in the
    // output.
    void WriteJson(const BacktestReport& r, int planned, std::ostream& out) const {
        nlohmann::ordered_json doc;
        const auto& d = history_.drawings;
        std::vector<std::string_view> labels;
        // The labels are views into the drawings, so the loop must take each drawing by reference;
        // views into a copy would dangle.
        for (const HistoryDrawing& h : d) labels.push_back(h.date);
        std::vector<std::string> iso;
        // Every drawing gets an entry, an empty one when its label is no date, because TargetJson
        // looks dates up by the drawing's position.
        for (const auto& date : WorkingFileCalendar(labels, ThisYear()))
            iso.push_back(date ? IsoDate(*date) : std::string());
        doc["schema"] = kJsonSchema;
        doc["command"] = "backtest";
        doc["history"] = {{"source", args_.history},
                          {"drawings", d.size()},
                          {"picks", history_.picks},
                          {"largest", history_.largest},
                          {"digitGame", history_.digitGame},
                          {"first", d.front().date},
                          {"firstIsoDate", IsoOrNull(iso.front())},
                          {"last", d.back().date},
                          {"lastIsoDate", IsoOrNull(iso.back())}};
        const BacktestSettings& s = r.settings;
        nlohmann::ordered_json settings = {{"window", s.window},
                                           {"targets", planned},
                                           {"step", s.step},
                                           {"numbersPerMethod", s.numbersPerMethod},
                                           {"minimumHits", s.minimumHits}};
        if (minimumHitsAsked_) settings["minimumHitsAsked"] = *minimumHitsAsked_;
        settings["best"] = s.bestCount;
        // Made into a string because the JSON library writes a bare char as a number.
        settings["start"] = std::string(1, s.startMethod);
        settings["seed"] = s.seed;
        doc["settings"] = std::move(settings);
        doc["interrupted"] = r.stopped;
        doc["targetsPlanned"] = planned;
        auto strategies = nlohmann::ordered_json::array();
        for (const StrategySummary& st : r.strategies) strategies.push_back(StrategyJson(st));
        doc["summary"] = {{"targets", r.targets.size()},
                          {"strategies", std::move(strategies)},
                          {"strategiesTested", r.strategiesTested},
                          {"level", r.level},
                          {"beatChance", r.beatChance},
                          {"verdict", r.verdict}};
        if (money_) doc["money"] = MoneyJson();
        // The targets, which run to thousands, are written one at a time between the rest.
        nlohmann::ordered_json summary = std::move(doc["summary"]);
        doc.erase("summary");
        JsonStream json(out, -1);
        json.BeginObject();
        for (const auto& [key, value] : doc.items()) json.Key(key).Value(value);
        json.Key("targets").BeginArray();
        for (const TargetResult& t : r.targets) json.Value(TargetJson(t, iso));
        json.EndArray().Key("summary").Value(summary).EndObject();
        json.Finish();
    }

    const CommandLine& line_;
    BacktestArguments& args_;
    History history_;
    // Set only when FixSettings raised the minimum, so its presence is what makes the reports
    // mention it.
    std::optional<int> minimumHitsAsked_;
    // Empty means no money side at all.
    std::vector<PrizeTier> tiers_;
    // In cents; 0 means that no price was given.
    Cents ticketCost_ = 0;
    // Filled after the back-test, and only when there are tiers. Test it before calling WriteMoney
    // or MoneyJson.
    std::optional<std::vector<StrategyMoney>> money_;
};

// The options write into the fields of `a` when the command line is parsed, so `a` must live until
// then.
void AddOptions(CLI::App& cmd, BacktestArguments& a) {
    BacktestSettings& s = a.settings;
    // The check on --numbers starts at 1, so a user cannot type this 0, and FixSettings can take
    // it to mean that the option was absent.
    s.numbersPerMethod = 0; // the drawing's picks unless given
    cmd.add_option("HISTORY", a.history,
                   "The drawing history, anything 'quorvane import' reads (all of its drawings are "
                   "used); - reads standard input")
        ->required();
    cmd.add_option("--window", s.window, "Drawings before each target that make its working file (5 to 200)")
        ->check(WholeRange(kFewestDrawings, DrawTable::kMaxDrawings))
        ->type_name("W")
        ->default_val(DrawTable::kMaxDrawings);
    // Has no default_val, so the initial value in the settings stands when the option is absent.
    cmd.add_option("--targets", s.targets,
                   "How many targets, the latest first (all with W drawings before them unless given)")
        ->check(WholeRange(1, std::numeric_limits<int>::max()))
        ->type_name("T");
    cmd.add_option("--step", s.step, "The last drawing is a target, then every K-th one before it")
        ->check(WholeRange(1, std::numeric_limits<int>::max()))
        ->type_name("K")
        ->default_val(1);
    cmd.add_option("--numbers", s.numbersPerMethod,
                   "Numbers each method yields (as many as a drawing has unless given, at most 40)")
        ->check(WholeRange(1, MethodOutput::kEntries))
        ->type_name("N");
    // The default is read from AnalysisSettings, so a change there carries over to this command.
    cmd.add_option("--min-hits", s.minimumHits, "Hits that make a hit, in the analysis and on the targets")
        ->check(WholeRange(1, DrawTable::kPicks))
        ->type_name("H")
        ->default_val(AnalysisSettings{}.minimumHits);
    cmd.add_option("--best", s.bestCount,
                   "How many of the best-rated methods are taken and combined (0 to 99)")
        ->check(WholeRange(0, kMostBestMethods))
        ->type_name("B")
        ->default_val(ChosenMethods{}.bestMethodCount);
    cmd.add_option("--start", a.start, "The analysis runs the families from this letter to I")
        ->check(FamilyLetterCheck())
        ->type_name("A..I")
        ->default_val(std::string{kFirstFamily});
    // default_str changes only the help text, not the value, so it has to be kept equal to the
    // seed the settings start with.
    AddSeedOption(cmd, s.seed, "Seed of the method drawn at random for each target")
        ->type_name("S")
        ->default_str("1");
    cmd.add_option("--threads", s.threads, "Threads to use; 0 is one per core (the result is the same)")
        ->check(WholeRange(0, 1024))
        ->type_name("N")
        ->default_val(0);
    cmd.add_flag("--json", a.json, "Print one JSON document: the settings, every target and the summary");
    // No check is attached here: the price and the tiers are read and validated in
    // ReadMoneyOptions.
    cmd.add_option("--cost", a.cost,
                   "The price of one ticket, for what playing each strategy costs (with --prize)")
        ->type_name("C");
    cmd.add_option(
           "--prize", a.prizes,
           "Prize tiers as hits=amount (3=10,4=100,5=2500,6=jackpot): what each strategy would have won, "
           "beside a random ticket's exact expected return")
        ->type_name("TIERS");
    AddHistoryReadOptions(cmd, a.read, false);
    cmd.footer(kExamples);
}

} // namespace

void RegisterBacktestCommand(CommandLine& line) {
    // Shared with the callback, so the fields bound to the options outlive this function.
    auto args = std::make_shared<BacktestArguments>();
    CLI::App* cmd = line.AddCommand(
        "backtest", "Test the analysis on drawings it has not seen, walking forward through a history",
        [&line, args]() {
            // Done inside the callback because the read options have their values only after
            // parsing, and Apply has to come before ReadHistory uses them.
            args->read.options.last = DrawTable::kMaxDrawings;
            args->read.Apply();
            return BacktestRun(line, *args).Run();
        });
    AddOptions(*cmd, *args);
    line.AddQuietOption(*cmd);
}

} // namespace qv
