/*
 * Holds the checks behind the personnel definition screens. Two of them refuse company or position
 * deletes while personnel cards point at the row. One builds a position's yearly budget as an SQL
 * expression, and one validates a standing cost definition against its working mode.
 */
#include "personnel/definitions.h"

#include "core/database.h"

#include <QStringList>

namespace morvena {

std::optional<QString> companyDeleteRefusal(Database& db, const QVariant& companyId)
{
    // Any card whose FIRMA matches counts, whatever its state.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM PSICIL WHERE FIRMA = ?"), {companyId}).toInt() > 0)
        return QStringLiteral("Bu Firmaya Bağlı Siciller Var Silemezsiniz !");
    return std::nullopt;
}

std::optional<QString> positionDeleteRefusal(Database& db, const QVariant& positionId)
{
    const int cards = db.scalar(QStringLiteral("SELECT COUNT(*) FROM PSICIL WHERE UNVANID = ?"), {positionId}).toInt();
    if (cards > 0)
        return QStringLiteral("Bu Kodda Tanımlı Siciller Var ; Silinemez ! Adet : ") + QString::number(cards);
    return std::nullopt;
}

QString positionBudgetExpression()
{
    QStringList terms;
    for (int m = 1; m <= 12; ++m) {
        // The month is padded to two digits: 3 gives "03" and the term "COALESCE(P03, 0) *
        // COALESCE(M03, 0)". The twelve terms are joined with " + ".
        const QString mm = QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
        terms << QStringLiteral("COALESCE(P%1, 0) * COALESCE(M%1, 0)").arg(mm);
    }
    return terms.join(QStringLiteral(" + "));
}

QString checkCostDefinition(const CostDefinition& d)
{
    // The mode is compared case-sensitively after trimming. A mode outside the three names, such
    // as "borc", passes every check.
    const QString mode = d.workingMode.trimmed();
    if (mode.isEmpty())
        return QStringLiteral("Çalışma Şeklini Giriniz...");
    if (mode == QLatin1String("Borc") && (d.currencyCredit != 0 || d.credit != 0))
        return QStringLiteral("Çalışma Şekli Borç İken Alacak Girilemez..");
    if (mode == QLatin1String("Alacak") && (d.currencyDebit != 0 || d.debit != 0))
        return QStringLiteral("Çalışma Şekli Alacak İken Borç Girilemez..");
    // Here only the local debit and credit must both be nonzero; the currency amounts are not
    // checked.
    if (mode == QLatin1String("BorcAlacak") && (d.credit == 0 || d.debit == 0))
        return QStringLiteral("Çalışma Şekli BorçAlacak İken Borç ve Alacak Boş Geçilemez..");
    return {};
}

}  // namespace morvena
