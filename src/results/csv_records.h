#pragma once
// Delimited text as published by lottery sites: comma, semicolon or tab separated, fields quoted
// the usual way (a quote inside a quoted field is doubled, a quoted field may span lines), an
// optional UTF-8 byte-order mark, lines ended by CR LF, LF or CR.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct CsvRecord {
    int line = 0; // the line of the text the record starts on, counted from 1
    std::vector<std::string> fields;
};

// The separator the text uses: the one of comma, semicolon and tab found most often outside
// quotes on its first non-blank line; a comma when the line has none of them.
char DetectSeparator(std::string_view text);

// Every record of the text, blank lines left out. A byte-order mark at the start is skipped.
// Blanks around a field are kept; an unterminated quote runs to the end of the text.
std::vector<CsvRecord> ReadCsvRecords(std::string_view text, char separator);

// The text without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view text);

} // namespace qv
