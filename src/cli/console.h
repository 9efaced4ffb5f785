#pragma once

#include <QString>

namespace morvena::cli {

// Exit statuses: done; refused or rows failed; the command line is wrong.
constexpr int kOk = 0, kRowsFailed = 1, kRefused = 1, kUsage = 2;

// Lines of the tool's own output (UTF-8) and messages.
void writeOut(const QString& line);
void writeErr(const QString& line);
void writeUsage();

}  // namespace morvena::cli
