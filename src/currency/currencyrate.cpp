/*
 * Currency rates come from DOVIZISL, one row per day and code with four rate columns. The column
 * is taken from the caller's request or from the configured standard type, then forced into
 * KUR1..KUR4 before it is spliced into the query. CurrencyRate wraps the lookup and falls back to
 * 1.
 */
#include "currency/currencyrate.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"

namespace morvena {

namespace {

// One of the four rate columns; anything else reads "KUR3".
QString knownRateColumn(const QString& name)
{
    static const QStringList known{QStringLiteral("KUR1"), QStringLiteral("KUR2"), QStringLiteral("KUR3"), QStringLiteral("KUR4")};
    const QString c = name.trimmed().toUpper();
    return known.contains(c) ? c : QStringLiteral("KUR3");
}

}  // namespace

QString rateColumn(TFSDM& sdm, const QString& requested)
{
    const QString c = requested.trimmed().toUpper();
    // "kur2" gives "KUR2", "KUR9" and "" give "KUR3"; a word without the prefix, such as "ALIS",
    // reads the configured type, which is itself forced into the four names.
    if (c.isEmpty() || c.startsWith(QLatin1String("KUR")))
        return knownRateColumn(c);
    return knownRateColumn(sdm.ReadConfig(QStringLiteral("Sistem"), QStringLiteral("Standart Kur Tipi"), QStringLiteral("KUR3")));
}

std::optional<double> findCurrencyRate(Database& db, const QString& code, const QString& column, const QDate& date)
{
    // The column name goes into the statement, so only the four fixed names pass.
    const QVariant v = db.scalar(
        QStringLiteral("SELECT %1 AS SONUC FROM DOVIZISL WHERE TARIH = ? AND KODU = ?").arg(knownRateColumn(column)), {date, code});
    // A stored 0 counts as missing, so CurrencyRate answers 1 rather than zeroing amounts
    // multiplied by it.
    if (v.isNull() || v.toDouble() == 0)
        return std::nullopt;
    return v.toDouble();
}

double CurrencyRate(TFSDM& sdm, const QString& code, const QString& column, const QDate& date)
{
    if (code.trimmed().isEmpty())
        return 1;
    try {
        return findCurrencyRate(sdm.DB(), code.trimmed(), rateColumn(sdm, column), date).value_or(1.0);
    } catch (const UserError& e) {
        sdm.ReportError(e.message());
        return 1;
    }
}

void installCurrencyHooks(TFSDM& sdm)
{
    sdm.hooks().currencyRate = [](TFSDM& m, const QString& code, const QDate& date) {
        // The hook passes no column, so rateColumn yields KUR3.
        return CurrencyRate(m, code, QString(), date);
    };
}

}  // namespace morvena
