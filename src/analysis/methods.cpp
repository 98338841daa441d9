#include "analysis/methods.h"

namespace qv {

bool RunMethod(const DrawTable&, int, const MethodId&, int, MethodOutput& output) {
    output.Clear();
    return false;
}

} // namespace qv
