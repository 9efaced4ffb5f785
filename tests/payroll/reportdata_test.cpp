// The payroll reports' datasets over a small March 2024 of two companies,
// and `payroll report` writing them as files.
#include "cli/options.h"
#include "cli/payrollreport.h"
#include "core/fieldkind.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "payroll/reportdata.h"
#include "reports/defaults.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace morvena;
using morvena::test::DbTest;
using payroll::ReportSelection;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The value of a column in the first row of a dataset.
QVariant first(const PrintRequest& r, int slot, const char* column)
{
    // Slots are counted from 1 as the report layouts number them, so slot 1 is datasets[0]; a
    // missing row or column yields an invalid QVariant.
    return r.datasets.at(slot - 1).rows.value(0, QString::fromLatin1(column));
}

// Gathers a column as text, in row order, so whole orderings can be compared in one assertion.
QStringList column(const ResultSet& rows, const char* name)
{
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out << rows.value(i, QString::fromLatin1(name)).toString();
    return out;
}

// Every test here runs on one database of three companies, of which only companies 1 and 2 have
// March 2024 payrolls, one parameter record and a handful of day lines and additions.
class PayrollReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Each statement runs as one exec; the multi-row VALUES lists need an engine that accepts
        // them.
        const char* const rows[] = {
            "INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN) VALUES (1, 'ACME', 'ACME TEKSTİL A.Ş.')",
            "INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN) VALUES (2, 'BETA', 'BETA GIDA LTD.')",
            "INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN) VALUES (3, 'GAMA', 'GAMA İNŞAAT')",
            "INSERT INTO PDEPARTMAN (DEPKODU, DEPADI) VALUES ('D1', 'ÜRETİM')",
            "INSERT INTO PDEPARTMAN (DEPKODU, DEPADI) VALUES ('D2', 'SATIŞ')",
            // 1 staff; 2 hired on the 1st; 3 staff leaving in the month, no group;
            // 4 staff without department; 5 left in February; 6 the other company.
            "INSERT INTO PSICIL (SICILID, SICILNO, FIRMA, DEPT, GRUBU, BORDROTIPI, ADI, SOYADI, CINSIYETI, ISEGIRIS, ISTENAYRILIS, "
            "AKTIF, DURUMU) VALUES "
            "(1, '001', 1, 'D1', 'A', 'NORMAL', 'Ali', 'Yılmaz', 'ERKEK', '2020-01-01', NULL, 1, 'DAIMI'), "
            "(2, '002', 1, 'D1', 'A', 'NORMAL', 'Ayşe', 'Kaya', 'BAYAN', '2024-03-01', NULL, 1, 'DAIMI'), "
            "(3, '003', 1, 'D2', NULL, 'NORMAL', 'Can', 'Öz', 'ERKEK', '2021-05-10', '2024-03-20', 0, 'DAIMI'), "
            "(4, '004', 1, NULL, 'A', 'NORMAL', 'Deniz', 'Ak', 'BAYAN', '2019-02-01', NULL, 1, 'DAIMI'), "
            "(5, '005', 1, 'D1', 'A', 'NORMAL', 'Efe', 'Er', 'ERKEK', '2020-01-01', '2024-02-28', 0, 'DAIMI'), "
            "(6, '006', 2, 'D1', 'A', 'NORMAL', 'Fatma', 'Su', 'BAYAN', '2020-01-01', NULL, 1, 'DAIMI')",
            // AGIT against the tax before it: 300 of 500, 300 of 100, 150 of nothing, 200 of 200.
            "INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID, ADI, SOYADI, SSKESASGUN, AYLIKBRUT, GUNLUKBRUT, "
            "SAATLIKBRUT, MKAZANC, EKKAZANC, TKAZANC, NETODENEN, GNETODENEN, GVTOPLAMINDSIZ, AGIT, AGIORAN, GVTOPLAM, "
            "SSKISCI, TKESINTI) VALUES "
            "(10, 1, 2024, 3, 1, 'Ali', 'Yılmaz', 30, 30000, 1000, 125, 30000, 400, 30400, 25000.5, 26000.75, 500, 300, 50, 200, 4200, 5000), "
            "(20, 2, 2024, 3, 1, 'Ayşe', 'Kaya', 30, 20002.5, 666.75, 83.34, 20002.5, 0, 20002.5, 17002.25, 17002.25, 100, 300, 50, 0, 2800.35, 3000.37), "
            "(30, 3, 2024, 3, 1, 'Can', 'Öz', 20, 25000, 833.33, 104.17, 16666.67, 0, 16666.67, 14000, 14000, NULL, 150, 25, 0, 2333.33, 2666.67), "
            "(40, 4, 2024, 3, 1, 'Deniz', 'Ak', 30, 22000, 733.33, 91.67, 22000, 0, 22000, 18000, 18500, 200, 200, 50, 0, 3080, 4000), "
            "(60, 6, 2024, 3, 2, 'Fatma', 'Su', 30, 40000, 1333.33, 166.67, 40000, 0, 40000, 31000, 31000, 900, 300, 50, 600, 5600, 9000)",
            "INSERT INTO PMESAI (MOTOID, MKODU, MADI, KATSAYI) VALUES (1, '01', 'NORMAL ÇALIŞMA', 1), (2, '02', 'HAFTA TATİLİ', 1)",
            "INSERT INTO PBORDROMESAI (MESAIID, BORDROID, GUN, SAAT) VALUES (1, 10, 26, 0), (2, 10, 4, 0), (1, 40, 26, 1.5), "
            "(1, 60, 30, 0)",
            "INSERT INTO PEKLER (EKOTOID, EKKODU, EKADI, KATSAYI) VALUES (1, 'E01', 'YOL YARDIMI', 1), (2, 'K01', 'SENDİKA AİDATI', -1)",
            "INSERT INTO PBORDROEKLER (EKID, BORDROID, TUTAR) VALUES (1, 10, 500), (2, 10, 100)",
            "INSERT INTO PPARAMETRE (FIRMAID, YIL, AY, AYBITIS, BORDROTIPI, AGITUTAR) VALUES (1, 2024, 1, 12, 'NORMAL', 20002.5)",
        };
        // Statements run in this order, so later rows can name the firms, departments, cards and
        // payrolls inserted before them.
        for (const char* sql : rows)
            db().exec(u8(sql));
    }

    // The selection starts as company 1, March 2024. Passing an empty list gives a selection that
    // names no company, which the reports treat as naming none rather than all.
    ReportSelection march(QList<int> companies = {1}) const
    {
        ReportSelection s;
        s.month = 3;
        s.year = 2024;
        s.company = 1;
        s.companies = companies;
        return s;
    }

    // A level-9 user with personnel and reports rights. The companies text is stored as written so
    // userCompanies has to parse it, and wageRight sets the UCRETY flag that decides whether pay
    // reports are allowed.
    void addUser(const char* code, const char* companies, int wageRight)
    {
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, FIRMA, PERSONEL, RAPORLAR, UCRETY) VALUES (?, ?, 9, ?, 1, 1, ?)"),
                  {u8(code), u8(code), u8(companies), wageRight});
    }
};

