/*
 * Sums the cost ledger by period, department name and operation kind in SQL. It then pivots the
 * result so that each period and department pair is one row, with a debit and credit cell for
 * every kind, and turns that into an export table. Kinds come out sorted by name, and rows by
 * period text and then department.
 */
#include "personnel/costs.h"

#include "core/database.h"

#include <QMap>

namespace morvena {

QString costPeriodExpression(const QString& dateColumn)
{
    // For example, year 2023 and month 7 give 2023 * 100 + 7 = 202307, so a one-digit month still
    // takes two digits.
    return QStringLiteral("CAST(YEAR(%1) * 100 + MONTH(%1) AS VARCHAR(6))").arg(dateColumn);
}

CostPivot costPivot(Database& db)
{
    // The GROUP BY repeats the select's expressions exactly. Null departments and kinds become ''
    // and group together. The left join keeps employees without a department, and the inner join
    // drops ledger rows with no employee.
    const ResultSet r = db.query(QStringLiteral("SELECT ") + costPeriodExpression(QStringLiteral("PM.TARIH"))
                                 + QStringLiteral(" AS DONEMT, COALESCE(PD.DEPADI, '') AS DEPADI, COALESCE(PM.ISLEM, '') AS ISLEM, "
                                                  "SUM(COALESCE(PM.BORC, 0)) AS BORC, SUM(COALESCE(PM.ALACAK, 0)) AS ALACAK "
                                                  "FROM PMALIYET PM JOIN PSICIL PS ON PS.SICILID = PM.SICILID "
                                                  "LEFT JOIN PDEPARTMAN PD ON PD.DEPKODU = PS.DEPT "
                                                  "GROUP BY ")
                                 + costPeriodExpression(QStringLiteral("PM.TARIH"))
                                 + QStringLiteral(", COALESCE(PD.DEPADI, ''), COALESCE(PM.ISLEM, '')"));
    CostPivot pivot;
    // The first pass collects the distinct kinds in a QMap, which sorts them. The second pass
    // numbers them in that order, so a kind's cell index is its sorted position.
    QMap<QString, int> kindAt;
    for (int i = 0; i < r.rowCount(); ++i)
        kindAt.insert(r.value(i, 2).toString(), 0);
    for (auto it = kindAt.begin(); it != kindAt.end(); ++it) {
        it.value() = int(pivot.kinds.size());
        pivot.kinds << it.key();
    }
    QMap<QPair<QString, QString>, CostPivot::Row> rows;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QPair<QString, QString> key{r.value(i, 0).toString(), r.value(i, 1).toString()};
        // operator[] creates the row the first time a pair appears. An empty cells list marks it
        // as new, and it is sized to every kind so kinds it lacks stay at zero. Later groups of
        // the same pair add into the same row.
        CostPivot::Row& row = rows[key];
        if (row.cells.isEmpty()) {
            row.period = key.first;
            row.department = key.second;
            row.cells.resize(pivot.kinds.size());
        }
        CostPivot::Cell& cell = row.cells[kindAt.value(r.value(i, 2).toString())];
        cell.debit += r.value(i, 3).toDouble();
        cell.credit += r.value(i, 4).toDouble();
    }
    pivot.rows = rows.values();
    return pivot;
}

ExportTable CostPivot::table() const
{
    ExportTable t;
    t.title = QStringLiteral("Personel Maliyetleri");
    t.headers << QStringLiteral("Dönem") << QStringLiteral("Departman");
    // Headers come in pairs per kind, in the same order as each row's debit and credit cells
    // below.
    for (const QString& k : kinds)
        t.headers << k + QStringLiteral(" Borç") << k + QStringLiteral(" Alacak");
    for (const Row& row : rows) {
        QVariantList cells{row.period, row.department};
        for (const Cell& c : row.cells)
            cells << c.debit << c.credit;
        t.rows.push_back(cells);
    }
    return t;
}

}  // namespace morvena
