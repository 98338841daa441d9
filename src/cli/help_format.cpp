#include "cli/help_format.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace qv {

namespace {

constexpr std::size_t kNameColumn = 26;

// The words of `text` filled into lines of at most `room` characters.
std::vector<std::string> Fill(std::string_view text, std::size_t room) {
    std::vector<std::string> lines{""};
    std::istringstream words{std::string(text)};
    std::string word;
    while (words >> word) {
        std::string& line = lines.back();
        if (!line.empty() && line.size() + 1 + word.size() > room) {
            lines.push_back(word);
        } else {
            line += (line.empty() ? "" : " ") + word;
        }
    }
    return lines;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Where the second column of a line starts: after the first run of two blanks or more that
// follows some text; npos when there is none.
std::size_t SecondColumn(std::string_view line) {
    const std::size_t text = line.find_first_not_of(' ');
    if (text == std::string_view::npos) return std::string_view::npos;
    const std::size_t gap = line.find("  ", text);
    if (gap == std::string_view::npos) return std::string_view::npos;
    return line.find_first_not_of(' ', gap);
}

std::string WrapLine(std::string_view line, std::size_t width) {
    if (line.size() <= width) return std::string(line);
    std::size_t indent = line.find_first_not_of(' ');
    std::size_t column = SecondColumn(line);
    std::string head(line.substr(0, column == std::string_view::npos ? indent : column));
    std::string_view rest = line.substr(head.size());
    if (column != std::string_view::npos && column > width / 2) {
        // A second column too far right to wrap beside: it goes under its line, indented.
        const std::string_view first = line.substr(0, line.find_last_not_of(' ', column - 1) + 1);
        return WrapLine(first, width) + "\n" +
               WrapLine(std::string(indent + 4, ' ') + std::string(rest), width);
    }
    if (column == std::string_view::npos) {
        // No second column: text at the margin wraps under its start, an indented line (an
        // example) further in, so its continuation is not read as a line of its own.
        head = std::string(indent, ' ');
        rest = line.substr(indent);
        column = indent + (indent > 0 ? 4 : 0);
    }
    std::string out = head;
    bool first = true;
    for (const std::string& piece : Fill(rest, width - column)) {
        if (!first) out += "\n" + std::string(column, ' ');
        out += piece;
        first = false;
    }
    return out;
}

// A line of running text: it starts at the margin, sets no column apart and heads no list.
bool IsProse(std::string_view line) {
    return !line.empty() && line.front() != ' ' && line.find("  ") == std::string_view::npos &&
           line.back() != ':';
}

// Runs of prose lines joined into one line each, so they wrap as paragraphs.
std::string JoinParagraphs(std::string_view text) {
    std::string out;
    bool joining = false;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        const bool prose = IsProse(line);
        if (at > 0) out += joining && prose ? ' ' : '\n';
        out += line;
        joining = prose;
        if (end == text.size()) break;
        at = end + 1;
    }
    return out;
}

} // namespace

std::string WrapLines(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        out += WrapLine(text.substr(at, end - at), width);
        if (end == text.size()) break;
        out += '\n';
        at = end + 1;
    }
    return out;
}

std::string HelpEntry(const std::string& name, std::string_view description, std::size_t column,
                      std::size_t width) {
    std::string out = name;
    if (description.empty()) return out + "\n";
    if (out.size() + 1 > column) {
        out += "\n";
        out += std::string(column, ' ');
    } else {
        out += std::string(column - out.size(), ' ');
    }
    bool first = true;
    for (const std::string& line : Fill(description, width - column)) {
        if (!first) out += "\n" + std::string(column, ' ');
        out += line;
        first = false;
    }
    return out + "\n";
}

std::string NearestWord(std::string_view typed, const std::vector<std::string>& candidates) {
    std::string best;
    std::size_t bestDistance = 3;
    for (const std::string& c : candidates) {
        const std::size_t d = EditDistance(typed, c);
        if (d < bestDistance && 2 * d < typed.size()) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

HelpFormatter::HelpFormatter() { column_width(kNameColumn); }

std::string HelpFormatter::make_option_name(const CLI::Option* opt, bool positional) const {
    // A flag's default value is written into its name ("--optimise{}"): not for the reader.
    std::string name = CLI::Formatter::make_option_name(opt, positional);
    for (std::size_t open = name.find('{'); open != std::string::npos; open = name.find('{', open)) {
        const std::size_t close = name.find('}', open);
        if (close == std::string::npos) break;
        name.erase(open, close - open + 1);
    }
    return name;
}

std::string HelpFormatter::make_option(const CLI::Option* opt, bool positional) const {
    return HelpEntry("  " + make_option_name(opt, positional) + make_option_opts(opt), make_option_desc(opt),
                     kNameColumn);
}

std::string HelpFormatter::make_option_opts(const CLI::Option* opt) const {
    if (opt->get_type_size() == 0) return {};
    std::string out;
    const std::string type = opt->get_type_name();
    if (type.starts_with("["))
        out = type; // written as the option takes it: --optimise[=SECONDS]
    else if (!type.empty())
        out = " " + type;
    if (opt->get_expected_max() == CLI::detail::expected_max_vector_size) out += " ...";
    return out;
}

std::string HelpFormatter::make_subcommand(const CLI::App* sub) const {
    return HelpEntry("  " + sub->get_name(), sub->get_description(), kNameColumn);
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
    return WrapLines(JoinParagraphs(CLI::Formatter::make_description(app)));
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
    return WrapLines(JoinParagraphs(CLI::Formatter::make_footer(app)));
}

} // namespace qv
