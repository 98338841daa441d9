#include "prediction/analysis_menu.h"

namespace qv {

void RunAnalysisMenu(App&) {}

} // namespace qv
