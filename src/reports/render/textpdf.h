#pragma once

#include "reports/render/layoutpass.h"
#include "reports/textpages.h"

namespace morvena::reports {

// Text report pages as the graphics print puts them on paper: one line
// under another in a fixed-pitch font, bold where the pagination says.
struct TextPrintLook {
    QString fontFamily = QStringLiteral("Courier New");  // a fixed-pitch face stands in when missing
    double fontSize = 9;
    Orientation orientation = Orientation::Portrait;
    double marginMm = 10;
};

PageModel textPageModel(const QList<TextPage>& pages, const TextPrintLook& look);

}  // namespace morvena::reports
