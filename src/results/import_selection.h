#pragma once
// Which drawings of a history go into the working file: the rows put in date order (a row whose
// date breaks the order of its neighbours keeps its place), repeated rows counted once, the
// drawings since a date, the drawings after an updated working file's last one, the latest 200.
#include "results/import_state.h"

namespace qv {

// Puts the rows oldest first and counts identical rows once.
void PutInOrder(ImportState& state);

// Leaves out the rows before --since; `order` reads a date such as 02/03/2026.
bool ApplySince(ImportState& state, DateOrder order);

// The working file's text (and the report's figures) from the rows, merged with the file to
// update when updating.
bool WriteWorkingFile(ImportState& state);

} // namespace qv
