// morvena-cli as a user runs it: commands, exit codes, and two workstations
// preparing one month at the same time.
#include "db/hooks.h"
#include "payrollfixture.h"
#include "support/process.h"
#include "support/testdb.h"

#include <QFile>
#include <QSet>
#include <cmath>
#include <QProcess>

using namespace morvena;
using morvena::test::DbTest;

namespace {

using CliRun = test::ProcessRun;

// Runs the built morvena-cli with the given arguments and returns its exit code and its stdout and
// stderr text.
CliRun cli(const QStringList& args) { return test::runProcess(QStringLiteral(MORVENA_CLI_PATH), args); }

}  // namespace

TEST(Cli, UsageErrorsExitWithTwo)
{
    QTemporaryDir home;
    // The bad calls are: no arguments; an unknown command; prepare without --company or --month;
    // both --db and --pg; and reference on a file that does not exist in the empty folder.
    const QStringList bad[] = {
        {},
        {QStringLiteral("--home"), home.path(), QStringLiteral("yok")},
        {QStringLiteral("--home"), home.path(), QStringLiteral("payroll"), QStringLiteral("prepare"), QStringLiteral("--year"),
         QStringLiteral("2024")},
        {QStringLiteral("--db"), QStringLiteral("a.db"), QStringLiteral("--pg"), QStringLiteral("dbname=x"), QStringLiteral("init")},
        {QStringLiteral("--home"), home.path(), QStringLiteral("--db"), home.filePath(QStringLiteral("yok.db")),
         QStringLiteral("reference")},
    };
    for (const QStringList& args : bad) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.code, 2) << args.join(u' ').toStdString();
        // A usage error prints nothing to stdout.
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(Cli, AFileThatIsNoDatabaseIsToldInOneLine)
{
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("bozuk.db"));
    // Fixed, non-random bytes that are not a database file.
    QByteArray noise(5000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 131 + 7) % 251);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(noise);
    }
    for (const char* command : {"init", "reference"}) {
        const CliRun r = cli({QStringLiteral("--home"), home.path(), QStringLiteral("--db"), file, QString::fromLatin1(command)});
        EXPECT_EQ(r.code, 2) << command;
        // The error must be a single line, which trimmed() and a count of zero newlines confirm.
        EXPECT_EQ(r.err.trimmed().count(u'\n'), 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("bir veritabanı dosyası değil"))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Neither command may write to a file it could not open as a database. Its bytes must be
    // unchanged.
    EXPECT_EQ(f.readAll(), noise);
}