TEST_P(PayrollReports, SummaryCountsTheMonthsEdgesAndTheAllowanceUpToTheTax)
{
    // The monthly summary fills six datasets; slot 1 holds the head counts and title, slot 2 the
    // totals, slot 4 the additions and slot 5 the day lines.
    const PrintRequest r = payroll::monthlySummary(*sdm, march());
    EXPECT_EQ(r.layout, QStringLiteral("AYLIKICMAL"));
    ASSERT_EQ(r.datasets.size(), 6);
    // Hired on the 1st: a hire, not staff. Leaving in the month: staff and an exit.
    const struct {
        const char* column;
        int count;
    } counts[] = {{"GECENAYBAY", 2},      {"GECENAYBAYAN", 1},      {"ISEGIRENBAY", 0}, {"ISEGIRENBAYAN", 1},
                  {"ISTENAYRILANBAY", 1}, {"ISTENAYRILANBAYAN", 0}, {"TCALISAN", 4}};
    ASSERT_EQ(r.datasets[0].rows.rowCount(), 1);
    for (const auto& c : counts)
        EXPECT_EQ(first(r, 1, c.column).toInt(), c.count) << c.column;
    EXPECT_EQ(first(r, 1, "BASLIK").toString(), u8("TÜM DEPARTMANLAR   TÜM BORDRO TİPLERİ"));
    // The card without a department is in the totals.
    EXPECT_EQ(first(r, 2, "BORDRO").toInt(), 4);
    // 1500.25 matches the sum of GNETODENEN minus NETODENEN, which is 1000.25 for Ali and 500 for
    // Deniz.
    EXPECT_DOUBLE_EQ(first(r, 2, "EKMALIYET").toDouble(), 1500.25);
    // AG sums AGIT in full (300 + 300 + 150 + 200 = 950), while TAGIT caps each at the tax before
    // it, and Can's null tax caps his at 0.
    EXPECT_DOUBLE_EQ(first(r, 6, "AG").toDouble(), 950);
    EXPECT_DOUBLE_EQ(first(r, 6, "TAGIT").toDouble(), 300 + 100 + 0 + 200);
    // 12413.68 is the four SSKISCI shares and 200 is Ali's GVTOPLAM.
    EXPECT_NEAR(first(r, 6, "TISCIKESINTI").toDouble(), 12413.68 + 200, 1e-6);  // no unemployment or stamp share
    // Additions sort by name and carry their sign, so the union fee's 100 with KATSAYI -1 reads
    // -100.
    EXPECT_EQ(column(r.datasets[3].rows, "EKADI"), (QStringList{u8("SENDİKA AİDATI"), u8("YOL YARDIMI")}));
    EXPECT_DOUBLE_EQ(r.datasets[3].rows.value(0, QStringLiteral("EKTUTAR")).toDouble(), -100);
    // Day kinds follow their code order (01 before 02), not their names. 52 days is Ali's 26 plus
    // Deniz's 26, because Fatma's 30 days belong to company 2.
    EXPECT_EQ(column(r.datasets[4].rows, "MADI"), (QStringList{u8("NORMAL ÇALIŞMA"), u8("HAFTA TATİLİ")}));
    EXPECT_DOUBLE_EQ(r.datasets[4].rows.value(0, QStringLiteral("GUN")).toDouble(), 52);

    // The workforce chart counts with the same month edges.
    const PrintRequest w = payroll::labourOfficeReport(*sdm, march(), 1);
    EXPECT_EQ(first(w, 1, "DAIMIGECENAYBAY").toInt(), 2);
    EXPECT_EQ(first(w, 1, "DAIMIISEGIRENBAYAN").toInt(), 1);
    EXPECT_EQ(first(w, 1, "DAIMIISTENAYRILANNBAY").toInt(), 1);
    EXPECT_EQ(first(w, 1, "TCALISAN").toInt(), 4);
    EXPECT_EQ(first(w, 2, "AKTIFDONEMAY").toInt(), 3);
    // Report 2 lists the month's hires and report 3 its exits. The exits request carries three
    // datasets.
    const PrintRequest hires = payroll::labourOfficeReport(*sdm, march(), 2);
    EXPECT_EQ(column(hires.datasets[0].rows, "SICILID"), QStringList{QStringLiteral("2")});
    const PrintRequest exits = payroll::labourOfficeReport(*sdm, march(), 3);
    EXPECT_EQ(column(exits.datasets[0].rows, "SICILID"), QStringList{QStringLiteral("3")});
    EXPECT_EQ(exits.datasets.size(), 3);
}

