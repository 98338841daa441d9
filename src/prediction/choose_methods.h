#pragma once
#include "analysis/method.h"

#include <string>

namespace qv {

struct App;

// The chosen-methods window beside the analysis menu: the preview, and the form that edits the
// number of best methods and the ten typed methods.
void DrawChooseMethods(App& app, int highlighted);
void ShowChooseMethodsPreview(App& app);
void RunChooseMethods(App& app);

// A typed method text read the way the method rows read it: "000", a text shorter than two
// characters or one that starts below "A" is no method (letter 0).
MethodId MethodFromText(const std::string& text);

} // namespace qv