TEST(Cli, InitReferenceAndPrepareOnANewFile)
{
    QTemporaryDir home;
    const QString file = home.filePath(QStringLiteral("sirket.db"));
    const QStringList base{QStringLiteral("--home"), home.path(), QStringLiteral("--db"), file};
    CliRun r = cli(base + QStringList{QStringLiteral("init")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("init: ")));
    r = cli(base + QStringList{QStringLiteral("reference")});
    ASSERT_EQ(r.code, 0);
    // The count of filled tables is part of the exact output text checked here.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("reference: 11 tablo dolduruldu")));
    {
        morvena::test::ScriptedPrompter prompter;
        TFSDM sdm(InstallDir(home.path()), {}, &prompter);
        ConnectionParams p;
        p.database = file;
        sdm.setDirectConnection(p);
        ASSERT_TRUE(sdm.ConnectDatabase());
        // The rows that reference put into PMESAI and PEKLER are deleted before
        // insertPayrollCompany adds its data.
        sdm.DB().exec(QStringLiteral("DELETE FROM PMESAI"));
        sdm.DB().exec(QStringLiteral("DELETE FROM PEKLER"));
        morvena::test::insertPayrollCompany(sdm);
    }
    const QStringList prepare{QStringLiteral("payroll"), QStringLiteral("prepare"), QStringLiteral("--company"), QStringLiteral("1"),
                              QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--month"), QStringLiteral("3")};
    r = cli(base + prepare);
    // Exit code 1 reports that a candidate failed while the others were still prepared: 3 prepared
    // and 1 failed out of 4.
    EXPECT_EQ(r.code, 1);  // one employee has no parameters
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("payroll prepare: 3 hazırlandı, 1 hatalı, 4 aday"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("005 SicilNolu Kayıt Atlandı Hata")));
    r = cli(base + QStringList{QStringLiteral("payroll"), QStringLiteral("calc"), QStringLiteral("--company"), QStringLiteral("1"),
                               QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--month"), QStringLiteral("3")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("payroll calc: 3 hesaplandı, 0 hatalı"));
}

// Runs morvena-cli against the test's own database.
class CliDbTest : public DbTest {
protected:
    QStringList arguments(const QStringList& command)
    {
        // The connection arguments come after --home and its path, in the form the current engine
        // parameter needs.
        return QStringList{QStringLiteral("--home"), home->path()} + test::cliConnection(tdb->params(), GetParam()) + command;
    }
    CliRun run(const QStringList& command) { return cli(arguments(command)); }
    // The arguments of a payroll command for company 1 and the given year and month.
    static QStringList payroll(const char* what, int year, int month)
    {
        return {QStringLiteral("payroll"), QString::fromLatin1(what), QStringLiteral("--company"), QStringLiteral("1"),
                QStringLiteral("--year"), QString::number(year), QStringLiteral("--month"), QString::number(month)};
    }
};

// 2023 in two parameter records (the minimum wage rose in July), set up with
// plain SQL, and a 30,000 TL gross wage prepared month by month: the
// minimum-wage exemptions follow the record of each month and the minimum
// wage's own cumulative tax base.
TEST_P(CliDbTest, AYearOfTwoParameterRecords)
{
    // A fresh database needs the reference tables before the rows below can point at them.
    ASSERT_EQ(run({QStringLiteral("reference")}).code, 0);
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ACME')"));
    struct Half {
        int from, to;
        double minimumWage;
    };
    // Each half-year row binds its first and last month, the minimum wage twice, and 7.5 times the
    // minimum wage, in that order, to the five placeholders.
    for (const Half h : {Half{1, 6, 10008}, Half{7, 12, 13414.5}})
        db().exec(QStringLiteral(
                      "INSERT INTO PPARAMETRE (FIRMAID, YIL, AY, AYBITIS, AUBUYUK, SSKTABAN, SSKTAVAN, BORDROTIPI, CALGUNU, CALSAATI, "
                      "AGITUTAR, SSKHASTALIK, SSKMALULYAS, ISSIZLIK, SSKISKAZAV, SSKHASTALIKV, SSKMALULYASV, ISSIZLIKV, SGDP, SGDPV, "
                      "DAMGAVERGISI, GVLIMIT1, GVLIMIT2, GVLIMIT3, GVLIMIT4, GVORAN1, GVORAN2, GVORAN3, GVORAN4, GVORAN5) VALUES "
                      "(1, 2023, ?, ?, ?, ?, ?, 'NORMAL', 30, 7.5, 1, 5, 9, 1, 2, 7.5, 11, 2, 7.5, 22.5, 7.59, 70000, 150000, "
                      "550000, 1900000, 15, 20, 27, 35, 40)"),
                  {h.from, h.to, h.minimumWage, h.minimumWage, h.minimumWage * 7.5});
    // A cross join gives every PMESAI kind a row for each of the two parameter records. Kinds '01'
    // and '02' get 26 and 4 days, and the rest get 0.
    db().exec(QStringLiteral("INSERT INTO PARAMMESAI (MESAIID, PARAMETREID, KATSAYI, GUN, SAAT) SELECT K.MOTOID, P.PARAMETREID, "
                             "K.KATSAYI, CASE K.MKODU WHEN '01' THEN 26 WHEN '02' THEN 4 ELSE 0 END, 0 FROM PMESAI K, PPARAMETRE P"));
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, BORDROTIPI, ISEGIRIS, UCRET, UCRETDVZ, "
                             "UCRETTIPI, UCRETSTATUSU, SIGORTASTATUSU, AKTIF) VALUES (1, '001', 'Ali', 'Yılmaz', 1, 'NORMAL', "
                             "'2020-01-01', 30000, 'TL', 'BRUT', 'AY', 'NORMAL', 1)"));

    // The same exemptions as the 2023 in-memory test. They follow here from the two stored
    // parameter records instead of from per-month law parameters.
    const double incomeTaxExemption[] = {1276.02, 1276.02, 1276.02, 1276.02, 1276.02, 1276.02, 1710.35, 1902.62};
    for (int month = 1; month <= 8; ++month) {
        const CliRun r = run(payroll("prepare", 2023, month));
        ASSERT_EQ(r.code, 0) << month << r.err.toStdString();
        const ResultSet p = db().query(QStringLiteral("SELECT GVISTISNA, DVISTISNA, SSKISCI, ISSISCI FROM PBORDRO WHERE AY = ?"), {month});
        ASSERT_EQ(p.rowCount(), 1);
        EXPECT_DOUBLE_EQ(p.value(0, 0).toDouble(), incomeTaxExemption[month - 1]) << month;
        // 10,008 and 13,414.50 at 7.59 per thousand give 75.96 and 101.82.
        EXPECT_DOUBLE_EQ(p.value(0, 1).toDouble(), month <= 6 ? 75.96 : 101.82) << month;
        // 14% and 1% of 30,000.
        EXPECT_DOUBLE_EQ(p.value(0, 2).toDouble(), 4200) << month;
        EXPECT_DOUBLE_EQ(p.value(0, 3).toDouble(), 300) << month;
    }
    // January: 30,000 - 4,200 - 300 - (3,825 - 1,276.02) - (227.70 - 75.96).
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT NETUCRET FROM PBORDRO WHERE AY = 1")).toDouble(), 22799.28);
    // A recalculation of the month changes nothing.
    EXPECT_EQ(run(payroll("calc", 2023, 8)).code, 0);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT GVISTISNA FROM PBORDRO WHERE AY = 8")).toDouble(), 1902.62);
}

