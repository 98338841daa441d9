// The methods, the hit counts and a whole analysis run against a plain model written straight
// from the rules: every choice made by a linear search, every block by an explicit start, no
// sliding windows, count sets or bit tricks. Random tables of every size of drawing, with and
// without repeated numbers, must give the same outputs, hits, report text, hit table and ratings.
#include "analysis/analysis_engine.h"
#include "analysis/hit_count.h"
#include "analysis/method_runner.h"
#include "analysis/methods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

// Recomputes one method's output from the table on each Run and keeps it as 1-based entries in e.
// Run fills e and stop for one family, depth and start; Hits then compares e with the drawing
// right after the window. Hits may zero entries, so a caller that needs the raw output must copy
// it between the two calls. The table is held by reference and must outlive the model.
struct Model {
    const DrawTable& t;
    int P, L, N;
    // Entry 0 stays unused so that E(1) is the first number. The largest N that MakeTable gives is
    // 36, four blocks of nine picks, which fits below entry 40.
    std::array<long, 41> e{};
    bool stop = false;

    int At(int p, int slot) const { return t.number(p, slot); }
    static long Nearest(double x) { return std::lrint(x); } // half to even in the default mode
    // Folds a value back into the range: with L 49, 53 becomes 45 and 0 becomes 1. From numbers in
    // 1..L the formulas of Walk and family H reach at most 2L - 1, which folds to 1, so one
    // reflection is enough.
    long Reflect(long v) const { return v == 0 ? 1 : v > L ? 2L * L - v : v; }
    void Zero(int from, int to) {
        for (int i = from; i <= std::min(to, 40); ++i) e[static_cast<std::size_t>(i)] = 0;
    }
    long& E(int i) { return e[static_cast<std::size_t>(i)]; }

    // Finds the n-th root of g by bisection between 1 and L and returns it rounded. For n 2 and g
    // 12 the bounds close in on 3.46 until both round to 3.
    long Root(int n, double g) const {
        double lo = 1, hi = L;
        for (int round = 0; round < 400; ++round) {
            const double mid = lo + (hi - lo) / 2;
            // An empty or single-drawing window compares mid itself. With n 0, pow would give 1
            // for each mid, never exceed the empty product 1, and push the result up to L instead
            // of 1.
            if ((n < 2 ? mid : std::pow(mid, n)) > g)
                hi = mid;
            else
                lo = mid;
            // Only the rounded value matters, so the search ends once both bounds round alike; 400
            // rounds merely bound the loop.
            if (Nearest(lo) == Nearest(hi)) break;
        }
        return Nearest(hi);
    }

    // Ranks the numbers by the slot in which the window last drew them, oldest first. A number the
    // window never drew keeps 0 and so ranks ahead of all drawn ones.
    void Overdue(int s, int d) {
        std::vector<int> last(static_cast<std::size_t>(L) + 1, 0), rank;
        for (int i = s; i < s + d; ++i)
            for (int p = 1; p <= P; ++p)
                if (At(p, i) >= 1 && At(p, i) <= L) last[static_cast<std::size_t>(At(p, i))] = i;
        std::vector<bool> ranked(static_cast<std::size_t>(L) + 1, false);
        for (int k = 0; k < L; ++k) {
            int best = 0;
            // The scan goes upwards and replaces best only on a strictly older slot, so of two
            // equally old numbers the smaller ranks first.
            for (int n = 1; n <= L; ++n)
                if (!ranked[static_cast<std::size_t>(n)] &&
                    (best == 0 || last[static_cast<std::size_t>(n)] < last[static_cast<std::size_t>(best)]))
                    best = n;
            ranked[static_cast<std::size_t>(best)] = true;
            rank.push_back(best);
        }
        for (int j = 1; j <= N; ++j) {
            // Each depth above 31 skips one more rank: depth 31 starts at rank 1, depth 33 at rank
            // 3. Ranks past L give 0, as at depth 37 with L 10, where entry 5 would need rank 11.
            const int r = d - 31 + j;
            E(j) = r >= 1 && r <= L ? rank[static_cast<std::size_t>(r - 1)] : 0;
        }
    }

