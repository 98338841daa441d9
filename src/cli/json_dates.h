#pragma once
// The ISO dates the JSON documents give beside a working file's own date labels, the two-digit
// years read against the current year.
#include "results/draw_dates.h"
#include "results/draw_table.h"

#include <string>
#include <vector>

namespace qv {

// The year of today's date, by the system clock.
int ThisYear();

class DrawingIsoDates {
public:
    explicit DrawingIsoDates(const DrawTable& draws);
    // "2025-11-19", or empty when the slot's label is no date.
    const std::string& of(int slot) const;

private:
    std::vector<std::string> iso_; // slot s at s - 1
};

} // namespace qv