TEST_P(CliDbTest, APasswordOnTheCommandLineWorksButIsWarnedAbout)
{
    // This relies on cliConnection's value for PostgreSQL sitting at index 3, right after --home,
    // its path and the connection option.
    QStringList args = arguments({QStringLiteral("reference")});
    if (GetParam() == Engine::PostgreSQL)
        args[3] += QStringLiteral(" password=gizli");  // the test server trusts its socket
    const CliRun r = cli(args);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.contains(QStringLiteral("PostgreSQL şifre dosyasıdır")), GetParam() == Engine::PostgreSQL) << r.err.toStdString();
    // The password may be used but never echoed back to stderr.
    EXPECT_FALSE(r.err.contains(QLatin1String("gizli")));
}

TEST_P(CliDbTest, TwoWorkstationsPrepareEachPayrollOnce)
{
    morvena::test::insertPayrollCompany(*sdm);
    // A company of 120 employees on the standard payroll type.
    {
        // The 120 cards go in one transaction, which commits them together before either process
        // starts. Their numbers are zero-padded to four digits.
        Transaction tx(db());
        for (int i = 100; i < 220; ++i)
            db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, BORDROTIPI, ISEGIRIS, UCRET, UCRETDVZ, "
                                     "UCRETTIPI, UCRETSTATUSU, AKTIF, SIGORTASTATUSU) VALUES (?, ?, 'Ad', 'Soyad', 1, 'NORMAL', "
                                     "'2020-01-01', 25000, 'TL', 'BRUT', 'AY', 1, 'NORMAL')"),
                      {i, QStringLiteral("%1").arg(i, 4, 10, QChar(u'0'))});
        tx.commit();
    }
    const QStringList args = arguments(payroll("prepare", 2024, 3));
    QProcess a, b;
    a.start(QStringLiteral(MORVENA_CLI_PATH), args);
    b.start(QStringLiteral(MORVENA_CLI_PATH), args);
    // Both processes are waited on. Their exit codes are not checked, because one card from
    // insertPayrollCompany fails on every run.
    ASSERT_TRUE(a.waitForFinished(240000));
    ASSERT_TRUE(b.waitForFinished(240000));
    // 120 new cards plus the 3 that insertPayrollCompany's company prepares. Two concurrent runs
    // must still give one payroll per card and month, each with its own BORDROID.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PBORDRO")).toInt(), 123);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT SICILID FROM PBORDRO GROUP BY SICILID, YIL, AY "
                                         "HAVING COUNT(*) > 1) D"))
                  .toInt(),
              0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT BORDROID) FROM PBORDRO")).toInt(), 123);
}

