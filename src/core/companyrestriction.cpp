/*
 * Limits a user to the companies named in the FIRMA column of their [USER] row. Both the SQL
 * condition and the single-company check read that column anew at each call and parse it through
 * parseCompanyList. An empty FIRMA means no limit.
 */
#include "core/companyrestriction.h"

#include "core/tfsdm.h"

#include <QStringList>

namespace morvena {

namespace {

QString userCompanies(TFSDM& sdm)
{
    return sdm.SqlLookup(QStringLiteral("SELECT FIRMA FROM [USER] WHERE KODU = ?"), {sdm.session().CurrentUserCode})
        .trimmed();
}

}  // namespace

QList<int> parseCompanyList(const QString& list)
{
    QList<int> ids;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        // Parts that are not numbers are skipped and repeats are kept once: ",1, x,3,1," gives 1
        // and 3.
        if (ok && !ids.contains(id))
            ids << id;
    }
    return ids;
}

QString companyRestrictionCondition(TFSDM& sdm, const QString& column)
{
    const QString list = userCompanies(sdm);
    if (list.isEmpty())
        return {};
    const QList<int> ids = parseCompanyList(list);
    // Text that names no valid number admits nothing, rather than everything.
    if (ids.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList numbers;
    for (int id : ids)
        numbers << QString::number(id);
    return column + QStringLiteral(" IN (") + numbers.join(u',') + u')';
}

bool companyAllowed(TFSDM& sdm, int companyId)
{
    const QString list = userCompanies(sdm);
    return list.isEmpty() || parseCompanyList(list).contains(companyId);
}

}  // namespace morvena
