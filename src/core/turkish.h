#pragma once

#include <QString>

namespace morvena {

// Upper and lower case with Turkish rules (i/İ, ı/I), independent of locale.
QString turkishUpper(const QString& s);
QString turkishLower(const QString& s);

}  // namespace morvena
