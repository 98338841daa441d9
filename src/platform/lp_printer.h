#pragma once
// The printer: the system print queue.
#include "platform/devices.h"

#include <chrono>
#include <string_view>

namespace qv {

// Printouts go to the system print queue through `lp`, one job each, the text on its standard
// input. An `lp` that is missing, fails, does not take the whole job or is not done within the
// time allowed is a printer fault (160); one that hangs is killed.
class LpPrinter : public Printer {
public:
    static constexpr std::chrono::milliseconds kTimeAllowed{30000};
    explicit LpPrinter(std::chrono::milliseconds timeAllowed = kTimeAllowed) : timeAllowed_(timeAllowed) {}
    void printJob(std::string_view text) override;

private:
    std::chrono::milliseconds timeAllowed_;
};

} // namespace qv
