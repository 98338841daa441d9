/*
 * Marks the app's wheel as done and sets its line count to zero.
 */
#include "wheeling/wheel_generator.h"

#include "app/app.h"

namespace qv {

void GenerateWheel(App& app) {
    app.wheelDone = true;
    app.wheelLineCount = 0;
}

} // namespace qv
