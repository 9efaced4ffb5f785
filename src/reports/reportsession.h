#pragma once

#include "reports/rawprint.h"
#include "reports/rprcondition.h"
#include "reports/textengine.h"

#include <QDate>
#include <QTime>

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

// What the session hands to every text report: titles, the user, the
// report heading, station settings, and embedded queries that run through
// the same replacements and bound condition as the report itself.
TextReportContext textReportContext(TFSDM& sdm, const QString& templateName, const QString& title,
                                    const FilterCondition& condition, const QDate& today, const QTime& now);

// Title line 2: "Rapor Tasarim" / "Raporda Standart Unvan2" of "Database.Ini".
QString titleLine2(TFSDM& sdm);

RawPrintSettings rawPrintSettings(TFSDM& sdm);

}  // namespace morvena::reports