    // Takes the mean of each pick position over the window, then its neighbours, nearest first. A
    // mean of 12.3 gives 12, 13, 11, 14 and one of 12.7 gives 13, 12, 14, 11. The neighbours are
    // not held to 1..L: a mean of L yields L + 1 and L + 2.
    void Averages(int s, int d) {
        for (int p = 1; p <= P; ++p) {
            double x = 0;
            for (int i = s; i < s + d; ++i) x += At(p, i);
            x /= d;
            E(p) = Nearest(x);
            const long f = static_cast<long>(std::trunc(x));
            if (N > P) {
                const bool down = E(p) == f;
                E(P + p) = down ? f + 1 : f;
                E(2 * P + p) = down ? f - 1 : f + 2;
                E(3 * P + p) = down ? f + 2 : f - 1;
            }
        }
        // All three neighbour blocks are written as soon as N exceeds P, so the surplus has to be
        // cleared here. With P 6 and N 8, entries 9..24 go back to 0.
        Zero(N + 1, 40);
    }

    // B, C and G: one linear search per choice.
    void ByCount(char family, int s, int d) {
        std::vector<int> count(static_cast<std::size_t>(L) + 1, 0);
        for (int i = s; i < s + d; ++i)
            for (int p = 1; p <= P; ++p)
                if (At(p, i) >= 1 && At(p, i) <= L) ++count[static_cast<std::size_t>(At(p, i))];
        std::vector<bool> chosen(static_cast<std::size_t>(L) + 1, false);
        long previous = 0;
        for (int j = 1; j <= N; ++j) {
            int best = 0;
            // The upward scan settles ties by the comparison used. If 1 was drawn twice and 2 and
            // 3 never, B takes 3 (an equal count replaces), C takes 2 (only a lower one does) and
            // G takes 1, since it passes over undrawn numbers.
            for (int n = 1; n <= L; ++n) {
                const int c = count[static_cast<std::size_t>(n)];
                if (chosen[static_cast<std::size_t>(n)] || (family == 'G' && c == 0)) continue;
                const int b = best ? count[static_cast<std::size_t>(best)] : 0;
                if (best == 0 || (family == 'G' ? c > b : c < b || (family == 'B' && c == b))) best = n;
            }
            if (best == 0) {
                // G runs out when the window holds fewer than N different numbers and then repeats
                // its last choice to the end of the list. B and C may take undrawn numbers, so
                // they have enough as long as N is at most L.
                E(j) = family == 'G' ? previous : 0;
                continue;
            }
            chosen[static_cast<std::size_t>(best)] = true;
            E(j) = previous = best;
        }
    }

    // D, E and H: block k from start s - k while the start in use is above 1.
    template <typename Value> void Blocks(int s, Value value) {
        for (int p = 1; p <= P; ++p) E(p) = value(p, s);
        int start = s;
        // Start 2 allows one further block, from start 1, and start 1 allows none. The blocks not
        // reached keep the zeros that Run put there.
        for (int k = 1; k <= 3 && start > 1 && N > k * P; ++k) {
            --start;
            for (int p = 1; p <= P; ++p) E(k * P + p) = value(p, start);
        }
        // Blocks are written whole, but the surplus is cleared only up to entry 30. With P 9, N 28
        // and a start of 4 or more, four blocks fill 1..36, entries 29 and 30 are cleared and
        // 31..36 keep their numbers. The tests compare all 40 entries, so this bound matters.
        Zero(N + 1, 30);
    }

    // Shares one moving start c between all picks instead of using one start per block. Each value
    // is twice the number at the window's last slot less the one at its first, made positive and
    // folded into range.
    void Walk(int s, int d) {
        int c = s;
        auto value = [&](int p) { return Reflect(std::labs(2L * At(p, c + d - 1) - At(p, c))); };
        for (int p = 1; p <= P; ++p) {
            // The start moves before it is used and bounces at slot 1: from s 3 five picks use
            // starts 2, 1, 2, 1, 2.
            c = c > 1 ? c - 1 : c + 1;
            E(p) = value(p);
        }
        for (int k = 1; k <= 3; ++k) {
            // The test sees c as the previous block left it, so whether another block follows
            // depends on where the bouncing ended, not on s alone.
            if (!(c > 1 && N > k * P)) break;
            for (int p = 1; p <= P; ++p) {
                --c;
                E(k * P + p) = value(p);
            }
        }
        Zero(N + 1, 30);
    }

