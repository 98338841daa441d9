#include "results/results_file.h"

namespace qv {

void LoadResultsFile(App&) {}

} // namespace qv
