#pragma once
// The help of the program and of each command, within 80 columns: option names in one column,
// their descriptions wrapped beside it, and none of the option parser's own notation (its marks
// for optional values, its lists of exclusions).
#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

namespace qv {

constexpr std::size_t kHelpWidth = 80;

class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter();
    std::string make_option(const CLI::Option* opt, bool positional) const override;
    std::string make_option_name(const CLI::Option* opt, bool positional) const override;
    std::string make_option_opts(const CLI::Option* opt) const override;
    std::string make_subcommand(const CLI::App* sub) const override;
    std::string make_description(const CLI::App* app) const override;
    std::string make_footer(const CLI::App* app) const override;
};

// `text` with each line longer than `width` broken at blanks. A continuation keeps the line's
// indentation, or, for a line that sets a second column apart with two blanks or more (an
// example and what it does), starts under that column.
std::string WrapLines(std::string_view text, std::size_t width = kHelpWidth);

// A name in a column of `column` characters and its description wrapped beside it; a name too
// long for the column stands on a line of its own.
std::string HelpEntry(const std::string& name, std::string_view description, std::size_t column,
                      std::size_t width = kHelpWidth);

// The word of `candidates` nearest `typed` in edits, if it is near enough to be a slip (at most
// two edits, and fewer than half the typed letters); empty when none is.
std::string NearestWord(std::string_view typed, const std::vector<std::string>& candidates);

} // namespace qv
