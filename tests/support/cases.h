#pragma once
// Tables of cases: each case runs under a trace that names it, so a failure says which case of
// the table failed: its place in the table, and its name when it has one.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace qv::test {

// "case 2", or "case 2 (EscOnPicks)" for a case with a `name`.
template <class Case> std::string CaseLabel(const Case& c, std::size_t index) {
    std::string label = "case " + std::to_string(index);
    if constexpr (requires { std::string(c.name); }) {
        const std::string name(c.name);
        if (!name.empty()) label += " (" + name + ")";
    }
    return label;
}

// Runs `check` on every case of `cases` in order, each under its label.
template <class Cases, class Check> void ForEachCase(const Cases& cases, Check&& check) {
    std::size_t index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(CaseLabel(c, index++));
        check(c);
    }
}

} // namespace qv::test