    // Gives the rounded geometric mean of each pick position, then that value plus 1, minus 1 and
    // plus 2. The stop at depth 25 does not suppress the output; it only tells the caller to try
    // no deeper window.
    void Means(int s, int d) {
        stop = d == 25;
        for (int p = 1; p <= P; ++p) {
            double g = 1;
            for (int i = s; i < s + d; ++i) g *= At(p, i);
            E(p) = Root(d, g);
        }
        for (int p = 1; p <= P; ++p) {
            // Neighbours above L are left at 0: with L 49 a mean of 48 gives 49 and 47 but no
            // fourth value. The lower one needs no test, because a mean of 1 gives 0, which
            // already means no number.
            if (N > P && E(p) < L) E(P + p) = E(p) + 1;
            if (N > 2 * P) E(2 * P + p) = E(p) - 1;
            if (N > 3 * P && E(p) < L - 1) E(3 * P + p) = E(p) + 2;
        }
        Zero(N + 1, 30);
    }

    // Clears the old output first, because several families and depths write nothing or only some
    // of the blocks.
    void Run(char family, int d, int s) {
        e.fill(0);
        stop = false;
        if (s < 1 || family == 0) return;
        switch (family) {
        case 'A':
            // Past depth 37 the family has no output and only asks the caller to stop, unlike
            // family I, which fills its entries at its stopping depth.
            if (d >= 38)
                stop = true;
            else if (d >= 31)
                Overdue(s, d);
            else if (d >= 2)
                Averages(s, d);
            else if (d == 1)
                for (int p = 1; p <= P; ++p) {
                    E(p) = At(p, s);
                    // The second block is the drawing before the start; start 1 has none, so it
                    // takes slot 2.
                    if (N > P) E(P + p) = At(p, s == 1 ? 2 : s - 1);
                }
            break;
        case 'B':
        case 'C':
        case 'G':
            if (d >= 3) ByCount(family, s, d);
            break;
        case 'D':
            if (d <= 99) Blocks(s, [&](int p, int from) -> long { return At(p, from); });
            break;
        case 'E':
            if (d <= 99)
                Blocks(s, [&](int p, int from) {
                    return Nearest(std::sqrt(double(At(p, from)) * At(p, from + d - 1)));
                });
            break;
        case 'F':
            if (d <= 99) Walk(s, d);
            break;
        case 'H':
            if (d <= 99)
                Blocks(s, [&](int p, int from) {
                    return Reflect(std::labs(long(At(p, from + 1)) + At(p, from + d - 1) - At(p, from)));
                });
            break;
        case 'I': Means(s, d); break;
        default: break;
        }
    }

    // Counts how well the output matches the drawing in slot s + d, which must exist in the table.
    int Hits(int s, int d) {
        const int target = s + d;
        if (t.hasRepeats) {
            int best = 0;
            // A game with repeats is matched place by place, with the drawing laid along the list
            // at each offset. List 1 2 3 4 against drawing 2 3 4 scores 0 at offset 0 and 3 at
            // offset 1, so the result is 3.
            for (int k = 0; k <= N - P; ++k) {
                int c = 0;
                for (int p = 1; p <= P; ++p) c += E(p + k) == At(p, target) ? 1 : 0;
                best = std::max(best, c);
            }
            return best;
        }
        // The earlier copy of a repeated number is zeroed and the last one kept, so that a drawn
        // number counts once. The change stays in e, and the report prints the list after it.
        for (int i = 1; i < N; ++i)
            for (int j = i + 1; j <= N; ++j)
                if (E(j) == E(i)) {
                    E(i) = 0;
                    break;
                }
        int hits = 0;
        for (int p = 1; p <= P; ++p)
            for (int j = 1; j <= N; ++j) hits += At(p, target) == E(j) ? 1 : 0;
        return hits;
    }
};

struct RandomTable {
    DrawTable t;
    int N = 0;
};

// `count` drawings of P numbers in 1..L; distinct numbers per drawing, or repeats allowed (a
// digit game, where the order counts).
RandomTable MakeTable(std::mt19937& rng, int count) {
    RandomTable r;
    const int P = 1 + static_cast<int>(rng() % 9);
    const int L = std::max(P + 1, 4 + static_cast<int>(rng() % 60));
    // N lies between P and 4P and never exceeds L. L is at least P + 1, so there is always room
    // for one full block, and for P distinct numbers per drawing.
    r.N = std::min({P + static_cast<int>(rng() % (3 * P + 1)), 4 * P, L});
    const bool distinct = rng() % 3 != 0;
    r.t.picksPerDraw = P;
    r.t.largestNumber = L;
    r.t.drawCount = count;
    r.t.hasRepeats = !distinct;
    std::vector<int> pool(static_cast<std::size_t>(L));
    for (int i = 0; i < L; ++i) pool[static_cast<std::size_t>(i)] = i + 1;
    for (int s = 1; s <= count; ++s) {
        std::shuffle(pool.begin(), pool.end(), rng);
        for (int p = 1; p <= P; ++p)
            r.t.setNumber(p, s,
                          distinct ? pool[static_cast<std::size_t>(p - 1)] : 1 + static_cast<int>(rng() % L));
        r.t.setDate(s, std::to_string(s % 12 + 1) + "/" + std::to_string(s % 28 + 1) + "/2" +
                           std::to_string(s % 10));
    }
    return r;
}

