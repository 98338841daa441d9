#pragma once
// The printer: the system print queue.
#include "platform/devices.h"

#include <string_view>

namespace qv {

// Printouts go to the system print queue through `lp`, one job each, the text on its standard
// input. An `lp` that is missing, fails or does not take the whole job is a printer fault (160).
class LpPrinter : public Printer {
public:
    void printJob(std::string_view text) override;
};

} // namespace qv