TEST_P(PayrollReports, CardsWithoutDepartmentOrGroupAreNotLeftOut)
{
    // The order puts Deniz, who has no department, first and then D1 (Ali, Ayşe) and D2 (Can).
    // Cards with a null department or group still appear.
    const PrintRequest payslips = payroll::periodPayslips(*sdm, march());
    ASSERT_EQ(payslips.datasets.size(), 1);
    // Deniz has no department, Can no group; Fatma's payroll is the other company's.
    EXPECT_EQ(column(payslips.datasets[0].rows, "SICILID"),
              (QStringList{QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    ReportSelection d1 = march();
    d1.department = QStringLiteral("D1");
    // Filtering on D1 leaves only Ali and Ayşe.
    EXPECT_EQ(payroll::periodPayslips(*sdm, d1).datasets[0].rows.rowCount(), 2);

    const PrintRequest timesheet = payroll::timesheetTable(*sdm, march());
    // One row per day line, so Ali appears twice and Ayşe and Can, who have no day lines, not at
    // all. Deniz's row keeps a null department name.
    EXPECT_EQ(column(timesheet.datasets[0].rows, "SICILADSOYAD"),
              (QStringList{u8("Ali Yılmaz"), u8("Ali Yılmaz"), u8("Deniz Ak")}));
    EXPECT_TRUE(timesheet.datasets[0].rows.value(2, QStringLiteral("DEPADI")).isNull());

    // A card's payslip: master, day lines, additions (deductions negative); none without a payroll.
    ReportSelection one = march();
    // Card 1's payslip gives the master row (month name and company title), its day lines (26 days
    // times the daily 1000 gives 26000) and its additions with deductions negated.
    const PrintRequest card = payroll::cardPayslips(*sdm, one, 1);
    ASSERT_EQ(card.datasets.size(), 3);
    EXPECT_EQ(first(card, 1, "A2").toString(), QStringLiteral("MART"));
    EXPECT_EQ(first(card, 1, "UNVAN").toString(), u8("ACME TEKSTİL A.Ş."));
    EXPECT_DOUBLE_EQ(first(card, 2, "TMKAZANC").toDouble(), 26000);
    EXPECT_EQ(column(card.datasets[2].rows, "TMKAZANC"), (QStringList{QStringLiteral("500"), QStringLiteral("-100")}));
    // Card 5 has no March payroll and card 6 belongs to company 2, so both give empty datasets.
    EXPECT_TRUE(payroll::cardPayslips(*sdm, one, 5).datasets[0].rows.isEmpty());
    EXPECT_TRUE(payroll::cardPayslips(*sdm, one, 6).datasets[0].rows.isEmpty());  // not this company's
}

TEST_P(PayrollReports, QuickSummaryTakesThePeriodByValue)
{
    // Two users working on March: a join with DONEM would count each payroll twice.
    db().exec(QStringLiteral("INSERT INTO DONEM (DONEMAY, DONEMYIL, FIRMAID, USERK) VALUES (3, 2024, 1, 'A'), (3, 2024, 1, 'B')"));
    // activeOnly and extraCondition are set to show they are ignored: the "1 = 0" condition would
    // otherwise leave nothing.
    ReportSelection s = march();
    s.activeOnly = true;
    s.extraCondition = QStringLiteral("1 = 0");  // neither is used here
    // One part per department code, in code order. Deniz's payroll, with no department, forms no
    // part.
    const std::vector<payroll::DepartmentSummary> parts = payroll::quickSummary(*sdm, s);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].code, QStringLiteral("D1"));
    EXPECT_EQ(parts[1].code, QStringLiteral("D2"));
    EXPECT_EQ(first(parts[0].print, 2, "BORDRO").toInt(), 2);
    EXPECT_EQ(first(parts[1].print, 2, "BORDRO").toInt(), 1);
    EXPECT_EQ(first(parts[0].print, 1, "BASLIK").toString(), u8("Departman : ÜRETİM   TÜM BORDRO TİPLERİ"));

    // With this Menu setting on, the quick summary refuses to run until a group is chosen.
    sdm->WriteConfig(QStringLiteral("Menu"), QStringLiteral("Kestrana Raporlari"), QStringLiteral("1"));
    try {
        payroll::quickSummary(*sdm, s);
        ADD_FAILURE() << "a group is needed";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), u8("Grubu Seçiniz..."));
    }
    s.group = QStringLiteral("A");
    // Group A keeps both D1 payrolls, since Ali and Ayşe are in group A.
    EXPECT_EQ(first(payroll::quickSummary(*sdm, s)[0].print, 2, "BORDRO").toInt(), 2);
}