std::string Describe(char family, int depth, int start, const RandomTable& r) {
    return std::string(1, family) + std::to_string(depth) + " from " + std::to_string(start) + " with P " +
           std::to_string(r.t.picksPerDraw) + ", L " + std::to_string(r.t.largestNumber) + ", N " +
           std::to_string(r.N);
}

TEST(MethodsAgainstTheRules, EveryFamilyDepthAndStartWithItsHitCount) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 8; ++trial) {
        RandomTable r = MakeTable(rng, 8 + static_cast<int>(rng() % 30));
        const int count = r.t.drawCount;
        // One runner serves all calls for a table, so anything it carried wrongly from one start,
        // depth or family to the next would show against the model, which starts afresh each time.
        MethodRunner runner(r.t, r.N);
        Model model{r.t, r.t.picksPerDraw, r.t.largestNumber, r.N};
        // Three mismatches end the work on a table, so that one broken rule does not flood the
        // log.
        int faults = 0;
        for (char family = 'A'; family <= 'I'; ++family)
            for (int d = 0; d < count && faults < 3; ++d)
                for (int s = 1; s + d <= count && faults < 3; ++s) {
                    MethodOutput out;
                    const bool stop = runner.Run(MethodId{family, d}, s, out);
                    model.Run(family, d, s);
                    const std::int16_t* entries = out.entries.data(); // entry j + 1 is entries[j]
                    // Both outputs are copied before any hits are counted, since Model::Hits
                    // zeroes repeated entries.
                    std::vector<long> got(entries, entries + MethodOutput::kEntries),
                        want(model.e.begin() + 1, model.e.end());
                    const int hits = r.t.hasRepeats ? CountPositionalHits(r.t, r.N, s, d, out)
                                                    : CountHits(r.t, r.N, s, d, out);
                    const int wantHits = model.Hits(s, d);
                    const bool same = got == want && stop == model.stop && hits == wantHits;
                    if (!same) ++faults;
                    EXPECT_TRUE(same)
                        << Describe(family, d, s, r) << ": hits " << hits << " against " << wantHits;
                }
    }
}

struct ModelRating {
    char letter;
    int depth, rating;
};

// Sorts by falling rating, using a partition around the middle element. It is not stable, and the
// test compares letter and depth at each rank, so the exact swaps matter: three equal ratings a,
// b, c come out as c, b, a. A library sort could order them differently.
void ExchangeSort(std::vector<ModelRating>& e, int lo, int hi) {
    int i = lo, j = hi;
    const int pivot = e[static_cast<std::size_t>((lo + hi) / 2)].rating;
    do {
        while (e[static_cast<std::size_t>(i)].rating > pivot) ++i;
        while (pivot > e[static_cast<std::size_t>(j)].rating) --j;
        if (i <= j) std::swap(e[static_cast<std::size_t>(i++)], e[static_cast<std::size_t>(j--)]);
    } while (i <= j);
    if (lo < j) ExchangeSort(e, lo, j);
    if (i < hi) ExchangeSort(e, i, hi);
}

