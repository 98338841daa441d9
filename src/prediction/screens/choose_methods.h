#pragma once
// The chosen-methods window: which methods the predictions are made from.

namespace qv {

struct App;

// The chosen-methods window beside the analysis menu: the preview, and the form that edits the
// number of best methods and the ten typed methods.
void DrawChooseMethods(App& app, int highlighted);
void ShowChooseMethodsPreview(App& app);
void RunChooseMethods(App& app);

} // namespace qv
