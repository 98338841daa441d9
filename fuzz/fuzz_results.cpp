// Reads arbitrary bytes as a results file: nothing may crash, read or write outside the table, or
// leave a value the screens cannot hold; a file that loads must read back the same after a rewrite
// and after an append.
#include "results/results_format.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Aborting makes a broken rule a crash, which the fuzzer reports together with its input.
void Check(bool ok) {
    if (!ok) std::abort();
}

// Holds for loaded and rejected tables alike, so it runs before the outcome is looked at.
void CheckTable(const qv::DrawTable& t) {
    Check(t.drawCount >= 0 && t.drawCount <= qv::DrawTable::kMaxDrawings);
    Check(t.picksPerDraw >= 0 && t.picksPerDraw <= qv::DrawTable::kPicks);
    Check(t.largestNumber >= 0 && t.largestNumber <= 99);
    // Visits unused slots and picks as well: with 3 drawings of 6 picks, number(6, 3) must be 1 to
    // 99, while number(7, 3) and number(1, 4) must be 0.
    for (int s = 1; s <= qv::DrawTable::kSlots; ++s) {
        Check(t.date(s).size() <= qv::DrawTable::kDateLength);
        for (int p = 1; p <= qv::DrawTable::kPicks; ++p) {
            const int n = t.number(p, s);
            if (s <= t.drawCount && p <= t.picksPerDraw)
                Check(n >= 1 && n <= 99);
            else
                Check(n == 0 && !t.readAsZero(p, s));
        }
    }
    if (t.drawCount > 0 || t.picksPerDraw > 0) Check(t.date(t.drawCount + 1) == "NextTime");
}

// The counts are compared first, so the loops stay within the used part of both tables.
bool SameDrawings(const qv::DrawTable& a, const qv::DrawTable& b) {
    if (a.drawCount != b.drawCount || a.picksPerDraw != b.picksPerDraw) return false;
    for (int s = 1; s <= a.drawCount; ++s) {
        if (a.date(s) != b.date(s)) return false;
        for (int p = 1; p <= a.picksPerDraw; ++p)
            if (a.number(p, s) != b.number(p, s) || a.readAsZero(p, s) != b.readAsZero(p, s)) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Both tables keep their contents between inputs, so values a parse fails to clear show up in
    // the checks.
    static qv::DrawTable table, back;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const qv::LoadOutcome outcome = qv::ParseResultsText(text, table);
    CheckTable(table);
    if (outcome != qv::LoadOutcome::Loaded) {
        // A rejected file must leave no drawings and not even the "NextTime" label in slot 1.
        Check(table.drawCount == 0 && table.date(1).empty());
        return 0;
    }
    Check(qv::ParseResultsText(qv::RewriteText(table), back) == qv::LoadOutcome::Loaded);
    Check(SameDrawings(table, back));
    if (table.drawCount >= 1) {
        // Appends the last drawing a second time: 5 drawings must become 6, the sixth dated like
        // the fifth. The plan's text either follows the old bytes or replaces them all.
        const qv::AppendPlan plan = qv::PlanAppend(text, qv::AppendLine(table, table.drawCount));
        const std::string result = plan.atEnd ? std::string(text) + plan.text : plan.text;
        const qv::LoadOutcome again = qv::ParseResultsText(result, back);
        // The appended text may be refused; only one that loads is checked.
        if (again == qv::LoadOutcome::Loaded) {
            Check(back.drawCount == table.drawCount + 1);
            Check(back.date(back.drawCount) == table.date(table.drawCount));
        }
    }
    return 0;
}
