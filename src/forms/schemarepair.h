#pragma once

namespace morvena {

class TDDSet;

// Called when a dataset fails to open for a missing table or column: makes
// the table (its key column only) when it does not exist, adds every
// declared field it lacks with the engine's type for the field's kind, and
// opens the dataset again; a failure of that open reaches the caller.
void RepairDatasetSchema(TDDSet& ds);

}  // namespace morvena
