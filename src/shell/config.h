#pragma once
// quorvane.cfg: one 20-character record remembering the working file and five settings.
#include "prediction/config_record.h"

#include <string>
#include <string_view>

namespace qv {

struct App;
class Files;

// True when the name is not empty and names a readable file of the current directory.
bool FileExists(Files& files, std::string_view name);

void ReadConfig(App& app);
void WriteConfig(App& app);

// The record for the current values, and the reading of one record into the settings.
std::string ConfigRecord(const App& app);
void ApplyConfigRecord(App& app, std::string_view record);

} // namespace qv
