#include "results/file_menu.h"

namespace qv {

void RunFileMenu(App&) {}

} // namespace qv
