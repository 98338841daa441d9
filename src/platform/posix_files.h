#pragma once
#include "platform/devices.h"

namespace qv {

// The files of the process's current directory.
class PosixFiles : public Files {
public:
    bool exists(std::string_view name) override;
    std::string resolve(std::string_view name) override;
    std::string readAll(std::string_view name) override;
    void readChunks(std::string_view name, const std::function<bool(std::string_view)>& chunk) override;
    void writeAll(std::string_view name, std::string_view data) override;
    void append(std::string_view name, std::string_view data) override;
    void remove(std::string_view name) override;
    std::vector<std::string> list() override;
};

} // namespace qv
