/*
 * Maps each Lookup value to a fixed SELECT of a code and its display text, and reads it into
 * (value, text) pairs for drop-downs. lookupQuery only builds the SQL, queryItems runs it on the
 * session database, and lookupItems chains the two. Only the company list depends on the session,
 * through its company restriction. Every other query is constant and takes no parameters.
 */
#include "forms/lookups.h"

#include "core/companyrestriction.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"

namespace morvena {

LookupQuery lookupQuery(TFSDM& sdm, Lookup which)
{
    switch (which) {
    case Lookup::Companies: {
        // The restriction is a ready WHERE fragment for PFIRMA. When it is empty, every company is
        // listed.
        const QString restriction = companyRestrictionCondition(sdm);
        // COALESCE keeps companies without a UNVAN in the list, because SQL concatenation with
        // NULL yields NULL text.
        return {QStringLiteral("SELECT FIRMAID, KISAADI || ' ' || COALESCE(UNVAN, '') FROM PFIRMA")
                    + (restriction.isEmpty() ? QString() : QStringLiteral(" WHERE ") + restriction) + QStringLiteral(" ORDER BY FIRMAID"),
                {}};
    }
    case Lookup::Departments:
        return {QStringLiteral("SELECT DEPKODU, DEPADI FROM PDEPARTMAN ORDER BY DEPKODU"), {}};
    case Lookup::Branches:
        return {QStringLiteral("SELECT SUBEID, ADI FROM PSUBE ORDER BY SUBEID"), {}};
    case Lookup::Positions:
        return {QStringLiteral("SELECT UNVANID, UNVANADI FROM PUNVAN ORDER BY UNVANADI"), {}};
    case Lookup::PayrollTypes:
        return {QStringLiteral("SELECT BORDROTIPI FROM BORDROTIPI ORDER BY BORDROTIPI"), {}};
    case Lookup::WorkTimes:
        return {QStringLiteral("SELECT CZAMANI FROM CZAMANI ORDER BY CZAMANI"), {}};
    case Lookup::Services:
        return {QStringLiteral("SELECT SERVISKODU, ADI FROM PSERVIS ORDER BY SERVISKODU"), {}};
    case Lookup::CostKinds:
        // The operation text serves as both value and shown text. Rows are ordered by TURID, not
        // alphabetically.
        return {QStringLiteral("SELECT ISLEM, ISLEM FROM PMALIYETTUR ORDER BY TURID"), {}};
    case Lookup::WorkPlaces:
        return {QStringLiteral("SELECT YERID, ADI FROM PYER ORDER BY YERID"), {}};
    case Lookup::DocumentTypes:
        return {QStringLiteral("SELECT BTURU, BTURU || ' ' || COALESCE(ACIKLAMA, '') FROM EBBELGETURU ORDER BY BTURU"), {}};
    case Lookup::Laws:
        return {QStringLiteral("SELECT KANUN, KANUN || ' ' || COALESCE(ACIKLAMA, '') FROM EBKANUN ORDER BY KANUN"), {}};
    case Lookup::ExitCodes:
        return {QStringLiteral("SELECT ICNKODU, ICNKODU || ' ' || COALESCE(ACIKLAMA, '') FROM EBICN ORDER BY ICNKODU"), {}};
    case Lookup::ExitReasonsIskur:
        return {QStringLiteral("SELECT ISKURKODU, ACIKLAMA FROM ISKURICN ORDER BY ISKURKODU"), {}};
    case Lookup::ExitReasonsEk2:
        return {QStringLiteral("SELECT EK2KODU, EK2KODU || ' ' || COALESCE(ACIKLAMA, '') FROM EK2ICN ORDER BY EK2KODU"), {}};
    case Lookup::Occupations:
        return {QStringLiteral("SELECT ISKURKODU, ISKURKODU || ' ' || COALESCE(ACIKLAMA, '') FROM ISKURMESLEK ORDER BY ISKURKODU"), {}};
    case Lookup::None:
        break;
    }
    // Lookup::None gives an empty query. queryItems turns that into an empty list without touching
    // the database.
    return {};
}

QList<QPair<QVariant, QString>> lookupItems(TFSDM& sdm, Lookup which) { return queryItems(sdm, lookupQuery(sdm, which)); }

QList<QPair<QVariant, QString>> queryItems(TFSDM& sdm, const LookupQuery& q)
{
    QList<QPair<QVariant, QString>> items;
    if (q.sql.isEmpty())
        return items;
    try {
        // The read happens before anything is appended, so a failing query leaves the list empty.
        const ResultSet r = sdm.DB().query(q.sql, q.params);
        for (int i = 0; i < r.rowCount(); ++i)
            items.append({r.value(i, 0), r.columnCount() > 1 ? r.value(i, 1).toString() : r.value(i, 0).toString()});
    } catch (const UserError& e) {
        // Only UserError is caught here and shown. Other exceptions leave the function.
        sdm.ShowError(e.message());
    }
    return items;
}

}  // namespace morvena