// "--diff" against the rows read with plain SQL before and after: every
// changed column of every payroll, with its stored and new value.
TEST_P(CliDbTest, RecalculationDifferencesMatchTheStoredRows)
{
    morvena::test::insertPayrollCompany(*sdm);
    // Exit code 1 because one card lacks parameters. The three others get payrolls.
    ASSERT_EQ(run(payroll("prepare", 2024, 3)).code, 1);  // card 5 has no parameters
    // The fractional wage and the nulled EGSAYI give the recalculation differences to report.
    db().exec(QStringLiteral("UPDATE PBORDRO SET UCRET = 25000.55, EGSAYI = NULL WHERE SICILID = 1"));
    const QString snapshot = QStringLiteral("SELECT * FROM PBORDRO ORDER BY BORDROID");
    const ResultSet before = db().query(snapshot);
    const CliRun r = run(payroll("calc", 2024, 3) << QStringLiteral("--diff"));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const ResultSet after = db().query(snapshot);

    QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeLast(), QStringLiteral("payroll calc: 3 hesaplandı, 0 hatalı"));
    QSet<QString> reported, parameters;
    for (const QString& line : lines) {
        const QStringList f = line.split(u'\t');
        // A PARAMETRE line has three fields, the first being the payroll. Any other line has four:
        // payroll id, column, stored value and new value.
        if (f.value(1) == u"PARAMETRE") {
            ASSERT_EQ(f.size(), 3) << line.toStdString();
            parameters << f[0];
            continue;
        }
        ASSERT_EQ(f.size(), 4) << line.toStdString();
        reported << f[0] + u'.' + f[1];
        int row = 0;
        // The payroll of each line is found by a linear search for its BORDROID among the rows
        // read after the run.
        while (row < after.rowCount() && after.value(row, QStringLiteral("BORDROID")).toString() != f[0])
            ++row;
        ASSERT_LT(row, after.rowCount()) << line.toStdString();
        // Full precision with "." decimals: the numbers read back exactly.
        EXPECT_EQ(f[2].toDouble(), before.value(row, f[1]).toDouble()) << line.toStdString();
        EXPECT_EQ(f[3].toDouble(), after.value(row, f[1]).toDouble()) << line.toStdString();
    }
    // One PARAMETRE line for each of the three payrolls.
    EXPECT_EQ(parameters.size(), 3);
    // Every column that changed by over half a kuruş is reported, and only those.
    QSet<QString> changed;
    for (int row = 0; row < after.rowCount(); ++row)
        for (const QString& c : after.columns()) {
            const QVariant b = before.value(row, c), a = after.value(row, c);
            // A column counts as changed if its nullness differs, or its number moves by more than
            // 0.005. Two text values that both read as zero but differ as text also count, when
            // the stored one is a string.
            const bool differs = b.isNull() != a.isNull() || std::fabs(b.toDouble() - a.toDouble()) > 0.005
                                 || (b.toDouble() == 0 && a.toDouble() == 0 && b.toString() != a.toString() && b.typeId() == QMetaType::QString);
            if (differs)
                changed << after.value(row, QStringLiteral("BORDROID")).toString() + u'.' + c.toUpper();
        }
    EXPECT_EQ(reported, changed);
    EXPECT_TRUE(reported.contains(before.value(0, QStringLiteral("BORDROID")).toString() + QStringLiteral(".AYLIKBRUT")));
    // UCRET was changed by hand above but is kept by calc, so it is never reported.
    EXPECT_FALSE(r.out.contains(QStringLiteral("\tUCRET\t")));  // the wage typed on the payroll stays
}

