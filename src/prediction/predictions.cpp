/*
 * Turns predicted numbers into two texts built side by side, one for the file and one for the
 * screen. ReportOf fixes the order: heading, a block per method that ran, the combined numbers,
 * then Finish, which counts lines and hands the report over. The two texts run alike until the
 * list of combined numbers, where spacing and closing lines differ.
 */
#include "prediction/predictions.h"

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

Predictor::Predictor(const DrawTable& draws, const AnalysisSettings& settings)
    : draws_(draws), settings_(settings) {}

void Predictor::Both(std::string_view text) {
    report_.file += text;
    report_.screen += text;
}

// Also notes where the next file line starts; MethodBlock measures its line width from there.
void Predictor::EndLineBoth() {
    Both(kCrLf);
    fileLineStart_ = report_.file.size();
}

void Predictor::Heading() {
    std::string heading = text::kBestNumbersFor;
    // A drawing past the last one held has no date of its own, so the heading names the last one
    // held.
    if (settings_.predictFor > draws_.drawCount)
        heading += text::kAfter + draws_.date(draws_.drawCount);
    else
        heading += draws_.date(settings_.predictFor);
    Both(heading);
    EndLineBoth();
    EndLineBoth();
}

void Predictor::MethodBlock(const MethodNumbers& method) {
    std::string label = text::kByMethod + MethodName(method.method) + ": ";
    if (label.size() < 15) label.resize(15, ' ');
    Both(label);
    // Set before the numbers are looked at, so a method whose block is all zeros still counts.
    report_.anyMethod = true;
    for (const int v : method.block) {
        if (v <= 0) continue;
        // A label of 15 columns and eight numbers of 4 make 47, so a ninth still fits; at 51 the
        // tenth moves to a new line, indented by 15.
        if (report_.file.size() - fileLineStart_ > 47) {
            EndLineBoth();
            Both(std::string(15, ' '));
        }
        Both(RightAligned(v, 4));
    }
    EndLineBoth();
}

void Predictor::Combined(const std::vector<int>& combined) {
    EndLineBoth();
    Both(text::kByAllAboveMethods);
    EndLineBoth();
    for (const int number : combined) {
        const std::string digits = std::to_string(number);
        report_.screen += digits;
        report_.screen += "  ";
        report_.file += digits;
        report_.file += ' ';
    }
    const int listed = static_cast<int>(combined.size());
    report_.screen += kCrLf;
    report_.file += kCrLf;
    report_.file += kCrLf;
    const bool nextDrawing = settings_.predictFor > draws_.drawCount;
    // With 6 picks the hint needs at least 7 listed numbers, 12 numbers per method and a drawing
    // still to come.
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
    // Replaces the whole file text, heading included, while the screen text stays as built. It
    // must precede the count of lines, which gives 2 here.
    if (!report_.anyMethod) report_.file = std::string(kCrLf) + text::kNoMethodsChosen + kCrLf;
    report_.lines = 0;
    for (char c : report_.file)
        if (c == '\n') ++report_.lines;
    return std::move(report_);
}

PredictionReport Predictor::ReportOf(const DrawTable& draws, const AnalysisSettings& settings,
                                     const PredictedNumbers& predicted) {
    Predictor p(draws, settings);
    p.Heading();
    for (const MethodNumbers& m : predicted.methods) p.MethodBlock(m);
    p.Combined(predicted.combined);
    return p.Finish();
}

PredictionReport Predictor::Predict(const DrawTable& draws, const AnalysisSettings& settings,
                                    const RatingList& ratings, const ChosenMethods& chosen,
                                    MethodOutput& output) {
    return ReportOf(draws, settings, PredictNumbersOf(draws, settings, ratings, chosen, output));
}

} // namespace qv
