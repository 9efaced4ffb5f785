#pragma once

#include "cli/options.h"

namespace morvena {
class TFSDM;
}

namespace morvena::cli {

// severance --employee ID --exit DATE --wage W [--year YYYY] [--notice-extra X]
// [--severance-extra X] [--deduct-days N] [--ceiling] [--group-entry]
int runSeveranceCommand(TFSDM& sdm, const Options& o);

}  // namespace morvena::cli
