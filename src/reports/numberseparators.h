#pragma once

#include <QChar>

namespace morvena::reports {

// Thousands and decimal marks of printed numbers; Turkish by default. One
// setting for text templates and designed layouts alike.
struct NumberSeparators {
    QChar thousands = QLatin1Char('.');
    QChar decimal = QLatin1Char(',');
};

}  // namespace morvena::reports
