/*
 * Turns a table's date labels into ISO dates once, on construction, then answers lookups by slot
 * from that list; the UTC year is the reference for two-digit years.
 */
#include "cli/json_dates.h"

#include <ctime>
#include <string_view>

namespace qv {

int ThisYear() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    return parts.tm_year + 1900;
}

DrawingIsoDates::DrawingIsoDates(const DrawTable& draws) {
    std::vector<std::string_view> labels;
    for (int s = 1; s <= draws.drawCount; ++s) labels.push_back(draws.date(s));
    for (const auto& date : WorkingFileCalendar(labels, ThisYear()))
        iso_.push_back(date ? IsoDate(*date) : std::string());
}

// The static empty string gives slots out of range a reference that stays valid.
const std::string& DrawingIsoDates::of(int slot) const {
    static const std::string none;
    return slot >= 1 && slot <= static_cast<int>(iso_.size()) ? iso_[static_cast<std::size_t>(slot - 1)]
                                                              : none;
}

} // namespace qv
