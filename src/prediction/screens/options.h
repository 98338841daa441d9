#pragma once
// The options window: the settings the analysis and the predictions run with.

namespace qv {

struct App;

// The options window beside the analysis menu: the preview, and the form that changes the six
// analysis settings.
void DrawOptions(App& app, int highlighted);
void ShowOptionsPreview(App& app);
void RunOptions(App& app);

} // namespace qv
