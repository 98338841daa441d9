#pragma once
// The game a history holds: a digit game or a lotto, a separate pool packed as the last number,
// the rows that do not fit the game, and the changes of the game's shape over the years (another
// count of numbers, another range), of which only the current game is taken.
#include "results/import_state.h"

namespace qv {

// Decides digit game or lotto, leaves out a plain separate pool, refuses the rows that are no
// drawing of the game. False (with the report's error) when nothing is left or a choice is needed.
bool ChooseGame(ImportState& state);

// Refuses a lone row of another count or far out of range, and finds where the current game
// began: the rows before it are left out with one note when every drawing to keep is of the
// current game, else the import is refused with the option that takes only the new game.
bool TakeCurrentGame(ImportState& state);

} // namespace qv
