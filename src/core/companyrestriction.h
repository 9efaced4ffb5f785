#pragma once

#include <QList>
#include <QString>

namespace morvena {

class TFSDM;

// Company numbers of a user's FIRMA list (",1,3," holds 1 and 3). Blanks are
// tolerated, anything that is not a number is ignored.
QList<int> parseCompanyList(const QString& list);

// The condition for the company dataset's eFilter that admits only the
// session user's companies: empty when the user may see every company, one
// that admits nothing when the list names no valid number. FIRMA is read at
// each call, so a change applies at the next open.
// `column` names the company number of the rows (FIRMA on personnel cards).
QString companyRestrictionCondition(TFSDM& sdm, const QString& column = QStringLiteral("FIRMAID"));

bool companyAllowed(TFSDM& sdm, int companyId);

}  // namespace morvena
