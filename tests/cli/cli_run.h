#pragma once
// Runs the command line on argument lists in a scratch directory, keeping what it printed.
#include "cli/cli_main.h"

#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {

// A report's CR LF line ends turned into LF, as the commands print it without --crlf.
inline std::string LfLines(const std::string& crlf) {
    std::string lf;
    lf.reserve(crlf.size());
    for (std::size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) lf += crlf[i];
    return lf;
}

struct CliRun : ::testing::Test {
    ScratchDir scratch;
    std::filesystem::path dir = scratch.path();
    std::string out, err;
    // Whether a run started the full-screen program, and the exit code its stand-in gives.
    bool fullScreenStarted = false;
    int fullScreenExit = 99;

    std::string At(const std::string& name) const { return scratch.at(name); }
    // Writes a file of the scratch directory; returns its full name.
    std::string Write(const std::string& name, const std::string& text) const {
        scratch.write(name, text);
        return At(name);
    }
    std::string Read(const std::string& name) const { return scratch.read(name); }
    // Names of the files in the scratch directory.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
        return names;
    }

    int Run(const std::vector<std::string>& args, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream o, e;
        const int code = RunCommandLine(args, CommandIo{in, o, e}, [this] {
            fullScreenStarted = true;
            return fullScreenExit;
        });
        out = o.str();
        err = e.str();
        return code;
    }
};

} // namespace qv::test
