#include "wheeling/ticket_file.h"

#include "analysis/ticket_hits.h"
#include "platform/echo_text.h"
#include "wheeling/wheel_search.h"
#include "wheeling/wheeling_texts.h"

#include <charconv>

namespace qv {

namespace {

constexpr int kLargestTicketNumber = 99;
static_assert(kMostTicketNumbers == kMaxWheelNumbers);

std::string_view Trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

// A whole number of digits only; false for anything else (empty, sign, other characters).
bool ReadWhole(std::string_view s, int& value) {
    if (s.empty() || s.size() > 9 || s[0] < '0' || s[0] > '9') return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc{} && end == s.data() + s.size();
}

// A wheel of a kind names its condition and keys after the guarantee: ", guarantee 4 if 5, keys 7 11".
constexpr std::string_view kConditionIs = " if ";
constexpr std::string_view kKeysAre = ", keys ";

// Takes `word` from the front of `s`, if it is there.
bool Take(std::string_view& s, std::string_view word) {
    if (!s.starts_with(word)) return false;
    s.remove_prefix(word.size());
    return true;
}

// Takes the digits at the front of `s` as a number.
bool TakeNumber(std::string_view& s, int& value) {
    std::size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    if (!ReadWhole(s.substr(0, n), value)) return false;
    s.remove_prefix(n);
    return true;
}

// The numbers of `rest`, separated by blanks, tabs, commas or semicolons; an error text when one
// is no number.
std::string ReadNumbers(std::string_view rest, std::vector<int>& ticket) {
    std::size_t at = 0;
    while (at < rest.size()) {
        if (IsSeparator(rest[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        const std::string_view word = rest.substr(at, end - at);
        int v = 0;
        if (!ReadWhole(word, v) || v > kLargestTicketNumber)
            return std::string(1, '"').append(EchoValue(word)).append("\" is not a number of 0 to 99");
        // Checked as the numbers come, so a huge line is refused without being read whole.
        if (ticket.size() == kMostTicketNumbers)
            return "more than " + std::to_string(kMostTicketNumbers) +
                   " numbers on the ticket (a wheel has at most " + std::to_string(kMostTicketNumbers) + ")";
        ticket.push_back(v);
        at = end;
    }
    return {};
}

// The numbers of one ticket line, after an optional "K:", and its pool numbers after a "+"; an
// error text when it is none.
std::string ReadTicketLine(std::string_view line, std::vector<int>& ticket, std::vector<int>& pool) {
    ticket.clear();
    pool.clear();
    std::string_view rest = Trim(line);
    const std::size_t colon = rest.find(':');
    if (colon != std::string_view::npos) {
        int label = 0;
        if (!ReadWhole(Trim(rest.substr(0, colon)), label))
            return std::string(1, '"')
                .append(EchoValue(rest.substr(0, colon + 1)))
                .append("\" is no ticket number");
        rest.remove_prefix(colon + 1);
    }
    const std::size_t plus = rest.find('+');
    if (plus != std::string_view::npos) {
        if (std::string error = ReadNumbers(rest.substr(plus + 1), pool); !error.empty()) return error;
        if (pool.empty()) return "no pool numbers after the +";
        rest = rest.substr(0, plus);
    }
    if (std::string error = ReadNumbers(rest, ticket); !error.empty()) return error;
    if (ticket.empty()) return "no numbers on the ticket";
    return {};
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    // A Ctrl-Z ends the text, as for the program's other files.
    if (const std::size_t eof = text.find('\x1a'); eof != std::string_view::npos) text = text.substr(0, eof);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

class Reader {
public:
    explicit Reader(std::string_view text) : lines_(Lines(text)) {}

    TicketFile Read() {
        std::size_t first = 0;
        for (std::size_t i = 0; i < lines_.size() && !file_.heading; ++i)
            if ((file_.heading = ReadWheelHeading(lines_[i]))) first = i + 1;
        if (file_.heading)
            ReadWheel(first);
        else
            ReadList();
        if (file_.error.empty() && file_.tickets.empty()) file_.error = "no tickets";
        return file_;
    }

private:
    // The ticket block of a report: empty lines after the heading, then ticket lines up to the
    // first empty line (or the store's refusal, or the end of an interrupted report).
    void ReadWheel(std::size_t i) {
        while (i < lines_.size() && Trim(lines_[i]).empty()) ++i;
        for (; i < lines_.size(); ++i) {
            const std::string_view line = Trim(lines_[i]);
            if (line.empty()) return;
            if (line == text::kTicketStoreFull) {
                file_.incomplete = true;
                return;
            }
            if (!Add(i, line)) return;
        }
    }

    void ReadList() {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string_view line = Trim(lines_[i]);
            if (line.empty() || line.starts_with('#')) continue;
            if (!Add(i, line)) return;
        }
    }

    bool Add(std::size_t index, std::string_view line) {
        std::vector<int> ticket, pool;
        const std::string error = ReadTicketLine(line, ticket, pool);
        const int number = static_cast<int>(index) + 1;
        if (!error.empty()) {
            file_.errorLine = number;
            file_.error = error;
            return false;
        }
        file_.tickets.push_back(std::move(ticket));
        file_.pools.push_back(std::move(pool));
        file_.lines.push_back(number);
        return true;
    }

    std::vector<std::string_view> lines_;
    TicketFile file_;
};

} // namespace

std::optional<WheelHeadingValues> ReadWheelHeading(std::string_view line) {
    std::string_view s = Trim(line);
    WheelHeadingValues v;
    if (!Take(s, Trim(text::kWheelHeading)) || !Take(s, " ") || !TakeNumber(s, v.numbers) ||
        !Take(s, text::kNumbersToPick) || !TakeNumber(s, v.picks) || !Take(s, text::kGuaranteeIs) ||
        !TakeNumber(s, v.guarantee))
        return std::nullopt;
    if (Take(s, kConditionIs) && !TakeNumber(s, v.condition)) return std::nullopt;
    if (Take(s, kKeysAre))
        for (int key = 0; TakeNumber(s, key);) {
            v.keys.push_back(key);
            if (!Take(s, " ")) break;
        }
    if (!s.empty()) return std::nullopt;
    return v;
}

std::string WheelHeading(int n, int p, int g, int condition, std::span<const int> keys) {
    std::string heading = WheelHeading(n, p, g);
    if (condition > 0 && condition != p) heading += std::string(kConditionIs) + std::to_string(condition);
    if (!keys.empty()) heading += kKeysAre;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) heading += ' ';
        heading += std::to_string(keys[i]);
    }
    return heading;
}

TicketFile ReadTicketFile(std::string_view text) { return Reader(text).Read(); }

std::string TwiceOnTicket(int number) { return "number " + std::to_string(number) + " twice on one ticket"; }

std::optional<TicketLineFault> RepeatedNumberFault(const TicketFile& file) {
    for (std::size_t t = 0; t < file.tickets.size(); ++t)
        if (const std::optional<int> twice = RepeatedNumber(file.tickets[t]))
            return TicketLineFault{file.lines[t], TwiceOnTicket(*twice)};
    return std::nullopt;
}

bool DigitGameTickets(const TicketFile& file, std::span<const int> drawn) {
    // A wheel report wheels distinct numbers of a lotto, whatever they are (1 to 10 too).
    if (file.heading) return false;
    std::vector<int> numbers(drawn.begin(), drawn.end());
    for (const std::vector<int>& ticket : file.tickets)
        numbers.insert(numbers.end(), ticket.begin(), ticket.end());
    return DigitGameNumbers(numbers);
}

} // namespace qv
