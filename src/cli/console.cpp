/*
 * Writes the command-line tool's text: result lines go to standard output, and messages and usage
 * go to standard error. Each line is converted to UTF-8 and ends with one newline.
 */
#include "cli/console.h"

#include <cstdio>

namespace morvena::cli {

namespace {

// The multi-line help text that writeUsage prints; it already contains its own newlines.
const char* const kUsageText =
    "usage: morvena-cli [--home DIR] [--db FILE | --pg CONNINFO] [--user CODE] COMMAND\n"
    "commands:\n"
    "  init                         create the database when missing and bring it to the current layout\n"
    "  reference                    fill the empty code tables with their fixed rows\n"
    "  payroll prepare --company N --year Y --month M [--parameter ID]\n"
    "  payroll calc --company N --year Y --month M [--diff]\n"
    "  payroll report LAYOUT --company N --year Y --month M [--department D] [--employee ID] [--group G]\n"
    "            [--payroll-type T]... [--all-companies] [--active-only] [--per-department] --out DIR\n"
    "  severance --employee ID --exit DATE --wage W [--year YYYY] [--notice-extra X] [--severance-extra X]\n"
    "            [--deduct-days N] [--ceiling] [--group-entry]\n"
    "  report NAME [--type T] [--filter FIELD=FIRST..LAST]... [--company N --year Y --month M] [--out FILE] [--printer P]\n"
    "  layout NAME --master SQL [--detail SQL] [--slot N=SQL]... --out F.pdf\n";

}  // namespace

// The newline is added here, so callers pass lines without one.
void writeOut(const QString& line) { std::printf("%s\n", line.toUtf8().constData()); }
void writeErr(const QString& line) { std::fprintf(stderr, "%s\n", line.toUtf8().constData()); }
// fputs adds no newline, which matches the text's own line ends.
void writeUsage() { std::fputs(kUsageText, stderr); }

}  // namespace morvena::cli
