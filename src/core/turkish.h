#pragma once

#include <QString>
#include <optional>

namespace morvena {

// Upper and lower case with Turkish rules (i/İ, ı/I), independent of locale.
QString turkishUpper(const QString& s);
QString turkishLower(const QString& s);

// A number as people type it here: "1.234,5" (Turkish) or "1234.5";
// blanks ignored. Nothing when it is not a number.
std::optional<double> parseTurkishNumber(QString text);

}  // namespace morvena
