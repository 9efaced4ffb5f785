#pragma once

#include "cli/options.h"
#include "core/resultset.h"

#include <QByteArray>

namespace morvena {
class TFSDM;
class Prompter;
}  // namespace morvena

namespace morvena::cli {

// payroll report LAYOUT --company N --year Y --month M [--department D]
// [--employee ID] [--group G] [--payroll-type T]... [--all-companies]
// [--active-only] [--per-department] --out DIR
//
// Writes each dataset as DIR/LAYOUT_<slot>.csv and the printed layout as
// DIR/LAYOUT.pdf; nothing when it fails. 0 done, 1 refused or failed,
// 2 usage. Messages go to the prompter.
int runPayrollReport(TFSDM& sdm, const Options& o, Prompter& p);

// One CSV line (RFC 4180 quoting, CR LF ending).
QByteArray csvLine(const QStringList& fields);

}  // namespace morvena::cli
