#pragma once
// How a method's rating compares with plain chance. A drawing is taken to be a fair draw,
// independent of every drawing before it; a method then hits a start with the chance that a
// random choice of as many numbers as it named would hit it, and its hitting starts are counted
// as the analysis counts them.
//
// Lotto games (no number drawn twice): P drawn of 1..N, a method naming m distinct numbers of the
// range hits with the hypergeometric chance of at least h of the P among the m. Digit games
// (numbers may repeat, the hits counted position by position at the best offset): each drawn
// digit is one of R values with equal chance, and the random choice is a list of as many
// entries as the method's block, each one of the R values with equal chance; the chance that
// the best offset matches at least h positions is worked out exactly from the patterns of
// equal digits a drawing can show.
#include "analysis/analysis_settings.h"
#include "analysis/hit_table.h"
#include "analysis/method.h"
#include "results/draw_table.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace qv {

// P(at least `atLeast` of the `drawn` numbers of 1..`range` are among `chosen` distinct ones).
double ChanceOfAtLeast(int range, int drawn, int chosen, int atLeast);

// P(exactly `exactly` of the `drawn` numbers of 1..`range` are among `chosen` distinct ones): the
// hypergeometric law, of the odd or the low numbers of a drawing for instance.
double ChanceOfExactly(int range, int drawn, int chosen, int exactly);

// P(some offset of a random list of `length` entries matches at least `atLeast` of the `picks`
// positions of a drawing), each entry and each drawn digit one of `values` values.
double PositionalChanceOfAtLeast(int values, int picks, int length, int atLeast);

// P(h or more of n independent tries succeed), h = 0..n, for each list of tries: a list holds the
// kind of each try, and a try of kind k succeeds with chanceOf[k]. The figures are those of
// adding the tries of a list one by one; lists that begin alike share the work of their common
// beginning.
std::vector<std::vector<double>> AtLeastSuccesses(const std::vector<std::span<const std::uint8_t>>& lists,
                                                  std::span<const double> chanceOf);

// What the chance of a hit depends on in a game.
struct GameShape {
    int range = 0;           // lotto: numbers 1..range; digits: the number of values a digit takes
    int picks = 0;           // numbers per drawing
    bool positional = false; // hits counted position by position (numbers may repeat)
    bool holdsZero = false;  // the file holds a 0, which the table keeps as 99
};

// The shape of the game of a working file: its largest number (a 0 of the file, held as 99, is
// one more value), its picks, and whether its hits are counted by position.
GameShape ShapeOf(const DrawTable& draws);

// The chance that a prediction of `size` numbers hits at least `atLeast`: `size` is the number
// of distinct numbers of the range it names (lotto), or the length of its list (digits).
double ChanceOfHit(const GameShape& shape, int size, int atLeast);

// The size ChanceOfHit takes for the entries 1..`count` of a prediction (0 or less is no number).
int PredictionSize(const GameShape& shape, const int* numbers, int count);

// The starts that hit, given a rating: at most 200 drawings the steps of the rating between one
// hit more or less are wider than its rounding, so the count is found again exactly.
int HitsOfRating(int rating, int depth, int predictFor);
// The starts a method of this depth is tried on.
int StartsOf(int depth, int predictFor);

// One rated method beside chance on the same starts.
struct MethodOdds {
    MethodId method;
    int rating = 0;             // tenths of a percent, as the ratings list shows it
    int starts = 0;             // starts tried
    int hits = 0;               // starts that hit
    double chanceHits = 0;      // hitting starts expected by chance: the sum of each start's chance
    int chanceRating = 0;       // the rating formula applied to chanceHits
    double pValue = 1;          // P(chance alone rates the method at least as high)
    double expectedMethods = 0; // methods of the run that chance alone is expected to rate this high
};

// A method is taken to beat chance when fewer than 0.05 of the run's methods are expected to rate
// as high by chance alone: the usual 5 % level, counted over the whole run.
inline bool BeatsChance(const MethodOdds& m) { return m.expectedMethods < 0.05; }

struct RunOdds {
    std::vector<MethodOdds> methods; // in the order of the rating list
    int methodsTried = 0;            // depths of the run that named numbers at some start
};

// The size of every prediction an analysis made (see PredictionSize), depth by depth in the order
// it ran them: the analysis run keeps them as it goes, so the odds need not run every method at
// every start again.
class PredictionSizes {
public:
    struct Depth {
        MethodId method;
        std::vector<std::uint8_t> sizes; // start s at s - 1
    };
    PredictionSizes(const DrawTable& draws, int numbersPerMethod);
    // The depth whose starts come next.
    void BeginDepth(const MethodId& method);
    // The output of the next start of that depth, before any repeats are taken out of it.
    void Add(const MethodOutput& output);
    const std::vector<Depth>& depths() const { return depths_; }

private:
    GameShape shape_;
    int wanted_;
    std::array<std::uint64_t, 2> drawable_; // the values 0..127 a drawing can hold, as bits
    std::vector<Depth> depths_;
};

// Sets every rated method beside chance, from the sizes the analysis that made `ratings` kept.
RunOdds OddsOfRun(const DrawTable& draws, const AnalysisSettings& settings, const RatingList& ratings,
                  const PredictionSizes& sizes);
// The same for an analysis that kept no sizes: every method of the analysis (from the start
// method on) is run again at each of its starts to learn them.
RunOdds OddsOfRun(const DrawTable& draws, const AnalysisSettings& settings, const RatingList& ratings);

} // namespace qv
