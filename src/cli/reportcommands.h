#pragma once

#include "cli/options.h"

namespace morvena {
class TFSDM;
class ConsolePrompter;
}  // namespace morvena

namespace morvena::cli {

// report NAME [--type T] [--filter FIELD=FIRST..LAST]... [--company N --year Y
// --month M] [--out FILE] [--printer P]
int runReportCommand(TFSDM& sdm, const Options& o, ConsolePrompter& prompter);
// layout NAME --master SQL [--detail SQL] [--slot N=SQL]... --out F.pdf
int runLayoutCommand(TFSDM& sdm, const Options& o, ConsolePrompter& prompter);

}  // namespace morvena::cli