TEST_P(PayrollReports, AllCompaniesMeansTheUsersCompanies)
{
    // An empty company list means every company in PFIRMA.
    addUser("HEPSI", "", 1);
    // The list is split on commas, blanks are trimmed, and empty or non-numeric pieces are
    // dropped, which leaves 2 and 3.
    addUser("IKI", ",2, 3,x", 1);
    UseBatchUser(*sdm, QStringLiteral("HEPSI"));
    EXPECT_EQ(payroll::userCompanies(*sdm), (QList<int>{1, 2, 3}));
    UseBatchUser(*sdm, QStringLiteral("IKI"));
    const QList<int> mine = payroll::userCompanies(*sdm);
    EXPECT_EQ(mine, (QList<int>{2, 3}));
    EXPECT_EQ(column(payroll::withholdingReport(*sdm, march(mine)).datasets[0].rows, "FIRMAID"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(column(payroll::periodPayslips(*sdm, march(mine)).datasets[0].rows, "SICILID"), QStringList{QStringLiteral("6")});
    // The summary's first dataset has a row for each listed company, even company 3 with no
    // payroll, while the withholding and payslip reports show only company 2's data.
    EXPECT_EQ(column(payroll::monthlySummary(*sdm, march(mine)).datasets[0].rows, "FIRMAID"),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(payroll::timesheetTable(*sdm, march({})).datasets[0].rows.isEmpty());  // a list naming no company
}

TEST_P(PayrollReports, HostileSettingsAndFiltersStayValues)
{
    const struct {
        const char* configured;
        const char* used;
    } keys[] = {
        {"PSICIL.SOYADI, adi", "PSICIL.SOYADI,PSICIL.ADI"},
        {"SICILNO", "PSICIL.SICILNO"},
        {"ADI; DROP TABLE PSICIL", "PSICIL.ADI,PSICIL.SOYADI"},
        {"(SELECT 1)", "PSICIL.ADI,PSICIL.SOYADI"},
        {"ADI,YOKBOYLE", "PSICIL.ADI,PSICIL.SOYADI"},
        {"PBORDRO.AGIT", "PSICIL.ADI,PSICIL.SOYADI"},
        {"", "PSICIL.ADI,PSICIL.SOYADI"},
    };
    // A configured sort key is kept only if every part is a known PSICIL column. It is then
    // qualified and uppercased. Anything else, even one unknown column among good ones, falls back
    // to first and last name.
    for (const auto& k : keys)
        EXPECT_EQ(payroll::allowanceSortKey(u8(k.configured)), u8(k.used)) << k.configured;

    sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("Asgari Gecim Hesaplama Siralama"),
                     QStringLiteral("ADI; DELETE FROM PSICIL"));
    const PrintRequest allowance = payroll::allowanceReport(*sdm, march());
    // The yearly base is AGITUTAR over months 1 to 12, 20002.5 times 12 giving 240030. Rows carry
    // half of that, 120015. The setting is unusable, so the rows sort by name.
    EXPECT_DOUBLE_EQ(first(allowance, 1, "YILLIKAUCRET").toDouble(), 240030);
    EXPECT_EQ(column(allowance.datasets[1].rows, "ADISOYADI"), (QStringList{u8("Ali Yılmaz"), u8("Ayşe Kaya"), u8("Can Öz"), u8("Deniz Ak")}));
    EXPECT_DOUBLE_EQ(allowance.datasets[1].rows.value(0, QStringLiteral("AGITUTAR")).toDouble(), 120015);
    // Ayşe's 300 allowance is capped at her 100 of tax.
    EXPECT_DOUBLE_EQ(allowance.datasets[1].rows.value(1, QStringLiteral("AGIT3")).toDouble(), 100);

    // Typed filters only filter.
    ReportSelection s = march();
    // Quotes in a filter are matched literally, so no department, group or payroll type matches
    // and the counts drop to zero instead of widening.
    s.department = QStringLiteral("D1' OR '1'='1");
    EXPECT_EQ(first(payroll::monthlySummary(*sdm, s), 2, "BORDRO").toInt(), 0);
    s = march();
    s.group = QStringLiteral("%' OR '1'='1");
    EXPECT_TRUE(payroll::periodPayslips(*sdm, s).datasets[0].rows.isEmpty());
    EXPECT_TRUE(payroll::salaryReport(*sdm, s, 1).datasets[0].rows.isEmpty());
    s = march();
    s.payrollTypes = {QStringLiteral("NORMAL') OR ('1'='1")};
    EXPECT_EQ(first(payroll::labourOfficeReport(*sdm, s, 1), 1, "TCALISAN").toInt(), 0);
    // All six cards remain after the stored setting and the filters have been used.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSICIL")).toInt(), 6);

    // A null minimum-wage amount is refused with a UserError before any dataset is built.
    db().exec(QStringLiteral("UPDATE PPARAMETRE SET AGITUTAR = NULL"));
    try {
        payroll::allowanceReport(*sdm, march());
        ADD_FAILURE() << "no allowance base";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), u8("Asgari Ücret Brüt Tutarı Sıfır Olamaz.Parametrelerden Kontrol Ediniz.."));
    }
}

