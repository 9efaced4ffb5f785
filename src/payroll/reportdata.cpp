/*
 * Builds print requests for the payroll reports. Each request holds a layout name and an ordered
 * list of datasets, and each dataset comes from one parameterised query. Conditions travel as
 * BoundCondition pairs of SQL text and values; inList and allOf combine them, and they are
 * appended to SqlText so placeholders and values keep one order. addDataset names each dataset by
 * its position (Master, Detay, Detay3, ...), so the order of the addDataset calls decides which
 * layout band reads which query. payrollReport dispatches a report kind to its builder, and
 * reportOfLayout maps a layout name back to its kind.
 */
#include "payroll/reportdata.h"

#include "core/companyrestriction.h"
#include "core/dates.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "core/turkish.h"
#include "db/payslip.h"
#include "payroll/reportdata_p.h"

namespace morvena::payroll {

using detail::SqlText;

namespace detail {

// Example: ids {3, 5} give "column IN (?,?)" bound to 3 and 5. An empty list gives "1 = 0", which
// matches no row, instead of an "IN ()".
BoundCondition inList(const QString& column, const QList<int>& ids)
{
    QVariantList values;
    for (int id : ids)
        values << id;
    if (values.isEmpty())
        return {QStringLiteral("1 = 0"), {}};
    QStringList marks(values.size(), QStringLiteral("?"));
    return {column + QStringLiteral(" IN (") + marks.join(u',') + u')', values};
}

// The same as the id overload, for text values. An empty list again matches no row.
BoundCondition inList(const QString& column, const QStringList& values)
{
    if (values.isEmpty())
        return {QStringLiteral("1 = 0"), {}};
    QVariantList bound;
    for (const QString& v : values)
        bound << v;
    QStringList marks(values.size(), QStringLiteral("?"));
    return {column + QStringLiteral(" IN (") + marks.join(u',') + u')', bound};
}

// No parts gives "1=1", which matches every row. Values are concatenated in part order to follow
// their placeholders. Texts are joined as they are, so a part holding an OR must bring its own
// parentheses, as staffConditions and extraCondition do.
BoundCondition allOf(const QList<BoundCondition>& parts)
{
    if (parts.isEmpty())
        return {QStringLiteral("1=1"), {}};
    BoundCondition all;
    QStringList texts;
    for (const BoundCondition& p : parts) {
        texts << p.text;
        all.params += p.params;
    }
    all.text = texts.join(QStringLiteral(" AND "));
    return all;
}

// Sorts on 0 for NULL and 1 otherwise, then on the column, so NULL rows come first whatever the
// engine's default.
QString nullsFirst(const QString& column)
{
    return QStringLiteral("CASE WHEN ") + column + QStringLiteral(" IS NULL THEN 0 ELSE 1 END, ") + column;
}

// Example: slot 1 is "Master", slot 2 is "Detay" and slot 3 is "Detay3".
QString slotName(int slot)
{
    return slot == 1 ? QStringLiteral("Master") : slot == 2 ? QStringLiteral("Detay") : QStringLiteral("Detay%1").arg(slot);
}

void addDataset(Database& db, PrintRequest& request, const SqlText& sql)
{
    // The slot comes from the current dataset count plus one, so the first call always fills
    // Master.
    request.datasets << PrintDataset{slotName(int(request.datasets.size()) + 1), db.query(sql.text(), sql.params())};
}

}  // namespace detail

using namespace detail;

namespace {

struct LayoutName {
    const char* layout;
    PayrollReport report;
};

// AYLIKICMAL and AYLIKICMALB both map to the monthly summary.
constexpr LayoutName kLayouts[] = {
    {"HRHP22", PayrollReport::CardPayslips},    {"HESAPPUSULA2", PayrollReport::PeriodPayslips},
    {"AYLIKICMAL", PayrollReport::MonthlySummary}, {"AYLIKICMALB", PayrollReport::MonthlySummary},
    {"Muhtasar", PayrollReport::Withholding},   {"HRTBMAAS", PayrollReport::Salary},
    {"HRTBMAASKESINTI", PayrollReport::SalaryDeductions}, {"ISKURISGUCU", PayrollReport::Workforce},
    {"PERSGIRISEK1", PayrollReport::Hires},     {"PERSCIKISEK2", PayrollReport::Exits},
    {"AGIND", PayrollReport::Allowance},        {"HRPASB", PayrollReport::Timesheet},
};

// The cards the selection names, for rows of PSICIL.
QList<BoundCondition> cardConditions(const ReportSelection& s)
{
    // Only filled criteria add a condition. extraCondition goes in as its own text, in
    // parentheses, with no bound values.
    QList<BoundCondition> c;
    if (!s.department.isEmpty())
        c << BoundCondition{QStringLiteral("PSICIL.DEPT = ?"), {s.department}};
    if (!s.payrollTypes.isEmpty())
        c << inList(QStringLiteral("PSICIL.BORDROTIPI"), s.payrollTypes);
    if (!s.group.isEmpty())
        c << BoundCondition{QStringLiteral("PSICIL.GRUBU = ?"), {s.group}};
    if (s.activeOnly)
        c << BoundCondition{QStringLiteral("PSICIL.AKTIF = 1"), {}};
    if (!s.extraCondition.trimmed().isEmpty())
        c << BoundCondition{u'(' + s.extraCondition + u')', {}};
    return c;
}

// Payrolls of the period in the reported companies (the payroll's own
// company: a card may have moved since).
BoundCondition payrollsOfPeriod(const ReportSelection& s)
{
    // An empty company list turns into "1 = 0", so such a selection yields no payrolls.
    return allOf({{QStringLiteral("PBORDRO.YIL = ? AND PBORDRO.AY = ?"), {s.year, s.month}},
                  inList(QStringLiteral("PBORDRO.PFIRMAID"), s.companies)});
}

QString departmentName(Database& db, const QString& code)
{
    // A code with no department row gives an empty text; monthlySummary then keeps the code
    // itself.
    return db.scalar(QStringLiteral("SELECT DEPADI FROM PDEPARTMAN WHERE DEPKODU = ?"), {code}).toString();
}

}  // namespace

std::optional<PayrollReport> reportOfLayout(const QString& layout)
{
    // Compares without regard to case; an unknown name yields nullopt.
    for (const LayoutName& l : kLayouts)
        if (layout.compare(QLatin1String(l.layout), Qt::CaseInsensitive) == 0)
            return l.report;
    return std::nullopt;
}

bool reportShowsPay(PayrollReport r)
{
    // The workforce, hire, exit and timesheet reports list staff or time only; every other report
    // shows pay.
    switch (r) {
    case PayrollReport::Workforce:
    case PayrollReport::Hires:
    case PayrollReport::Exits:
    case PayrollReport::Timesheet:
        return false;
    default:
        return true;
    }
}

void requireWageRight(TFSDM& sdm)
{
    // Throws UserError unless UserFlag reports the UCRETY right for the session.
    if (!UserFlag(sdm, QStringLiteral("UCRETY")))
        throw UserError(QStringLiteral("Giriş Yetkiniz Yok..."));
}

// Takes the period and the company from the session. companies holds only the active company, and
// every other field keeps its default.
ReportSelection activeSelection(TFSDM& sdm)
{
    const Session& a = sdm.session();
    ReportSelection s;
    s.month = a.ActiveMonth;
    s.year = a.ActiveYear;
    s.company = a.ActiveCompanyId;
    s.companies = {a.ActiveCompanyId};
    return s;
}

QList<int> userCompanies(TFSDM& sdm)
{
    // The restriction comes back as SQL text and gets a WHERE only when it is non-empty. Ids come
    // back in ascending order.
    const QString restriction = companyRestrictionCondition(sdm);
    const ResultSet r = sdm.DB().query(QStringLiteral("SELECT FIRMAID FROM PFIRMA")
                                       + (restriction.isEmpty() ? QString() : QStringLiteral(" WHERE ") + restriction)
                                       + QStringLiteral(" ORDER BY FIRMAID"));
    QList<int> ids;
    for (int i = 0; i < r.rowCount(); ++i)
        ids << r.value(i, 0).toInt();
    return ids;
}

// The prefix lets the same conditions run against, e.g., "PSICIL." columns. The values follow the
// placeholders in order: month and year for the entry date, then month and year for the exit date.
StaffConditions staffConditions(int month, int year, const QString& prefix)
{
    const QString in = prefix + QStringLiteral("ISEGIRIS"), out = prefix + QStringLiteral("ISTENAYRILIS");
    StaffConditions c;
    // Joined before the month and not left before it.
    c.staff = {QStringLiteral("(((MONTH(%1) < ? AND YEAR(%1) = ?) OR YEAR(%1) < ?) AND (%2 IS NULL OR (MONTH(%2) >= ? AND "
                              "YEAR(%2) = ?) OR YEAR(%2) > ?))")
                   .arg(in, out),
               {month, year, year, month, year, year}};
    // Hires and exits are cards whose entry or exit date falls in the selected month of the
    // selected year.
    c.hires = {QStringLiteral("(MONTH(%1) = ? AND YEAR(%1) = ?)").arg(in), {month, year}};
    c.exits = {QStringLiteral("(MONTH(%1) = ? AND YEAR(%1) = ?)").arg(out), {month, year}};
    return c;
}

// Three datasets for one card's payroll of the period: a header with the results in Master, day
// lines with their earnings in Detay, and additions in Detay3.
PrintRequest cardPayslips(TFSDM& sdm, const ReportSelection& s, int sicilId)
{
    Database& db = sdm.DB();
    PrintRequest r;
    r.layout = QStringLiteral("HRHP22");
    const BoundCondition payroll =
        allOf({payrollsOfPeriod(s), {QStringLiteral("PBORDRO.SICILID = ?"), {sicilId}}});
    SqlText master(QStringLiteral("SELECT "));
    // The upper-cased month name is bound ahead of the payroll condition because it comes first in
    // the text, so its value must precede that condition's values.
    master.bindText(turkishUpper(QString::fromUtf8(TurkishMonthName(s.month))));
    master << QStringLiteral(
                  " AS A2, PSICIL.SICILID, (SELECT UNVAN FROM PFIRMA WHERE FIRMAID = PBORDRO.PFIRMAID) AS UNVAN, "
                  "(SELECT YETKILI FROM PFIRMA WHERE FIRMAID = PBORDRO.PFIRMAID) AS FYETKILI, "
                  "(SELECT SSKSICILNO FROM PFIRMA WHERE FIRMAID = PBORDRO.PFIRMAID) AS FSSKSICILNO, PSICIL.BORDROTIPI, "
                  "PSICIL.ISEGIRIS, PSICIL.ISTENAYRILIS, PSICIL.ADI, PSICIL.SOYADI, PSICIL.GOREVI, PSICIL.SICILNO, PSICIL.SSKNO, "
                  "PSICIL.UCRETDVZ, PSICIL.TCKIMLIKNO, PDEPARTMAN.DEPADI, PDEPARTMAN.DEPKODU, PBORDRO.YIL, PBORDRO.AY, "
                  "PBORDRO.SSKESASGUN, PBORDRO.CALESASGUN, PBORDRO.VERESASGUN, PBORDRO.CALGUN, PBORDRO.UCRET, PBORDRO.UCRETTIP, "
                  "PBORDRO.UCRETSTATU, PBORDRO.AYLIKBRUT, PBORDRO.GUNLUKBRUT, PBORDRO.SAATLIKBRUT, PBORDRO.SSKISCIY, "
                  "PBORDRO.SSKISVEY, PBORDRO.SSKISCI, PBORDRO.SSKISVE, PBORDRO.ISSISCIY, PBORDRO.ISSISVY, PBORDRO.ISSISCI, "
                  "PBORDRO.ISSISVE, PBORDRO.DVBINDE, PBORDRO.GVDILIM1Y, PBORDRO.GVDILIM2Y, PBORDRO.SSKMATRAH, PBORDRO.ISSMATRAH, "
                  "PBORDRO.DVMATRAH, PBORDRO.GVMATRAH1, PBORDRO.GVMATRAH2, PBORDRO.GVMATRAH, PBORDRO.SSKTOPLAM, "
                  "PBORDRO.ISSIZLIKTOPLAM, PBORDRO.DVTOPLAM, PBORDRO.GVTOPLAM, PBORDRO.GVINDIRIM, PBORDRO.HAYATSIND, "
                  "PBORDRO.EKMUAFIYET, PBORDRO.KUMDEVIR, PBORDRO.MKAZANC, PBORDRO.EKKAZANC, PBORDRO.TKAZANC, PBORDRO.TKESINTI, "
                  "PBORDRO.NETUCRET, PBORDRO.ONCEKIBORC, PBORDRO.ONCEKIAVANS, PBORDRO.YUVARLAMA, PBORDRO.NETODENEN, "
                  "PBORDRO.EKSIKGUNSEBEB, COALESCE(PBORDRO.AGIT, 0) AS AGIT, COALESCE(PBORDRO.GVTOPLAMINDSIZ, 0) AS GVTOPLAMINDSIZ "
                  "FROM PSICIL INNER JOIN PBORDRO ON PSICIL.SICILID = PBORDRO.SICILID "
                  "LEFT OUTER JOIN PDEPARTMAN ON PDEPARTMAN.DEPKODU = PSICIL.DEPT WHERE ")
           << payroll;
    // The inner join drops a payroll whose card is gone; the left join keeps a card whose
    // department is missing.
    addDataset(db, r, master);
    // Earnings of a line: days x factor x daily gross + hours x factor x hourly gross.
    addDataset(db, r,
               SqlText(QStringLiteral(
                   "SELECT PMESAI.MADI, PBORDROMESAI.GUN, PBORDROMESAI.SAAT, PBORDRO.SICILID AS SCLID, PBORDRO.*, "
                   "((PBORDROMESAI.GUN * PMESAI.KATSAYI * PBORDRO.GUNLUKBRUT) + (PBORDROMESAI.SAAT * PMESAI.KATSAYI * "
                   "PBORDRO.SAATLIKBRUT)) AS TMKAZANC FROM PBORDROMESAI INNER JOIN PMESAI ON PMESAI.MOTOID = PBORDROMESAI.MESAIID "
                   "INNER JOIN PBORDRO ON PBORDRO.BORDROID = PBORDROMESAI.BORDROID WHERE "))
                   << payroll << QStringLiteral(" ORDER BY PMESAI.MOTOID, PBORDROMESAI.PBORDROMESAI"));
    // Deductions come out negative.
    addDataset(db, r,
               SqlText(QStringLiteral(
                   "SELECT PEKLER.EKKODU AS MKODU, PEKLER.EKADI AS MADI, (PEKLER.KATSAYI * PBORDROEKLER.TUTAR) AS TMKAZANC "
                   "FROM PBORDROEKLER INNER JOIN PEKLER ON PEKLER.EKOTOID = PBORDROEKLER.EKID "
                   "INNER JOIN PBORDRO ON PBORDRO.BORDROID = PBORDROEKLER.BORDROID WHERE "))
                   << payroll << QStringLiteral(" ORDER BY ") << nullsFirst(QStringLiteral("PEKLER.EKKODU")) << QStringLiteral(", ")
                   << nullsFirst(QStringLiteral("PEKLER.EKADI")) << QStringLiteral(", PBORDROEKLER.PBORDROEKID"));
    return r;
}

PrintRequest periodPayslips(TFSDM& sdm, const ReportSelection& s)
{
    // An empty filter becomes "%", which stands for everything.
    const auto pattern = [](const QString& v) -> QString { return v.isEmpty() ? QStringLiteral("%") : v; };
    PrintRequest r;
    r.layout = QStringLiteral("HESAPPUSULA2");
    // An employee of 0 or less is passed as "%" as well, so every card is included.
    r.datasets << PrintDataset{slotName(1), db::QHesapPusula(sdm.DB(), s.month, s.year, pattern(s.department),
                                                             s.employee > 0 ? QString::number(s.employee) : QStringLiteral("%"),
                                                             pattern(s.group), s.companies)};
    return r;
}

// Example: an empty department and a type "A" give "TÜM DEPARTMANLAR   Bordro Tipi : A".
QString summaryCaption(const QString& departmentName, const QString& payrollType)
{
    return (departmentName.isEmpty() ? QStringLiteral("TÜM DEPARTMANLAR") : QStringLiteral("Departman : ") + departmentName)
           + QStringLiteral("   ")
           + (payrollType.isEmpty() ? QStringLiteral("TÜM BORDRO TİPLERİ") : QStringLiteral("Bordro Tipi : ") + payrollType);
}

// Six datasets in a fixed order: head counts per company, overall totals, premiums per payroll
// type, additions, day kinds and deductions. The layout with extra cost is used when the "Ek
// Maliyet Etiketi Goster" setting is "1".
PrintRequest monthlySummary(TFSDM& sdm, const ReportSelection& s)
{
    Database& db = sdm.DB();
    PrintRequest r;
    r.layout = sdm.ReadConfig(QStringLiteral("Sicil"), QStringLiteral("Ek Maliyet Etiketi Goster"), QStringLiteral("0")) == u"1"
                   ? QStringLiteral("AYLIKICMALB")
                   : QStringLiteral("AYLIKICMAL");
    const BoundCondition cards = allOf(cardConditions(s));
    const StaffConditions staff = staffConditions(s.month, s.year, QStringLiteral("PSICIL."));

    // Head counts of the cards of each company.
    SqlText counts(QStringLiteral("SELECT PFIRMA.FIRMAID, "));
    QString department = s.department;
    if (!department.isEmpty()) {
        const QString name = departmentName(db, department);
        // Falls back to the code when the department has no name.
        department = name.isEmpty() ? department : name;
    }
    // The caption and the department code are bound in front of the count conditions, matching
    // their place in the select list.
    counts.bindText(summaryCaption(department, s.payrollTypes.join(u',')));
    counts << QStringLiteral(" AS BASLIK, ");
    counts.bindText(s.department);
    counts << QStringLiteral(" AS DEPT");
    // Any value other than 'BAYAN', NULL included, counts as a man.
    const BoundCondition men{QStringLiteral("COALESCE(PSICIL.CINSIYETI, '') <> 'BAYAN'"), {}};
    const BoundCondition women{QStringLiteral("PSICIL.CINSIYETI = 'BAYAN'"), {}};
    // Staff OR hire, in parentheses, with the staff values before the hire values to match the
    // text.
    const BoundCondition staffOrHires{u'(' + staff.staff.text + QStringLiteral(" OR ") + staff.hires.text + u')',
                                      staff.staff.params + staff.hires.params};
    const struct {
        const char* name;
        BoundCondition who, when;
    } columns[] = {
        {"GECENAYBAY", men, staff.staff},       {"GECENAYBAYAN", women, staff.staff},
        {"ISEGIRENBAY", men, staff.hires},      {"ISEGIRENBAYAN", women, staff.hires},
        {"ISTENAYRILANBAY", men, staff.exits},  {"ISTENAYRILANBAYAN", women, staff.exits},
        {"TCALISAN", {QStringLiteral("1=1"), {}}, staffOrHires},
    };
    // Each column is a subquery per company that joins the card filter, the sex condition and the
    // period condition. Their values are appended in that order for every column.
    for (const auto& c : columns)
        counts << QStringLiteral(", (SELECT COUNT(*) FROM PSICIL WHERE PSICIL.FIRMA = PFIRMA.FIRMAID AND ")
               << allOf({cards, c.who, c.when}) << QStringLiteral(") AS ") << QString::fromLatin1(c.name);
    counts << QStringLiteral(" FROM PFIRMA WHERE ") << inList(QStringLiteral("PFIRMA.FIRMAID"), s.companies)
           << QStringLiteral(" ORDER BY PFIRMA.FIRMAID");
    // With the "Icmal Sqlini Goster" setting at "1", the query text is shown to the user before it
    // runs.
    if (sdm.ReadConfig(QStringLiteral("Icmal"), QStringLiteral("Icmal Sqlini Goster"), QStringLiteral("0")) == u"1")
        sdm.ShowInfo(counts.text());
    addDataset(db, r, counts);

    // The card conditions name PSICIL columns, so every query using them joins PSICIL through
    // cardsOfPayrolls.
    const BoundCondition payrolls = allOf({payrollsOfPeriod(s), cards});
    const QString cardsOfPayrolls = QStringLiteral(
        " INNER JOIN PSICIL ON PSICIL.SICILID = PBORDRO.SICILID LEFT OUTER JOIN PDEPARTMAN ON PDEPARTMAN.DEPKODU = PSICIL.DEPT WHERE ");
    // Extra cost is the difference between the two net-pay sums.
    addDataset(db, r,
               SqlText(QStringLiteral(
                   "SELECT SUM(PBORDRO.GNETODENEN) - SUM(PBORDRO.NETODENEN) AS EKMALIYET, SUM(PBORDRO.SSKESASGUN) AS GUN, "
                   "COUNT(*) AS BORDRO, SUM(PBORDRO.MKAZANC) AS TMKAZANC, SUM(PBORDRO.ONCEKIBORC) AS TBORC, "
                   "SUM(PBORDRO.ONCEKIAVANS) AS TAVANS, SUM(PBORDRO.EKKAZANC) AS TEKKAZANC, SUM(PBORDRO.TKAZANC) AS TTKAZANC "
                   "FROM PBORDRO"))
                   << cardsOfPayrolls << payrolls);
    addDataset(db, r,
               SqlText(QStringLiteral(
                   "SELECT PSICIL.BORDROTIPI, SUM(PBORDRO.SSKESASGUN) AS TGUN, SUM(PBORDRO.SSKMATRAH) AS SSKMATRAH, "
                   "SUM(PBORDRO.SSKTOPLAM) AS SSKPRIM, SUM(PBORDRO.SSKISCI) AS SSKISCIPAYI, SUM(PBORDRO.SSKISVE) AS SSKISVERENPAYI "
                   "FROM PBORDRO"))
                   << cardsOfPayrolls << payrolls << QStringLiteral(" GROUP BY PSICIL.BORDROTIPI ORDER BY ")
                   << nullsFirst(QStringLiteral("PSICIL.BORDROTIPI")));
    addDataset(db, r,
               SqlText(QStringLiteral("SELECT PEKLER.EKADI, SUM(PBORDROEKLER.TUTAR * PEKLER.KATSAYI) AS EKTUTAR FROM PBORDROEKLER "
                                      "INNER JOIN PEKLER ON PEKLER.EKOTOID = PBORDROEKLER.EKID "
                                      "INNER JOIN PBORDRO ON PBORDRO.BORDROID = PBORDROEKLER.BORDROID"))
                   << cardsOfPayrolls << payrolls << QStringLiteral(" GROUP BY PEKLER.EKADI ORDER BY ")
                   << nullsFirst(QStringLiteral("PEKLER.EKADI")));
    addDataset(db, r,
               SqlText(QStringLiteral(
                   "SELECT PMESAI.MADI, PMESAI.MOTOID, SUM(PBORDROMESAI.GUN) AS GUN, SUM(PBORDROMESAI.SAAT) AS SAAT, "
                   "SUM(COALESCE(PBORDROMESAI.GUN, 0) * PMESAI.KATSAYI * COALESCE(PBORDRO.GUNLUKBRUT, 0) + "
                   "COALESCE(PBORDROMESAI.SAAT, 0) * PMESAI.KATSAYI * COALESCE(PBORDRO.SAATLIKBRUT, 0)) AS MKAZANC "
                   "FROM PBORDROMESAI INNER JOIN PMESAI ON PMESAI.MOTOID = PBORDROMESAI.MESAIID "
                   "INNER JOIN PBORDRO ON PBORDRO.BORDROID = PBORDROMESAI.BORDROID"))
                   << cardsOfPayrolls << payrolls << QStringLiteral(" GROUP BY PMESAI.MADI, PMESAI.MOTOID ORDER BY PMESAI.MOTOID"));
    SqlText deductions(QStringLiteral(
        "SELECT SUM(PBORDRO.SSKMATRAH) AS TSSKMATRAH, SUM(PBORDRO.ISSMATRAH) AS TISSMATRAH, SUM(PBORDRO.DVMATRAH) AS TDVMATRAH, "
        "SUM(PBORDRO.GVMATRAH) AS TGVMATRAH, SUM(PBORDRO.SSKISCI) AS TSSKISCI, SUM(PBORDRO.SSKISVE) AS TSSKISVE, "
        "SUM(PBORDRO.ISSISCI) AS TISSISCI, SUM(PBORDRO.ISSISVE) AS TISSISVE, SUM(PBORDRO.DVTOPLAM) AS TDVTOPLAM, "
        "SUM(PBORDRO.GVTOPLAM) AS TGVERGISI, "
        // A share nobody paid leaves the other shares in the total.
        "COALESCE(SUM(PBORDRO.SSKISCI), 0) + COALESCE(SUM(PBORDRO.ISSISCI), 0) + COALESCE(SUM(PBORDRO.DVTOPLAM), 0) + "
        "COALESCE(SUM(PBORDRO.GVTOPLAM), 0) AS TISCIKESINTI, "
        "COALESCE(SUM(PBORDRO.SSKISVE), 0) + COALESCE(SUM(PBORDRO.ISSISVE), 0) AS TISVEKESINTI, SUM(PBORDRO.TKESINTI) AS TTKESINTI, "
        "SUM(PBORDRO.ONCEKIBORC) AS TBORC1, SUM(PBORDRO.ONCEKIAVANS) AS TAVANS, SUM(PBORDRO.GVTOPLAMINDSIZ) AS TGVTAAHKUK, "
        "SUM(PBORDRO.SSKISVEINDSIZ) AS SSKISVEINDSIZ, SUM(PBORDRO.AGIT) AS AG, "
        // The allowance counts only up to the tax it offsets.
        "SUM(CASE WHEN COALESCE(PBORDRO.GVTOPLAMINDSIZ, 0) < COALESCE(PBORDRO.AGIT, 0) THEN COALESCE(PBORDRO.GVTOPLAMINDSIZ, 0) "
        "ELSE COALESCE(PBORDRO.AGIT, 0) END) AS TAGIT"));
    // Adds TBORC2 through TBORC7 for the further debt columns.
    for (int n = 2; n <= 7; ++n)
        deductions << QStringLiteral(", SUM(PBORDRO.ONCEKIBORC%1) AS TBORC%1").arg(n);
    // The same sum goes out under both SENDIKA and EKMUAFIYET.
    deductions << QStringLiteral(", SUM(PBORDRO.EKMUAFIYET) AS SENDIKA, SUM(PBORDRO.EKMUAFIYET) AS EKMUAFIYET FROM PBORDRO")
               << cardsOfPayrolls << payrolls;
    addDataset(db, r, deductions);
    return r;
}

QString quickSummaryQuestion(const QString& payrollType)
{
    // The wording depends only on whether a payroll type was chosen.
    return payrollType.isEmpty()
               ? QStringLiteral("Tüm Bordro Türleri ve Tüm Departmanlar \n İçin İcmal Raporu Hazirlanacaktır.Emin misiniz?")
               : QStringLiteral("Seçmiş Olduğunuz Bordro Tipine Göre \n Tüm Departmanlar İçin İcmal Raporu Hazirlanacaktır.Emin misiniz?");
}

std::vector<DepartmentSummary> quickSummary(TFSDM& sdm, const ReportSelection& s)
{
    // With "Kestrana Raporlari" set to "1", a group must be chosen.
    if (s.group.isEmpty() && sdm.ReadConfig(QStringLiteral("Menu"), QStringLiteral("Kestrana Raporlari"), QStringLiteral("0")) == u"1")
        throw UserError(QStringLiteral("Grubu Seçiniz..."));
    const ResultSet departments = sdm.DB().query(QStringLiteral("SELECT DEPKODU, DEPADI FROM PDEPARTMAN ORDER BY DEPKODU"));
    std::vector<DepartmentSummary> out;
    // Runs one full monthly summary per department row, with the active-only filter and the extra
    // condition dropped. Each department therefore costs its own six queries.
    for (int i = 0; i < departments.rowCount(); ++i) {
        ReportSelection one = s;
        one.department = departments.value(i, 0).toString();
        one.activeOnly = false;
        one.extraCondition.clear();
        out.push_back({one.department, departments.value(i, 1).toString(), monthlySummary(sdm, one)});
    }
    return out;
}

PrintRequest payrollReport(TFSDM& sdm, PayrollReport r, const ReportSelection& s)
{
    // The salary and labour-office builders are told their variant by number: 1 or 2 for salary,
    // and 1 to 3 for workforce, hires and exits.
    switch (r) {
    case PayrollReport::CardPayslips: return cardPayslips(sdm, s, s.employee);
    case PayrollReport::PeriodPayslips: return periodPayslips(sdm, s);
    case PayrollReport::MonthlySummary: return monthlySummary(sdm, s);
    case PayrollReport::Withholding: return withholdingReport(sdm, s);
    case PayrollReport::Salary: return salaryReport(sdm, s, 1);
    case PayrollReport::SalaryDeductions: return salaryReport(sdm, s, 2);
    case PayrollReport::Workforce: return labourOfficeReport(sdm, s, 1);
    case PayrollReport::Hires: return labourOfficeReport(sdm, s, 2);
    case PayrollReport::Exits: return labourOfficeReport(sdm, s, 3);
    case PayrollReport::Allowance: return allowanceReport(sdm, s);
    case PayrollReport::Timesheet: return timesheetTable(sdm, s);
    }
    // A value outside the enum yields an empty request.
    return {};
}

}  // namespace morvena::payroll
