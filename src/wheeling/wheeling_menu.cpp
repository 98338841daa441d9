#include "wheeling/wheeling_menu.h"

namespace qv {

void RunWheelingMenu(App&) {}

} // namespace qv
