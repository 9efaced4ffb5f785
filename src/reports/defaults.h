#pragma once

#include <QStringList>

namespace morvena {
class InstallDir;
}

namespace morvena::reports {

// The report definitions and layouts the program ships ("Rpr/", "FR3/",
// "FRF/"), copied into the installation folder when missing; a file the
// user already has is never replaced. Returns the files copied.
QStringList installDefaultReports(const InstallDir& home);

// The shipped files by folder-relative name ("Rpr/HRFL.RPR", ...).
QStringList shippedReportFiles();

}  // namespace morvena::reports
