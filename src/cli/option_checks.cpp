#include "cli/option_checks.h"

#include "platform/echo_text.h"
#include "platform/text.h"

#include <limits>

namespace qv {

namespace {

// Why `text` is refused: a whole number outside the range (however many digits it has), or no
// whole number at all.
std::string Refusal(const std::string& text, const std::string& least, const std::string& most) {
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    const bool whole =
        text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
    return EchoValue(text) + (whole ? " is not in " + least + " to " + most : " is not a whole number");
}

} // namespace

CLI::Validator WholeRange(long long least, long long most) {
    return CLI::Validator(
        [least, most](std::string& text) -> std::string {
            long long value = 0;
            if (ParseWhole(text, value) && value >= least && value <= most) return {};
            return Refusal(text, std::to_string(least), std::to_string(most));
        },
        "");
}

CLI::Option* AddSeedOption(CLI::App& cmd, std::uint64_t& seed, const std::string& description) {
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    auto check = [](std::string& text) -> std::string {
        std::uint64_t value = 0;
        if (ParseWhole(text, value)) return {};
        return Refusal(text, "0", std::to_string(kMost));
    };
    return cmd
        .add_option_function<std::string>(
            "--seed",
            [&seed](const std::string& text) {
                // The check has passed: the text is a whole number that fits.
                ParseWhole(text, seed);
            },
            description)
        ->check(CLI::Validator(check, ""));
}

} // namespace qv
