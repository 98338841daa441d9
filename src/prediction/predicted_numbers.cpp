#include "prediction/predicted_numbers.h"

#include "analysis/hit_count.h"
#include "analysis/methods.h"

#include <array>

namespace qv {
namespace {

class Votes {
public:
    // One method's numbers; nothing when it cannot run (no letter, or too few drawings before).
    void Add(const DrawTable& draws, const AnalysisSettings& settings, const MethodId& method,
             MethodOutput& output, PredictedNumbers& out) {
        const int start = settings.predictFor - method.depth;
        RunMethod(draws, settings.numbersPerMethod, method, start, output);
        if (start < 1 || method.letter == 0) return;
        const int n = settings.numbersPerMethod;
        if (!draws.hasRepeats) RemoveRepeats(n, output);
        MethodNumbers m{method, {}, {}};
        for (int i = 1; i <= n && i <= MethodOutput::kEntries; ++i) {
            const int v = output.entries[i];
            m.block.push_back(v);
            if (v <= 0) continue;
            m.numbers.push_back(v);
            // A number past the table of votes (a neighbour of an average near 99) gets none.
            if (v <= 99) ++votes_[static_cast<std::size_t>(v)];
        }
        out.methods.push_back(std::move(m));
    }

    // Vote levels from 20 down (all counts above 20 together), until the list holds a drawing's
    // worth of numbers; a single vote never lists a number.
    void Combine(int picks, std::vector<int>& combined, std::vector<int>& counts) {
        int listed = 0;
        for (int k = 20; k >= 1; --k) {
            if (listed >= picks) continue;
            for (int number = 1; number <= 99; ++number) {
                auto& v = votes_[static_cast<std::size_t>(number)];
                if (v > k) {
                    counts.push_back(v);
                    v = 0;
                    ++listed;
                    combined.push_back(number);
                }
            }
        }
    }

private:
    std::array<int, 100> votes_{};
};

} // namespace

PredictedNumbers PredictNumbersOf(const DrawTable& draws, const AnalysisSettings& settings,
                                  const RatingList& ratings, const ChosenMethods& chosen,
                                  MethodOutput& output) {
    PredictedNumbers out;
    Votes votes;
    for (int i = 1; i <= chosen.bestMethodCount; ++i) {
        MethodId m;
        if (i <= ratings.ratingCount && i <= RatingList::kCapacity)
            m = {ratings.entries[i].letter, ratings.entries[i].depth};
        votes.Add(draws, settings, m, output, out);
    }
    for (int i = 1; i <= 10; ++i) votes.Add(draws, settings, chosen.methodSlots[i], output, out);
    votes.Combine(draws.picksPerDraw, out.combined, out.combinedVotes);
    return out;
}

} // namespace qv
