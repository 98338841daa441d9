#pragma once
// A printer for a machine without one: every printout is added to the end of a file.
#include "platform/devices.h"

#include <string>
#include <string_view>
#include <utility>

namespace qv {

// Each job is appended to the file (created when missing) with exactly the bytes a print queue
// would get, so the file collects the printouts one after another. A file that cannot be opened
// or written is a printer fault (160), as a failed print queue is.
class FilePrinter : public Printer {
public:
    explicit FilePrinter(std::string path) : path_(std::move(path)) {}
    void printJob(std::string_view text) override;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace qv
