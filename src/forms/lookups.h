#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace morvena {

class TFSDM;

// The code lists screens offer in drop-downs, written once. Companies come
// under the session user's company restriction.
enum class Lookup {
    None,
    Companies,
    Departments,
    Branches,
    Positions,
    PayrollTypes,
    WorkTimes,
    Services,
    CostKinds,
    WorkPlaces,
    DocumentTypes,   // declaration document types
    Laws,            // declaration laws
    ExitCodes,       // declaration exit codes
    ExitReasonsIskur,
    ExitReasonsEk2,
    Occupations,
};

struct LookupQuery {
    QString sql;  // first column the value, second the text shown
    QVariantList params;
};

LookupQuery lookupQuery(TFSDM& sdm, Lookup which);
// The (value, text) pairs of a list; a failed read is shown and gives none.
QList<QPair<QVariant, QString>> lookupItems(TFSDM& sdm, Lookup which);
// The same of any query: the first column the value, the second (or the
// first again) the text.
QList<QPair<QVariant, QString>> queryItems(TFSDM& sdm, const LookupQuery& query);

}  // namespace morvena
