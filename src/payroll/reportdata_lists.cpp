// The withholding, salary, labour-office, allowance and timesheet reports.
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "db/schema.h"
#include "payroll/reportdata.h"
#include "payroll/reportdata_p.h"

#include <QRegularExpression>

namespace morvena::payroll {

using namespace detail;

// Lists the QMUHTASAR rows of every company in the selection, ordered by company, then year, month
// and SNO; the month, year and department of the selection play no part.
PrintRequest withholdingReport(TFSDM& sdm, const ReportSelection& s)
{
    PrintRequest r;
    r.layout = QStringLiteral("Muhtasar");
    addDataset(sdm.DB(), r,
               SqlText(QStringLiteral("SELECT * FROM QMUHTASAR WHERE ")) << inList(QStringLiteral("FIRMAID"), s.companies)
                                                                          << QStringLiteral(" ORDER BY FIRMAID, YIL, AY, SNO"));
    return r;
}

PrintRequest salaryReport(TFSDM& sdm, const ReportSelection& s, int kind)
{
    Database& db = sdm.DB();
    // Salary rows of the selected year and month for the selected companies; the group condition
    // is added only when a group was chosen, and allOf combines the parts into one bound WHERE
    // clause.
    QList<BoundCondition> parts{{QStringLiteral("YIL = ? AND AY = ?"), {s.year, s.month}}, inList(QStringLiteral("FIRMAID"), s.companies)};
    if (!s.group.isEmpty())
        parts << BoundCondition{QStringLiteral("GRUBU = ?"), {s.group}};
    const BoundCondition where = allOf(parts);
    PrintRequest r;
    if (kind == 1) {
        r.layout = QStringLiteral("HRTBMAAS");
        // One row per department, with every amount summed over the department's QMAAS rows; AY,
        // YIL and UNVAN are taken as MAX so they can appear beside the grouped columns.
        addDataset(db, r,
                   SqlText(QStringLiteral(
                       "SELECT DEPKODU, DEPADI, SUM(EKKAZANC) AS EKKAZANC, SUM(MKAZANC) AS MESAIKAZANC, SUM(SENDIKA) AS SENDIKA, "
                       "SUM(KISIADET) AS KISIADET, SUM(IKRAMIYE) AS IKRAMIYE, SUM(SSOYALYRD) AS SOSYALYARDIM, "
                       "SUM(SSKMATRAH) AS SSKMATRAH, SUM(SSKISVE) AS SSKISVE, SUM(ISSISVE) AS ISSISVE, SUM(TKAZANC) AS MKAZANC, "
                       "MAX(AY) AS AY, MAX(YIL) AS YIL, MAX(UNVAN) AS UNVAN FROM QMAAS WHERE "))
                       << where << QStringLiteral(" GROUP BY DEPKODU, DEPADI ORDER BY ") << nullsFirst(QStringLiteral("DEPKODU"))
                       << QStringLiteral(", ") << nullsFirst(QStringLiteral("DEPADI")));
        return r;
    }
    // Only kinds 1 and 2 are defined; any other kind is refused with a user error naming the kind.
    if (kind != 2)
        throw UserError(QStringLiteral("Tanımsız maaş raporu: %1").arg(kind));
    r.layout = QStringLiteral("HRTBMAASKESINTI");
    // Wraps a column in COALESCE so a null amount counts as 0 inside SUM.
    const auto c = [](const char* column) -> QString { return QStringLiteral("COALESCE(%1, 0)").arg(QLatin1String(column)); };
    // Each entry becomes one row of the deduction list: a fixed caption and the SQL expression
    // summed for it over the selected QMAAS rows.
    const struct {
        const char* name;
        QString sum;
    } rows[] = {
        {"SOSYAL SİGORTA İŞÇİ", c("SSKISCI")},
        {"SOSYAL SİGORTA İŞVEREN", c("SSKISVE")},
        {"GELİR VERGİSİ", c("GVTOPLAM")},
        {"PUL VERGİSİ", c("DVTOPLAM")},
        {"İŞSİZLİK SİGORTA İŞÇİ", c("ISSISCI")},
        {"İŞSİZLİK SİGORTA İŞVEREN", c("ISSISVE")},
        // A missing amount leaves the rest of the row in the sum.
        {"AVANSLAR", QStringList{c("ONCEKIAVANS"), c("ONCEKIBORC"), c("ONCEKIBORC2"), c("ONCEKIBORC3"), c("ONCEKIBORC5"),
                                 c("ONCEKIBORC6"), c("ONCEKIBORC7")}
                         .join(QStringLiteral(" + "))},
        {"MAAŞ YABANCI", c("ONCEKIBORC4")},
        {"NET MAAŞLAR BK.", c("NETODENENBK")},
        {"NET MAAŞLAR AKBANK", c("NETODENENAKBANK")},
        {"SENDİKA KESİNTİSİ", c("SENDIKA")},
    };
    // Builds one SELECT returning the caption as KESINTI and the summed expression as TUTAR,
    // restricted by the shared salary condition.
    const auto row = [&](const char* name, const QString& sum) -> SqlText {
        return SqlText(QStringLiteral("SELECT '%1' AS KESINTI, SUM(%2) AS TUTAR FROM QMAAS WHERE ").arg(QString::fromUtf8(name), sum))
               << where;
    };
    SqlText all;
    for (const auto& x : rows) {
        // The UNION ALL separator goes only between rows, so the first row starts the text with no
        // separator.
        if (!all.text().isEmpty())
            all << QStringLiteral(" UNION ALL ");
        all << row(x.name, x.sum);
    }
    // First dataset: all eleven deduction rows in table order.
    addDataset(db, r, all);
    // Second dataset: the company title for the layout header.
    addDataset(db, r, SqlText(QStringLiteral("SELECT MAX(UNVAN) AS FIRMA FROM QMAAS WHERE ")) << where);
    // Third dataset: the union dues row on its own.
    addDataset(db, r, row("SENDİKA KESİNTİSİ", c("SENDIKA")));
    return r;
}

PrintRequest labourOfficeReport(TFSDM& sdm, const ReportSelection& s, int kind)
{
    Database& db = sdm.DB();
    PrintRequest r;
    // With no payroll type chosen, the always-true "1=1" stands in so the caller's AND chain stays
    // valid.
    const BoundCondition types = s.payrollTypes.isEmpty() ? BoundCondition{QStringLiteral("1=1"), {}}
                                                          : inList(QStringLiteral("BORDROTIPI"), s.payrollTypes);
    const BoundCondition companies = inList(QStringLiteral("FIRMAID"), s.companies);
    // The PFIRMA rows of the selected companies, used by the hire and exit papers.
    const SqlText companyRows = SqlText(QStringLiteral("SELECT * FROM PFIRMA WHERE ")) << companies << QStringLiteral(" ORDER BY FIRMAID");
    if (kind == 1) {
        r.layout = QStringLiteral("ISKURISGUCU");
        const StaffConditions staff = staffConditions(s.month, s.year, QStringLiteral("PSICIL."));
        // Any card whose gender is not 'BAYAN', a null gender included, is counted among the men,
        // so the men and women counts together cover every card.
        const BoundCondition men{QStringLiteral("COALESCE(PSICIL.CINSIYETI, '') <> 'BAYAN'"), {}};
        const BoundCondition women{QStringLiteral("PSICIL.CINSIYETI = 'BAYAN'"), {}};
        const BoundCondition cardTypes = s.payrollTypes.isEmpty() ? BoundCondition{QStringLiteral("1=1"), {}}
                                                                  : inList(QStringLiteral("PSICIL.BORDROTIPI"), s.payrollTypes);
        // One row per selected company, each count a correlated subquery on PSICIL.FIRMA against
        // the outer PFIRMA row.
        SqlText counts(QStringLiteral("SELECT PFIRMA.FIRMAID"));
        // Each count combines the card payroll-type condition with the given conditions and is
        // aliased with the given column name.
        const auto count = [&](const QList<BoundCondition>& conditions, const QString& name) {
            counts << QStringLiteral(", (SELECT COUNT(*) FROM PSICIL WHERE PSICIL.FIRMA = PFIRMA.FIRMAID AND ")
                   << allOf(QList<BoundCondition>{cardTypes} + conditions) << QStringLiteral(") AS ") << name;
        };
        // Five statuses times six counts give thirty columns, e.g. "DAIMI" with the women's hires
        // is named DAIMIISEGIRENBAYAN.
        for (const char* status : {"DAIMI", "GECICI", "ENGELLI", "ESKIHUKUMLU", "TERORMAGDURU"}) {
            const QString st = QString::fromLatin1(status);
            const BoundCondition of{QStringLiteral("PSICIL.DURUMU = '%1'").arg(st), {}};
            count({of, men, staff.staff}, st + QStringLiteral("GECENAYBAY"));
            count({of, women, staff.staff}, st + QStringLiteral("GECENAYBAYAN"));
            count({of, men, staff.hires}, st + QStringLiteral("ISEGIRENBAY"));
            count({of, women, staff.hires}, st + QStringLiteral("ISEGIRENBAYAN"));
            // The layout reads the men's exits with a double N.
            count({of, men, staff.exits}, st + QStringLiteral("ISTENAYRILANNBAY"));
            count({of, women, staff.exits}, st + QStringLiteral("ISTENAYRILANBAYAN"));
        }
        // TCALISAN counts cards in the staff at the month's start or hired in it; the parameter
        // lists are joined in the same order as their placeholders appear in the joined text.
        count({{u'(' + staff.staff.text + QStringLiteral(" OR ") + staff.hires.text + u')', staff.staff.params + staff.hires.params}},
              QStringLiteral("TCALISAN"));
        counts << QStringLiteral(" FROM PFIRMA WHERE ") << inList(QStringLiteral("PFIRMA.FIRMAID"), s.companies)
               << QStringLiteral(" ORDER BY PFIRMA.FIRMAID");
        addDataset(db, r, counts);
        // Binds the selected month and year as select-list values, so the layout reads the active
        // period beside each company row.
        SqlText period(QStringLiteral("SELECT "));
        period.bindInt(s.month) << QStringLiteral(" AS AKTIFDONEMAY, ");
        period.bindInt(s.year) << QStringLiteral(" AS AKTIFDONEMYIL, PFIRMA.* FROM PFIRMA WHERE ") << companies
                               << QStringLiteral(" ORDER BY FIRMAID");
        addDataset(db, r, period);
        return r;
    }
    // Only kinds 1 to 3 are defined; any other kind is refused with a user error naming the kind.
    if (kind != 2 && kind != 3)
        throw UserError(QStringLiteral("Tanımsız rapor türü: %1").arg(kind));
    r.layout = kind == 2 ? QStringLiteral("PERSGIRISEK1") : QStringLiteral("PERSCIKISEK2");
    // Hires are matched on the entry date and exits on the leaving date; a null date never
    // matches.
    const QString date = kind == 2 ? QStringLiteral("ISEGIRIS") : QStringLiteral("ISTENAYRILIS");
    // The empty-text condition only supplies the values of the month and year placeholders already
    // in the statement text.
    addDataset(db, r,
               SqlText(QStringLiteral("SELECT * FROM QPSICIL WHERE %1 IS NOT NULL AND MONTH(%1) = ? AND YEAR(%1) = ? AND ").arg(date))
                   << BoundCondition{QString(), {s.month, s.year}} << types << QStringLiteral(" AND ")
                   << inList(QStringLiteral("FIRMA"), s.companies) << QStringLiteral(" ORDER BY SICILID"));
    addDataset(db, r, companyRows);
    // The exit paper also gets the EK2ICN code list.
    if (kind == 3)
        addDataset(db, r, SqlText(QStringLiteral("SELECT * FROM EK2ICN ORDER BY ") + nullsFirst(QStringLiteral("EK2KODU"))));
    return r;
}

// Rejects the whole configured list and falls back to name order if any entry is not a plain
// identifier or not a PSICIL column; e.g. "adi, psicil.soyadi" yields "PSICIL.ADI,PSICIL.SOYADI",
// while an empty string fails the pattern and yields the default.
QString allowanceSortKey(const QString& configured)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const db::Table* cards = db::Schema::instance().table(QStringLiteral("PSICIL"));
    QStringList columns;
    for (QString part : configured.split(u',')) {
        part = part.trimmed();
        // Strips a "PSICIL." qualifier in any case; the 7 is its length.
        if (part.startsWith(QLatin1String("PSICIL."), Qt::CaseInsensitive))
            part = part.mid(7);
        // A missing schema entry for PSICIL also falls back to the default.
        if (!name.match(part).hasMatch() || !cards || !cards->column(part)) {
            columns.clear();
            break;
        }
        // The column is qualified again and uppercased, so a valid list always comes out in one
        // form.
        columns << QStringLiteral("PSICIL.") + part.toUpper();
    }
    return columns.isEmpty() ? QStringLiteral("PSICIL.ADI,PSICIL.SOYADI") : columns.join(u',');
}

