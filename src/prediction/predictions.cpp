#include "prediction/predictions.h"

#include "analysis/hit_count.h"
#include "analysis/methods.h"
#include "prediction/texts.h"

#include <cstdio>

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string RightAligned(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%*d", width, value);
    return buf;
}

} // namespace

Predictor::Predictor(const DrawTable& draws, const AnalysisSettings& settings, MethodOutput& output)
    : draws_(draws), settings_(settings), output_(output) {}

void Predictor::Both(std::string_view text) {
    report_.file += text;
    report_.screen += text;
}

void Predictor::EndLineBoth() {
    Both(kCrLf);
    fileLineStart_ = report_.file.size();
}

void Predictor::Heading() {
    std::string heading = text::kBestNumbersFor;
    if (settings_.predictFor > draws_.drawCount)
        heading += text::kAfter + draws_.date(draws_.drawCount);
    else
        heading += draws_.date(settings_.predictFor);
    Both(heading);
    EndLineBoth();
    EndLineBoth();
}

void Predictor::PredictWithMethod(const MethodId& method) {
    const int start = settings_.predictFor - method.depth;
    RunMethod(draws_, settings_.numbersPerMethod, method, start, output_);
    if (start < 1 || method.letter == 0) return;
    const int n = settings_.numbersPerMethod;
    // Of equal numbers only the last one stays, unless the game's numbers repeat.
    if (!draws_.hasRepeats) RemoveRepeats(n, output_);
    for (int i = 1; i <= n; ++i) {
        const int v = output_.entries[i];
        // A neighbour of an average near 99 can pass the table of votes: it gets none.
        if (v > 0 && v <= 99) ++votes_[static_cast<std::size_t>(v)];
    }
    std::string label = text::kByMethod + MethodName(method) + ": ";
    if (label.size() < 15) label.resize(15, ' ');
    Both(label);
    report_.anyMethod = true;
    for (int i = 1; i <= n; ++i) {
        const int v = output_.entries[i];
        if (v <= 0) continue;
        if (report_.file.size() - fileLineStart_ > 47) {
            EndLineBoth();
            Both(std::string(15, ' '));
        }
        Both(RightAligned(v, 4));
    }
    EndLineBoth();
}

void Predictor::CombinePredictions() {
    EndLineBoth();
    Both(text::kByAllAboveMethods);
    EndLineBoth();
    int listed = 0;
    for (int k = 20; k >= 1; --k) {
        if (listed >= draws_.picksPerDraw) continue;
        for (int number = 1; number <= 99; ++number) {
            if (votes_[static_cast<std::size_t>(number)] > k) {
                votes_[static_cast<std::size_t>(number)] = 0;
                ++listed;
                const std::string digits = std::to_string(number);
                report_.screen += digits;
                report_.screen += "  ";
                report_.file += digits;
                report_.file += ' ';
            }
        }
    }
    report_.screen += kCrLf;
    report_.file += kCrLf;
    report_.file += kCrLf;
    const bool nextDrawing = settings_.predictFor > draws_.drawCount;
    if (listed > draws_.picksPerDraw && settings_.numbersPerMethod >= 2 * draws_.picksPerDraw &&
        nextDrawing) {
        report_.file += text::kUseWheeling;
        report_.file += kCrLf;
    }
    if (!nextDrawing) {
        std::string line = text::kNumbersHitOn + draws_.date(settings_.predictFor) + ":";
        const int slot = settings_.predictFor;
        for (int p = 1; p <= draws_.picksPerDraw; ++p) {
            line += ' ';
            // A 0 of the file is held as 99 for the methods; the drawing itself had a 0.
            line += std::to_string(draws_.readAsZero(p, slot) ? 0 : draws_.number(p, slot));
        }
        report_.file += line;
        report_.file += kCrLf;
    }
}

PredictionReport Predictor::Finish() {
    if (!report_.anyMethod) report_.file = std::string(kCrLf) + text::kNoMethodsChosen + kCrLf;
    report_.lines = 0;
    for (char c : report_.file)
        if (c == '\n') ++report_.lines;
    return std::move(report_);
}

PredictionReport Predictor::Predict(const DrawTable& draws, const AnalysisSettings& settings,
                                    const RatingList& ratings, const ChosenMethods& chosen,
                                    MethodOutput& output) {
    Predictor p(draws, settings, output);
    p.Heading();
    for (int i = 1; i <= chosen.bestMethodCount; ++i) {
        MethodId m;
        if (i <= ratings.ratingCount && RatingList::kCapacity >= i) {
            m.letter = ratings.entries[i].letter;
            m.depth = ratings.entries[i].depth;
        }
        p.PredictWithMethod(m);
    }
    for (int i = 1; i <= 10; ++i) p.PredictWithMethod(chosen.methodSlots[i]);
    p.CombinePredictions();
    return p.Finish();
}

} // namespace qv
