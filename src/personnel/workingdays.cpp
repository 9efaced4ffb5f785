/*
 * Keeps the working-day months of a card in VIZITEGUN, reads them back, and builds the sick-leave
 * and exit-certificate print requests. `rebuildWorkingDays` refreshes the payroll months.
 * `sickLeaveWindow` picks the newest months up to 120 days, and `threeYearDays` sums recent years.
 * The two print builders combine the card dataset with that window, which `windowDataset` turns
 * into the "CalismaGunleri" table.
 */
#include "personnel/workingdays.h"

#include "core/database.h"
#include "personnel/cardprints.h"

namespace morvena {

namespace {

// The day total at which `sickLeaveWindow` stops adding months.
constexpr int kWindowDays = 120;

// Every row gets the same `extra` values appended, so `extraColumns` must match `extra` in length
// and order.
PrintDataset windowDataset(const std::vector<WorkingDay>& window, const QVariant& sicilId, const QVariantList& extra = {},
                           const QStringList& extraColumns = {})
{
    std::vector<QVariantList> rows;
    for (const WorkingDay& d : window)
        rows.push_back(QVariantList{sicilId, d.year, d.month, d.days, d.earnings} + extra);
    return {QStringLiteral("CalismaGunleri"),
            ResultSet(QStringList{QStringLiteral("SICILID"), QStringLiteral("YIL"), QStringLiteral("AY"), QStringLiteral("GUN"),
                                  QStringLiteral("KAZANC")}
                          + extraColumns,
                      std::move(rows))};
}

}  // namespace

void rebuildWorkingDays(Database& db, const QVariant& sicilId)
{
    Transaction tx(db);
    // Only the months that have a payroll for this card are deleted. Hand-entered months with no
    // payroll survive the rebuild.
    db.exec(QStringLiteral("DELETE FROM VIZITEGUN WHERE SICILID = ? AND EXISTS (SELECT 1 FROM PBORDRO B "
                           "WHERE B.SICILID = VIZITEGUN.SICILID AND B.YIL = VIZITEGUN.YIL AND B.AY = VIZITEGUN.AY)"),
            {sicilId});
    // Every payroll month is inserted again, with SSKESASGUN as days and SSKMATRAH as earnings.
    // The join with PSICIL inserts nothing unless the card row exists.
    db.exec(QStringLiteral("INSERT INTO VIZITEGUN (SICILID, YIL, AY, GUN, KAZANC) "
                           "SELECT B.SICILID, B.YIL, B.AY, B.SSKESASGUN, B.SSKMATRAH FROM PSICIL S, PBORDRO B "
                           "WHERE S.SICILID = B.SICILID AND S.SICILID = ?"),
            {sicilId});
    // The commit comes only after both statements have run.
    tx.commit();
}

std::vector<WorkingDay> sickLeaveWindow(Database& db, const QVariant& sicilId)
{
    const ResultSet r = db.query(QStringLiteral("SELECT YIL, AY, GUN, KAZANC FROM VIZITEGUN WHERE SICILID = ? AND GUN <> 0 "
                                                "ORDER BY YIL DESC, AY DESC"),
                                 {sicilId});
    std::vector<WorkingDay> window;
    int sum = 0;
    // The sum is checked before each month is added, so the month that crosses 120 is included.
    // For example, 30, 26, 31 and 25 days make 112, so the next month of 20 is added (132) and the
    // loop stops at five months.
    for (int i = 0; i < r.rowCount() && sum < kWindowDays; ++i) {
        window.push_back({r.value(i, 0).toInt(), r.value(i, 1).toInt(), r.value(i, 2).toInt(), r.value(i, 3).toDouble()});
        sum += window.back().days;
    }
    return window;
}

int threeYearDays(Database& db, const QVariant& sicilId, int activeYear)
{
    // For active year N, this counts every month from year N−2 onward, including any month entered
    // for a year after N.
    return db.scalar(QStringLiteral("SELECT COALESCE(SUM(GUN), 0) FROM VIZITEGUN WHERE SICILID = ? AND YIL >= ?"),
                     {sicilId, activeYear - 2})
        .toInt();
}

PrintRequest sickLeavePrint(Database& db, const QVariant& sicilId, SickLeavePaper paper)
{
    // Indexed by the enum's value: Employee is 0, Parents is 1 and SpouseAndChildren is 2.
    static const char* const layouts[] = {"Vizite.FRF", "ViziteY1.FRF", "ViziteY2.FRF"};
    PrintRequest request;
    request.layout = QString::fromLatin1(layouts[int(paper)]);
    request.datasets << cardDataset(db, sicilId) << windowDataset(sickLeaveWindow(db, sicilId), sicilId);
    return request;
}

std::optional<double> netWageOnCard(Database& db, const QVariant& sicilId)
{
    const ResultSet r = db.query(QStringLiteral("SELECT UCRETTIPI, UCRET FROM PSICIL WHERE SICILID = ?"), {sicilId});
    // The result is empty when the card is missing or its wage type, after trimming and
    // upper-casing, is not "NET". A value such as " net " still counts as net.
    if (r.isEmpty() || r.value(0, 0).toString().trimmed().toUpper() != u"NET")
        return std::nullopt;
    return r.value(0, 1).toDouble();
}

std::optional<PrintRequest> exitCertificatePrint(Database& db, const QVariant& sicilId, int activeYear, const QString& netWage)
{
    const PrintDataset card = cardDataset(db, sicilId);
    // The result is empty for a missing card and for a card whose ISTENAYRILIS is null.
    if (card.rows.isEmpty() || card.rows.value(0, QStringLiteral("ISTENAYRILIS")).isNull())
        return std::nullopt;
    PrintRequest request;
    request.layout = QStringLiteral("HRPIAB.FRF");
    // TGUN and NETUCRET hold the same two values on every window row.
    request.datasets << card
                     << windowDataset(sickLeaveWindow(db, sicilId), sicilId, {threeYearDays(db, sicilId, activeYear), netWage},
                                      {QStringLiteral("TGUN"), QStringLiteral("NETUCRET")});
    return request;
}

}  // namespace morvena
