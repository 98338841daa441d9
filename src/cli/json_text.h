#pragma once
// A command's JSON document as the text it prints. JSON carries UTF-8 text only, and the texts
// from outside (file names, dates and other texts of the files) may hold any bytes: each byte
// that is not part of a UTF-8 character is written as U+FFFD, the replacement character, so the
// document is valid JSON whatever the input.
#include <nlohmann/json.hpp>
#include <string>

namespace qv {

// `doc` dumped (indented by `indent` blanks; -1 on one line) and ended by a line end.
template <class Json> std::string JsonText(const Json& doc, int indent = -1) {
    return doc.dump(indent, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace qv