// The worked example of the law's text, stored and printed; a refusal
// leaves the stored row as it was.
TEST_P(CliDbTest, SeverancePrintsAndStoresTheFigures)
{
    ASSERT_EQ(run({QStringLiteral("reference")}).code, 0);
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ACME')"));
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, ISEGIRIS, GOREVI) VALUES "
                             "(1, '001', 'Ali', 'Yılmaz', 1, '2005-03-01', 'Usta')"));
    // Stored payrolls of 2008 and December 2007 provide the cumulative tax bases the severance
    // calculation reads.
    db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, KUMDEVIR, GVMATRAH1, GVMATRAH2) VALUES "
                             "(10, 1, 2008, 1, 0, 2500, 0), (11, 1, 2008, 2, 2500, 2500, 0), (12, 1, 2007, 12, 40000, 9000, 0)"));
    const QStringList severance{QStringLiteral("severance"), QStringLiteral("--employee"), QStringLiteral("1"), QStringLiteral("--exit"),
                                QStringLiteral("2008-03-01"), QStringLiteral("--wage"), QStringLiteral("1000")};
    const CliRun r = run(severance);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The notice pay is 1,000 / 30 × 56 = 1,866.67, and 15% of that is 280.00.
    EXPECT_EQ(r.out, QStringLiteral("IHBARGUN=56\nKIDEMGUN=1097\nBRUTIHBAR=1866.67\nIHBARGELIR=280.00\nIHBARDAMGA=12.32\n"
                                    "NETIHBAR=1574.35\nBRUTKIDEM=3002.74\nKIDEMDAMGA=19.82\nNETKIDEM=2982.92\nTTAZMINAT=4557.27\n"
                                    "GUN SAYISI : 3 YIL- 0 AY- 1 GUN (1097 GUN)\n"));
    // Exactly one stored row must exist, with the net figure, the calculated flag and the position
    // copied from the card.
    const QString stored = QStringLiteral("SELECT COUNT(*), MAX(NETKIDEM), MAX(HESAPLANDI), MAX(GOREV) FROM IHBARKIDEM WHERE SICILID = 1");
    ResultSet row = db().query(stored);
    EXPECT_EQ(row.value(0, 0).toInt(), 1);
    EXPECT_DOUBLE_EQ(row.value(0, 1).toDouble(), 2982.92);
    EXPECT_EQ(row.value(0, 2).toInt(), 1);
    EXPECT_EQ(row.value(0, 3).toString(), QStringLiteral("Usta"));
    // The base of 2007 (49,000) puts the notice pay in the 27 % band.
    const CliRun earlier = run(QStringList(severance) << QStringLiteral("--year") << QStringLiteral("2007"));
    ASSERT_EQ(earlier.code, 0) << earlier.err.toStdString();
    EXPECT_TRUE(earlier.out.contains(QStringLiteral("IHBARGELIR=653.33\n"))) << earlier.out.toStdString();
    // Refused without a group entry date, and without service: the row stays.
    const double kept = db().scalar(QStringLiteral("SELECT IHBARGELIR FROM IHBARKIDEM WHERE SICILID = 1")).toDouble();
    // --group-entry is given without a date, so the command is refused with exit code 1 and its
    // message alone on stderr.
    const CliRun group = run(QStringList(severance) << QStringLiteral("--group-entry"));
    EXPECT_EQ(group.code, 1);
    EXPECT_EQ(group.err.trimmed(), QStringLiteral("Bünyeye Giriş Tarihi olmadan İhbar ve Kıdem Hesabı Yapılamaz.."));
    // An exit date before the 2005 entry date means no service: the command exits with 1 and
    // prints nothing.
    const CliRun none = run({QStringLiteral("severance"), QStringLiteral("--employee"), QStringLiteral("1"), QStringLiteral("--exit"),
                             QStringLiteral("2004-03-01"), QStringLiteral("--wage"), QStringLiteral("1000")});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.out.isEmpty());
    // Neither refusal changes or adds a stored row.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT IHBARGELIR FROM IHBARKIDEM WHERE SICILID = 1")).toDouble(), kept);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM IHBARKIDEM")).toInt(), 1);
}

// "payroll report" from the tool itself: the files of every dataset and the PDF.
TEST_P(CliDbTest, PayrollReportWritesItsFiles)
{
    morvena::test::insertPayrollCompany(*sdm);
    // The exit code is not checked, since one card always fails to prepare. The report only needs
    // the payrolls that were prepared.
    run(payroll("prepare", 2024, 3));
    const QString out = home->filePath(QStringLiteral("rapor"));
    QStringList command = payroll("report", 2024, 3);
    // The report name goes right after "payroll report", before the company option.
    command.insert(2, QStringLiteral("HRPASB"));
    const CliRun r = run(command << QStringLiteral("--out") << out);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/HRPASB_1.csv")));
    QFile pdf(out + QStringLiteral("/HRPASB.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with the bytes "%PDF".
    EXPECT_TRUE(pdf.read(4) == "%PDF");
}

MORVENA_ON_BOTH_ENGINES(CliDbTest);