TEST_P(PayrollReports, SalaryReportsSumTheGroupOfThePeriod)
{
    ReportSelection s = march();
    s.group = QStringLiteral("A");
    const PrintRequest salary = payroll::salaryReport(*sdm, s, 1);
    // Group A: Ali and Ayşe in D1, Deniz without department (first).
    EXPECT_EQ(column(salary.datasets[0].rows, "DEPKODU"), (QStringList{QString(), QStringLiteral("D1")}));
    EXPECT_DOUBLE_EQ(salary.datasets[0].rows.value(1, QStringLiteral("KISIADET")).toDouble(), 2);
    const PrintRequest deductions = payroll::salaryReport(*sdm, s, 2);
    ASSERT_EQ(deductions.datasets.size(), 3);
    const ResultSet& d = deductions.datasets[0].rows;
    // The deductions report has eleven fixed rows. The first sums the employee social-security
    // shares of the three group-A payrolls, and the last is the union deduction.
    ASSERT_EQ(d.rowCount(), 11);
    EXPECT_EQ(d.value(0, QStringLiteral("KESINTI")).toString(), u8("SOSYAL SİGORTA İŞÇİ"));
    EXPECT_DOUBLE_EQ(d.value(0, QStringLiteral("TUTAR")).toDouble(), 4200 + 2800.35 + 3080);
    EXPECT_EQ(d.value(10, QStringLiteral("KESINTI")).toString(), u8("SENDİKA KESİNTİSİ"));
    EXPECT_EQ(first(deductions, 2, "FIRMA").toString(), u8("ACME TEKSTİL A.Ş."));
}

