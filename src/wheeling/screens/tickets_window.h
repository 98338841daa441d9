#pragma once

namespace qv {

struct App;

// The wheeled-tickets window beside the wheeling menu. Its preview shows wheel.lot from
// ticketsWindow.top once a wheel exists, and what the window is for before; the active form pages
// wheel.lot 17 lines at a time and prints it on CTRL+P.
void ShowTicketsWindow(App& app);
void BrowseTickets(App& app);

} // namespace qv