PrintRequest allowanceReport(TFSDM& sdm, const ReportSelection& s)
{
    Database& db = sdm.DB();
    // The payroll type whose parameter record supplies the allowance base; "NORMAL" when unset.
    const QString type = sdm.ReadConfig(QStringLiteral("Bordro"), QStringLiteral("Asgari Gecim Hesaplama Bordro Tipi"), QStringLiteral("NORMAL"));
    const QString order = allowanceSortKey(
        sdm.ReadConfig(QStringLiteral("Bordro"), QStringLiteral("Asgari Gecim Hesaplama Siralama"), QStringLiteral("PSICIL.ADI,PSICIL.SOYADI")));
    PrintRequest r;
    r.layout = QStringLiteral("AGIND");
    // The parameter row whose AY..AYBITIS range holds the selected month, for the selected year,
    // payroll type and active company; a null base reads as 0.
    addDataset(db, r,
               SqlText(QStringLiteral(
                   "SELECT COALESCE(AGITUTAR, 0) AS SSKTABAN, COALESCE(AGITUTAR, 0) * 12 AS YILLIKAUCRET, PPARAMETRE.YIL AS YIL, "
                   "PPARAMETRE.AY AS AY, PPARAMETRE.AYBITIS AS AYBITIS FROM PPARAMETRE WHERE ? BETWEEN AY AND AYBITIS AND YIL = ? "
                   "AND BORDROTIPI = ? AND FIRMAID = ? ORDER BY PARAMETREID"))
                   << BoundCondition{QString(), {s.month, s.year, type, s.company}});
    const ResultSet& base = r.datasets.first().rows;
    // The base is the first column of the first row by PARAMETREID; no matching row counts as 0.
    const double monthly = base.isEmpty() ? 0 : base.value(0, 0).toDouble();
    // Refuses on a zero base, whether it comes from a missing record or a stored zero.
    if (monthly == 0)
        throw UserError(QStringLiteral("Asgari Ücret Brüt Tutarı Sıfır Olamaz.Parametrelerden Kontrol Ediniz.."));
    SqlText detail(QStringLiteral("SELECT PSICIL.ADI || ' ' || PSICIL.SOYADI AS ADISOYADI, PBORDRO.AGIORAN, ("));
    // The yearly base times the card's rate over 100; e.g. a base of 1000 and a rate of 10 give
    // 12000 * 10 / 100 = 1200.
    detail.bind(monthly * 12) << QStringLiteral(" * PBORDRO.AGIORAN) / 100 AS AGITUTAR, PBORDRO.AGIT AS HSPTUTAR");
    // Adds AGIT1 to AGIT12: for each month of the selected year, the card's allowance capped at
    // its tax before the allowance, whichever is smaller.
    for (int m = 1; m <= 12; ++m) {
        detail << QStringLiteral(", (SELECT CASE WHEN PB.GVTOPLAMINDSIZ < PB.AGIT THEN PB.GVTOPLAMINDSIZ ELSE PB.AGIT END FROM PBORDRO PB "
                                 "WHERE PB.AY = %1 AND PB.YIL = ")
                      .arg(m);
        detail.bindInt(s.year) << QStringLiteral(" AND PB.SICILID = PBORDRO.SICILID) AS AGIT%1").arg(m);
    }
    QStringList orderBy;
    for (const QString& column : order.split(u','))
        orderBy << nullsFirst(column);
    // Payroll lines of the selected month for cards of the selected companies, ordered by the
    // checked sort key with SICILID last to break ties.
    detail << QStringLiteral(" FROM PSICIL INNER JOIN PBORDRO ON PSICIL.SICILID = PBORDRO.SICILID WHERE PBORDRO.AY = ? AND PBORDRO.YIL = ? AND ")
           << BoundCondition{QString(), {s.month, s.year}} << inList(QStringLiteral("PSICIL.FIRMA"), s.companies)
           << QStringLiteral(" ORDER BY ") << orderBy.join(QStringLiteral(", ")) << QStringLiteral(", PSICIL.SICILID");
    addDataset(db, r, detail);
    return r;
}

