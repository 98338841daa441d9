#pragma once
// A command's JSON document as the text it prints. JSON carries UTF-8 text only: a date of a
// working file in another encoding cannot be written, and the command ends with a CommandFailure
// that says so instead of an exception from the JSON library.
#include "cli/commands.h"

#include <nlohmann/json.hpp>
#include <string>

namespace qv {

// `doc` dumped (indented by `indent` blanks; -1 on one line) and ended by a line end.
template <class Json> std::string JsonText(const Json& doc, int indent = -1) {
    try {
        return doc.dump(indent) + "\n";
    } catch (const nlohmann::json::type_error&) {
        throw CommandFailure("--json: the output holds text that is not UTF-8 (a date of the file?), which "
                             "JSON cannot carry; convert the file to UTF-8 or leave out --json");
    }
}

} // namespace qv
