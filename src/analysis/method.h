#pragma once
// A prediction method (family letter and depth) and the numbers of the latest method run.
#include "platform/one_based.h"

#include <cstdint>
#include <string>

namespace qv {

struct MethodId {
    char letter = 0; // 'A'..'I' name a family; 0 is no method; other letters yield nothing
    int depth = 0;   // 0..99
    bool operator==(const MethodId&) const = default;
};

// "A12": the letter, then the depth without leading blanks.
inline std::string MethodName(const MethodId& m) {
    std::string name(1, m.letter);
    name += std::to_string(m.depth);
    return name;
}

struct MethodOutput {
    static constexpr int kEntries = 40;
    OneBased<std::int16_t, kEntries> entries; // entry 1 is the first choice; 0 or less is no number
    void Clear() { entries.Fill(0); }
};

} // namespace qv