TEST(AnalysisAgainstTheRules, ReportHitTableAndRatings) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 10; ++trial) {
        RandomTable r = MakeTable(rng, 6 + static_cast<int>(rng() % 40));
        AnalysisSettings settings;
        settings.numbersPerMethod = r.N;
        settings.minimumHits = 1 + static_cast<int>(rng() % std::min(r.t.picksPerDraw, 3));
        // Predicts for the next drawing or for one of the last two. The loops below only reach
        // targets up to predictFor - 1, so each target is in the table.
        settings.predictFor = r.t.drawCount + 1 - static_cast<int>(rng() % 3);
        settings.showPredictions = rng() % 2 == 0;
        settings.startMethod = static_cast<char>('A' + rng() % 3);

        // The run as the rules give it, writing its text with a cursor column of its own.
        std::string text;
        int column = 1;
        auto write = [&](const std::string& s) { text += s, column += static_cast<int>(s.size()); };
        auto endLine = [&] { text += "\r\n", column = 1; };
        // Element 0 is padding, so that ranks start at 1 as in RatingList.
        std::vector<ModelRating> ratings(1);
        std::vector<std::vector<HitEntry>> hitsOf(HitTable::kDrawings + 1);
        Model model{r.t, r.t.picksPerDraw, r.t.largestNumber, r.N};
        for (char family = settings.startMethod; family < 'J'; ++family) {
            bool stop = false;
            // The upper limit leaves at least one start: predicting 20, depth 18 has start 1 only,
            // with drawing 19 as its target.
            for (int d = 2; d <= settings.predictFor - 2 && !stop; ++d) {
                stop = d > 98;
                bool header = true;
                int score = 0;
                for (int s = 1; s <= settings.predictFor - 1 - d; ++s) {
                    model.Run(family, d, s);
                    stop = stop || model.stop;
                    // Hits has to run before the entries are printed below, as the report leaves
                    // out the repeats it zeroes.
                    const int hits = model.Hits(s, d);
                    if (hits < settings.minimumHits) continue;
                    if (header) {
                        endLine();
                        write(" Method #" + std::string(1, family) + std::to_string(d));
                        endLine();
                        header = false;
                    }
                    write("   Hit " + std::to_string(hits) + " on " + r.t.date(s + d));
                    endLine();
                    if (settings.showPredictions) {
                        write("    ");
                        bool first = true;
                        for (int i = 1; i <= 29; ++i) {
                            if (model.E(i) <= 0) continue;
                            if (!first) write(", ");
                            first = false;
                            // The comma is written before the column is checked, so a wrapped line
                            // ends in a comma and a blank. Two-digit numbers take four columns
                            // from column 5 on: the twelfth starts at 49 and fits, the thirteenth
                            // at 53 and wraps.
                            if (column > 50) {
                                endLine();
                                write("    ");
                            }
                            write(std::to_string(model.E(i)));
                        }
                        endLine();
                    }
                    auto& slots = hitsOf[static_cast<std::size_t>(s + d)];
                    // A drawing whose slots are full drops later hits from the table, but they
                    // still count in the score and appear in the text.
                    if (slots.size() < HitTable::kEntries)
                        slots.push_back(
                            HitEntry{family, static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(hits)});
                    score += 100;
                }
                // Three hits at depth 3, predicting 31, give 300 / 30 * 10 = 100. A depth without
                // hits rates 0 and is left out of the list.
                const double x = settings.predictFor - d / 3.0;
                const int rating = static_cast<int>(std::lrint(score / x * 10));
                if (rating > 0) ratings.push_back(ModelRating{family, d, rating});
            }
        }
        const int ratingCount = static_cast<int>(ratings.size()) - 1;
        // The sort reads elements before it checks its bounds, so an empty list must not reach it.
        if (ratingCount > 0) ExchangeSort(ratings, 1, ratingCount);

        MethodOutput output;
        auto hitTable = std::make_unique<HitTable>();
        RatingList list;
        ReportText report;
        AnalysisRun(r.t, settings, AnalysisTables{output, *hitTable, list}, report, AnalysisHooks{}).Run();

        SCOPED_TRACE("trial " + std::to_string(trial));
        EXPECT_EQ(report.text(), text);
        // The test must end here on a mismatch, because the loop below indexes both lists with
        // this count.
        ASSERT_EQ(list.ratingCount, ratingCount);
        for (int i = 1; i <= ratingCount; ++i) {
            const ModelRating& m = ratings[static_cast<std::size_t>(i)];
            const RatingEntry& got = list.entries[i];
            EXPECT_TRUE(got.letter == m.letter && got.depth == m.depth && got.rating == m.rating)
                << "rating " << i;
        }
        for (int d = 1; d <= HitTable::kDrawings; ++d) {
            const auto& slots = hitsOf[static_cast<std::size_t>(d)];
            for (int i = 1; i <= HitTable::kEntries; ++i) {
                const HitEntry& got = hitTable->drawings[d][i];
                const bool filled = i <= static_cast<int>(slots.size());
                // Slots beyond the expected hits are compared with an empty entry, so a stray
                // extra hit fails as well as a lacking one.
                const HitEntry want = filled ? slots[static_cast<std::size_t>(i - 1)] : HitEntry{};
                ASSERT_TRUE(got.letter == want.letter && got.depth == want.depth && got.hits == want.hits)
                    << "drawing " << d << " slot " << i;
            }
        }
    }
}

} // namespace
} // namespace qv
