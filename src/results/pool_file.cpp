/*
 * Derives, from a finished main import, the options for a second import that reads only the
 * separate pool, then cuts that import's text down to the main game's dates. The pool is found
 * either as the last number of a field or through header names that pass IsPoolName. Dates are
 * matched as plain text, so both working files must write them alike.
 */
#include "results/pool_file.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace qv {

namespace {

// Normalised names (lower case, letters only) of a separate pool's columns, a number after them
// allowed ("Lucky Star 2" -> "luckystar").
constexpr std::array kPoolNames{
    "bonus",     "bonusball",     "bonusnumber", "megaball",    "powerball",     "pb",    "mb",
    "luckystar", "luckystars",    "star",        "stars",       "euronumber",    "euro",  "euronumbers",
    "luckyball", "thunderball",   "cashball",    "extra",       "supplementary", "supp",  "additional",
    "special",   "specialnumber", "starball",    "luckynumber", "numerochance",  "chance"};

// Dropping blanks and punctuation lets "Mega Ball" and "mega-ball" both become "megaball", the
// form kPoolNames holds.
std::string Letters(std::string_view s) {
    std::string out;
    for (const char c : s)
        if (std::isalpha(static_cast<unsigned char>(c))) out += LowerChar(c);
    return out;
}

// A name of letters, then nothing but blanks and digits.
bool IsPoolName(std::string_view name) {
    const std::string_view t = Trim(name);
    const std::size_t digits = t.find_first_of("0123456789");
    if (digits != std::string_view::npos &&
        t.substr(digits).find_first_not_of("0123456789 ") != std::string_view::npos)
        return false;
    // With no digit the substr takes the whole name. A name of digits alone leaves no letters and
    // matches nothing.
    const std::string letters = Letters(t.substr(0, digits));
    return std::any_of(kPoolNames.begin(), kPoolNames.end(), [&](const char* n) { return letters == n; });
}

// Each view keeps its line feed, so lines can be joined again as they are. The views point into
// `text`, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end == std::string_view::npos ? text.size() : end + 1));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The date a working-file line starts with.
std::string_view DateOf(std::string_view line) { return Trim(line.substr(0, line.find(' '))); }

} // namespace

std::vector<std::string> PoolColumns(std::span<const std::string> names) {
    std::vector<std::string> pool;
    for (const std::string& name : names)
        if (IsPoolName(name)) pool.push_back(std::string(Trim(name)));
    return pool;
}

std::optional<ImportOptions> PoolImportOptions(const ImportOptions& options, const ImportReport& main) {
    ImportOptions pool = options;
    // The pool starts from no earlier file, so the main file's old text must not be merged into
    // it.
    pool.update = false;
    pool.existing.clear();
    pool.last = 200; // every drawing the main file may hold; the main file's dates pick them
    pool.wholeHistory = false;
    // This case comes first: the header names are not looked at when it holds.
    if (main.poolLeftOut) {
        pool.lastNumber = ImportOptions::LastNumber::Only;
        return pool;
    }
    // Builds a comma-separated list, such as "Lucky Star 1,Lucky Star 2".
    std::string columns;
    for (const std::string& name : PoolColumns(main.columnNames))
        columns += (columns.empty() ? "" : ",") + name;
    if (columns.empty()) return std::nullopt;
    pool.numbers = columns;
    pool.lastNumber = ImportOptions::LastNumber::Keep;
    return pool;
}

std::string PoolOnMainDates(std::string_view poolText, std::string_view mainText, int& missing) {
    std::map<std::string_view, std::string_view> byDate;
    // emplace keeps the first line of a date and ignores later ones.
    for (std::string_view line : Lines(poolText))
        if (!DateOf(line).empty()) byDate.emplace(DateOf(line), line);
    std::string out;
    missing = 0;
    for (std::string_view line : Lines(mainText)) {
        if (DateOf(line).empty()) continue;
        const auto it = byDate.find(DateOf(line));
        if (it == byDate.end())
            ++missing;
        else
            out += it->second;
    }
    return out;
}

} // namespace qv
