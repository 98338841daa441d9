#pragma once
// The checks of the commands' numeric options, worded in plain numbers: "--rounds: 0 is not in 1
// to 1000000000", and the seed read as text so that no value wraps round.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

namespace qv {

// A whole number from `least` to `most`; the value at fault is echoed cut to a readable length.
CLI::Validator WholeRange(long long least, long long most);

// --seed S, a whole number from 0 to 18446744073709551615 into `seed`: a sign, or a value
// beyond 64 bits, is refused instead of wrapping round to another seed.
CLI::Option* AddSeedOption(CLI::App& cmd, std::uint64_t& seed, const std::string& description);

} // namespace qv
