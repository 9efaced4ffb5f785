// An employee's notice and severance row: read from the card, stored at once.
#include "core/database.h"
#include "core/fieldkind.h"
#include "core/sqlerror.h"
#include "payroll/severance.h"

#include <QDateTime>

namespace morvena::payroll {

namespace {

// Goes through valueFromDb as a date-time and keeps the date part; a null value gives an invalid
// QDate.
QDate dateOf(const QVariant& v)
{
    const QVariant d = valueFromDb(v, FieldKind::DateTime);
    return d.isNull() ? QDate() : d.toDateTime().date();
}

// An invalid date binds as a null of QDate type rather than as an untyped null.
QVariant nullableDate(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

}  // namespace

// The gross of the row with the highest YIL, then AY, rounded to two decimals by the database; no
// row or a null gross gives nullopt.
std::optional<double> latestGross(Database& db, int sicilId)
{
    const ResultSet r = db.query(QStringLiteral("SELECT ROUND(AYLIKBRUT, 2) FROM PBORDRO WHERE SICILID = ? "
                                                "ORDER BY YIL DESC, AY DESC LIMIT 1"),
                                 {sicilId});
    if (r.isEmpty() || r.value(0, 0).isNull())
        return std::nullopt;
    return r.value(0, 0).toDouble();
}

void ensureSeveranceKey(Database& db)
{
    // A table that already has a primary key is left as it is.
    if (!db.tableInfo(QStringLiteral("IHBARKIDEM")).primaryKey().isEmpty())
        return;
    try {
        // Only SqlError is swallowed, e.g. when duplicate SICILID rows make the unique index
        // impossible; the table then stays without the key.
        db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS UX_IHBARKIDEM_SICILID ON IHBARKIDEM (SICILID)"));
    } catch (const SqlError&) {
        // Rows stored twice by an older version: the save below still keeps one.
    }
}

// Every check runs before anything is written and the first failing one throws, in this order:
// card, entry date, card exit date, wage, exit date; computeSeverance may still throw when there
// is no service.
SeveranceResult calculateSeverance(Database& db, const SeveranceRequest& req, const SeveranceSettings& s)
{
    const ResultSet card = db.query(QStringLiteral("SELECT PSICIL.ADI, PSICIL.SOYADI, PSICIL.GOREVI, PSICIL.ISEGIRIS, "
                                                   "PSICIL.GRUBAGIRIS, PSICIL.ISTENAYRILIS, PDEPARTMAN.DEPADI FROM PSICIL "
                                                   "LEFT JOIN PDEPARTMAN ON PDEPARTMAN.DEPKODU = PSICIL.DEPT WHERE PSICIL.SICILID = ?"),
                                    {req.sicilId});
    if (card.isEmpty())
        throw UserError(QString::number(req.sicilId) + QStringLiteral(" Nolu Sicil Kartı Bulunamamıştır"));
    const QDate entry = dateOf(card.value(0, QStringLiteral("ISEGIRIS")));
    const QDate groupEntry = dateOf(card.value(0, QStringLiteral("GRUBAGIRIS")));
    const QDate cardExit = dateOf(card.value(0, QStringLiteral("ISTENAYRILIS")));
    if (req.groupEntry && !groupEntry.isValid())
        throw UserError(QStringLiteral("Bünyeye Giriş Tarihi olmadan İhbar ve Kıdem Hesabı Yapılamaz.."));
    if (!req.groupEntry && !entry.isValid())
        throw UserError(QStringLiteral("İşe Giriş Tarihi olmadan İhbar ve Kıdem Hesabı Yapılamaz.."));
    if (s.useCardExitDate && !cardExit.isValid())
        throw UserError(QStringLiteral("İşten Ayrılmayan Personelin İhbar ve Kıdem Hesabı Yapılamaz.."));
    if (!req.wage)
        throw UserError(QStringLiteral("Hesaplamada Kullanilacak Brüt Ücreti Giriniz..."));
    // With useCardExitDate the typed date is ignored.
    const QDate exit = s.useCardExitDate ? cardExit : req.typedExit;
    if (!exit.isValid())
        throw UserError(QStringLiteral("Hesaplamada Kullanılacak Çıkış Tarihini Giriniz..."));

    SeveranceInput in;
    in.start = req.groupEntry ? groupEntry : entry;
    in.exit = exit;
    in.wage = *req.wage;
    in.noticeExtra = req.noticeExtra;
    in.severanceExtra = req.severanceExtra;
    in.deductDays = req.deductDays;
    in.useCeiling = req.useCeiling;
    // The year's base after its latest payroll.
    in.taxBase = db.scalar(QStringLiteral("SELECT COALESCE(KUMDEVIR, 0) + COALESCE(GVMATRAH1, 0) + COALESCE(GVMATRAH2, 0) "
                                          "FROM PBORDRO WHERE SICILID = ? AND YIL = ? ORDER BY AY DESC LIMIT 1"),
                           {req.sicilId, req.baseYear})
                     .toDouble();
    const SeveranceResult r = computeSeverance(in, s);

    // columns and values pair by position, 21 each, so a new column needs its value at the same
    // place. ISTENCIKIS keeps the card's exit date while HESAPTARIHI gets the exit actually used.
    const QStringList columns{
        QStringLiteral("ADI"), QStringLiteral("SOYADI"), QStringLiteral("DEPARTMAN"), QStringLiteral("GOREV"),
        QStringLiteral("ISEGIRIS"), QStringLiteral("GRUBAGIRIS"), QStringLiteral("ISTENCIKIS"), QStringLiteral("IHBARGUN"),
        QStringLiteral("DUSGUN"), QStringLiteral("IHBAREK"), QStringLiteral("KIDEMGUN"), QStringLiteral("KIDEMEK"),
        QStringLiteral("BRUTIHBAR"), QStringLiteral("IHBARGELIR"), QStringLiteral("IHBARDAMGA"), QStringLiteral("NETIHBAR"),
        QStringLiteral("BRUTKIDEM"), QStringLiteral("KIDEMDAMGA"), QStringLiteral("NETKIDEM"), QStringLiteral("HESAPLANDI"),
        QStringLiteral("HESAPTARIHI")};
    QVariantList values{card.value(0, QStringLiteral("ADI")), card.value(0, QStringLiteral("SOYADI")),
                        card.value(0, QStringLiteral("DEPADI")), card.value(0, QStringLiteral("GOREVI")), nullableDate(entry),
                        nullableDate(groupEntry), nullableDate(cardExit), r.noticeDays, req.deductDays, req.noticeExtra,
                        r.serviceDays, req.severanceExtra, r.brutIhbar, r.ihbarGelir, r.ihbarDamga, r.netIhbar, r.brutKidem,
                        r.kidemDamga, r.netKidem, 1, nullableDate(exit)};
    // sets feeds the UPDATE and marks the INSERT, one entry per column.
    QStringList sets, marks;
    for (const QString& c : columns) {
        sets << c + QStringLiteral(" = ?");
        marks << QStringLiteral("?");
    }
    Transaction tx(db);
    // Update first; when no row has this SICILID, insert one. The key goes last in the update's
    // values and first in the insert's.
    if (db.exec(QStringLiteral("UPDATE IHBARKIDEM SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE SICILID = ?"),
                QVariantList(values) << req.sicilId)
        == 0)
        db.exec(QStringLiteral("INSERT INTO IHBARKIDEM (SICILID, ") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?, ")
                    + marks.join(QStringLiteral(", ")) + u')',
                QVariantList{req.sicilId} + values);
    // Committed only after the update or insert, so both steps belong to one transaction.
    tx.commit();
    return r;
}

}  // namespace morvena::payroll
