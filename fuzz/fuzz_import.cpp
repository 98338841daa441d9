// Reads arbitrary bytes as a downloaded history: nothing may crash or hang, and every import that
// succeeds must give a working file the program's own loader reads, with the drawings it reports.
// The first byte picks options, so the column, order and update paths are reached too.
#include "results/history_import.h"
#include "results/results_format.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

qv::ImportOptions OptionsFrom(std::uint8_t bits) {
    qv::ImportOptions o;
    if (bits & 1) o.dateOrder = qv::DateOrder::DayFirst;
    if (bits & 2) o.lastNumber = qv::ImportOptions::LastNumber::Drop;
    if (bits & 4) o.last = 1 + bits % 7;
    if (bits & 8) o.since = "2020-01-01";
    if (bits & 16) o.numbers = "2-4";
    if (bits & 32) o.dateColumn = "1";
    if (bits & 64) {
        o.update = true;
        o.existing = "1/4/20 1 2 3\r\n";
    }
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const qv::ImportOptions options = OptionsFrom(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const qv::ImportReport r = qv::ImportHistory(text, options);
    if (r.status != qv::ImportStatus::Done) {
        Check(r.text.empty() && !r.error.empty());
        return 0;
    }
    qv::DrawTable table;
    Check(qv::ParseResultsText(r.text, table) == qv::LoadOutcome::Loaded);
    Check(table.drawCount == r.drawingsKept && table.drawCount >= 1 && table.drawCount <= options.last);
    Check(table.picksPerDraw == r.picks && table.largestNumber == r.largest);
    Check(qv::RewriteText(table) == r.text);
    Check(table.date(1) == r.firstDate && table.date(table.drawCount) == r.lastDate);
    return 0;
}
