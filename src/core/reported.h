#pragma once

#include <functional>

namespace morvena {

class TFSDM;

// Runs a piece of the user's work: what it refuses (UserError) is shown,
// a SilentAbort ends it quietly. True when it ran through.
bool RunReported(TFSDM& sdm, const std::function<void()>& work);

}  // namespace morvena