// `payroll report` run as the command line runs it.
class PayrollReportCommand : public PayrollReports {
protected:
    void SetUp() override
    {
        PayrollReports::SetUp();
        // The default layouts are installed so the command can find them, and every file goes to
        // one output directory under the test home.
        reports::installDefaultReports(sdm->installDir());
        out = home->filePath(QStringLiteral("cikti"));
    }

    // Appends --out unless the caller gave one. An unparsable line returns -1 before anything
    // runs. A named user becomes the batch user, and the prompter is cleared so errors from
    // earlier runs are not counted.
    int run(const QStringList& args, const QString& user = {})
    {
        QStringList line{QStringLiteral("payroll"), QStringLiteral("report")};
        line << args;
        if (!args.contains(QStringLiteral("--out")))
            line << QStringLiteral("--out") << out;
        std::optional<cli::Options> o = cli::parseOptions(line);
        if (!o)
            return -1;
        o->user = user;
        if (!user.isEmpty())
            UseBatchUser(*sdm, user);
        prompter.clear();
        return cli::runPayrollReport(*sdm, *o, prompter);
    }
    static QStringList march(const char* layout)
    {
        return {QString::fromLatin1(layout), QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--year"),
                QStringLiteral("2024"), QStringLiteral("--month"), QStringLiteral("3")};
    }
    QByteArray file(const QString& name) const
    {
        QFile f(QDir(out).filePath(name));
        // A missing file reads as an empty array, so assertions on it fail rather than throw.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList written() const { return QDir(out).entryList(QDir::Files, QDir::Name); }

    QString out;
};

TEST_P(PayrollReportCommand, WritesTheSameFilesOnBothEngines)
{
    ASSERT_EQ(run(march("HRPASB")), 0) << prompter.errors.join(u'\n').toStdString();
    EXPECT_EQ(written(), (QStringList{QStringLiteral("HRPASB.pdf"), QStringLiteral("HRPASB_1.csv")}));
    // One CSV per dataset slot, with CRLF line ends and plain number text. Deniz's null department
    // becomes an empty field.
    EXPECT_EQ(file(QStringLiteral("HRPASB_1.csv")), u8("DEPADI,MESAI,SICILADSOYAD,GUN,SAAT\r\n"
                                                       "ÜRETİM,NORMAL ÇALIŞMA,Ali Yılmaz,26,0\r\n"
                                                       "ÜRETİM,HAFTA TATİLİ,Ali Yılmaz,4,0\r\n"
                                                       ",NORMAL ÇALIŞMA,Deniz Ak,26,1.5\r\n")
                                                        .toUtf8());
    EXPECT_TRUE(file(QStringLiteral("HRPASB.pdf")).startsWith("%PDF"));

    ASSERT_EQ(run(march("PERSCIKISEK2")), 0) << prompter.errors.join(u'\n').toStdString();
    // Splitting on '\n' gives the header, Can's single exit and the empty piece after the final
    // CRLF. The dates are written in ISO form.
    const QList<QByteArray> exits = file(QStringLiteral("PERSCIKISEK2_1.csv")).split('\n');
    ASSERT_EQ(exits.size(), 3);
    EXPECT_TRUE(exits[1].contains(",2021-05-10,2024-03-20,")) << exits[1].constData();
    EXPECT_TRUE(file(QStringLiteral("PERSCIKISEK2.pdf")).startsWith("%PDF"));

    // "Hızlı İcmal": each file holds the departments in code order, led by their code.
    ASSERT_EQ(run(march("AYLIKICMAL") << QStringLiteral("--per-department")), 0) << prompter.errors.join(u'\n').toStdString();
    // In the per-department file each row starts with its code. D1 sums Ali's and Ayşe's 30 + 30
    // days and D2 has Can's 20. Null debt and advance totals stay empty.
    EXPECT_EQ(file(QStringLiteral("AYLIKICMAL_2.csv")),
              QByteArray("DEPKODU,EKMALIYET,GUN,BORDRO,TMKAZANC,TBORC,TAVANS,TEKKAZANC,TTKAZANC\r\n"
                         "D1,1000.25,60,2,50002.5,,,400,50402.5\r\n"
                         "D2,0,20,1,16666.67,,,0,16666.67\r\n"));
    EXPECT_TRUE(file(QStringLiteral("AYLIKICMAL_1.csv")).startsWith("DEPKODU,FIRMAID,BASLIK,DEPT,"));
    for (int slot = 1; slot <= 6; ++slot)
        EXPECT_TRUE(written().contains(QStringLiteral("AYLIKICMAL_%1.csv").arg(slot))) << slot;
    EXPECT_TRUE(file(QStringLiteral("AYLIKICMAL.pdf")).startsWith("%PDF"));

    // A field with a comma or a quote is quoted.
    EXPECT_EQ(cli::csvLine({QStringLiteral("a,b"), QStringLiteral("say \"x\""), QString()}), QByteArray("\"a,b\",\"say \"\"x\"\"\",\r\n"));
    EXPECT_EQ(plainValueText(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    // Large doubles print without an exponent, and a midnight QDateTime prints as its date alone.
    EXPECT_EQ(plainValueText(1e6), QStringLiteral("1000000"));
    EXPECT_EQ(plainValueText(QDateTime(QDate(2024, 3, 1), QTime(0, 0))), QStringLiteral("2024-03-01"));
}

TEST_P(PayrollReportCommand, RefusalsLeaveNoFiles)
{
    addUser("MAASSIZ", "", 0);
    addUser("BETA", ",2,", 1);
    const struct {
        QStringList args;
        const char* user;
        int code;
        const char* message;
    } cases[] = {
        {march("HESAPPUSULA2"), "MAASSIZ", 1, "Giriş Yetkiniz Yok..."},
        {march("AGIND"), "MAASSIZ", 1, "Giriş Yetkiniz Yok..."},
        {march("HRPASB"), "BETA", 1, "1 nolu firmaya yetkiniz yok."},
        {march("YOKBOYLE"), "", 1, "Tanımsız bordro raporu: YOKBOYLE"},
        {march("HRHP22"), "", 1, "Hesap pusulası için sicil seçiniz (--employee)."},
        {march("HRPASB") << QStringLiteral("--per-department"), "", 2, "--per-department"},
        {{QStringLiteral("HRPASB"), QStringLiteral("--company"), QStringLiteral("1")}, "", 2, "usage:"},
        {march("HRHP22") << QStringLiteral("--employee") << QStringLiteral("x"), "", 2, "usage:"},
    };
    for (const auto& c : cases) {
        const QString label = c.args.join(u' ') + u' ' + QString::fromLatin1(c.user);
        EXPECT_EQ(run(c.args, QString::fromLatin1(c.user)), c.code) << label.toStdString();
        EXPECT_TRUE(prompter.errors.join(u'\n').startsWith(u8(c.message))) << prompter.errors.join(u'\n').toStdString();
        EXPECT_TRUE(written().isEmpty()) << label.toStdString() << written().join(u' ').toStdString();
    }
    // Without a parameter record the allowance report fails with exit code 1, reports the
    // allowance-base error alone and writes nothing.
    db().exec(QStringLiteral("DELETE FROM PPARAMETRE"));
    EXPECT_EQ(run(march("AGIND")), 1);
    EXPECT_EQ(prompter.errors, QStringList{u8("Asgari Ücret Brüt Tutarı Sıfır Olamaz.Parametrelerden Kontrol Ediniz..")});
    EXPECT_TRUE(written().isEmpty());

    // The timesheet table shows no pay; the other company's user sees theirs under "all companies".
    EXPECT_EQ(run(march("HRPASB"), QStringLiteral("MAASSIZ")), 0) << prompter.errors.join(u'\n').toStdString();
    sdm->session().ActiveCompanyId = 2;
    QStringList beta = march("HESAPPUSULA2");
    // Index 2 is the value after --company. The BETA user, limited to company 2, then sees Fatma's
    // payslip under --all-companies.
    beta[2] = QStringLiteral("2");
    EXPECT_EQ(run(beta << QStringLiteral("--all-companies"), QStringLiteral("BETA")), 0) << prompter.errors.join(u'\n').toStdString();
    const QList<QByteArray> lines = file(QStringLiteral("HESAPPUSULA2_1.csv")).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains("Fatma Su")) << lines[1].constData();
}

}  // namespace

// Instantiates the parameterised suites, so each TEST_P above runs once for every parameter the
// macro supplies.
MORVENA_ON_BOTH_ENGINES(PayrollReports);
MORVENA_ON_BOTH_ENGINES(PayrollReportCommand);