// One row per timesheet line of the month: department name, time kind, the card's full name, and
// the day and hour figures.
PrintRequest timesheetTable(TFSDM& sdm, const ReportSelection& s)
{
    // The inner joins drop lines whose time kind, payroll record or card is missing; only the
    // department join is outer.
    PrintRequest r;
    r.layout = QStringLiteral("HRPASB");
    // Cards without a department keep their lines, after the others.
    addDataset(sdm.DB(), r,
               SqlText(QStringLiteral(
                   "SELECT PDEPARTMAN.DEPADI, PMESAI.MADI AS MESAI, COALESCE(PBORDRO.ADI, '') || ' ' || COALESCE(PBORDRO.SOYADI, '') "
                   "AS SICILADSOYAD, PBORDROMESAI.GUN, PBORDROMESAI.SAAT FROM PBORDROMESAI "
                   "INNER JOIN PMESAI ON PMESAI.MOTOID = PBORDROMESAI.MESAIID "
                   "INNER JOIN PBORDRO ON PBORDROMESAI.BORDROID = PBORDRO.BORDROID "
                   "INNER JOIN PSICIL ON PSICIL.SICILID = PBORDRO.SICILID "
                   "LEFT OUTER JOIN PDEPARTMAN ON PSICIL.DEPT = PDEPARTMAN.DEPKODU "
                   "WHERE PBORDRO.AY = ? AND PBORDRO.YIL = ? AND "))
                   << BoundCondition{QString(), {s.month, s.year}} << inList(QStringLiteral("PBORDRO.PFIRMAID"), s.companies)
                   << QStringLiteral(" ORDER BY CASE WHEN PDEPARTMAN.DEPADI IS NULL THEN 1 ELSE 0 END, PDEPARTMAN.DEPADI, "
                                     "PBORDRO.SICILID, PMESAI.MOTOID, PBORDROMESAI.PBORDROMESAI"));
    return r;
}

}  // namespace morvena::payroll
