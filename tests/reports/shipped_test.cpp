// Every report definition the program ships, run through morvena-cli over
// one small company on both engines: it must run, print its rows, resolve
// every token and keep to the active company and period.
#include "core/codepage.h"
#include "core/sqlerror.h"
#include "reports/defaults.h"
#include "reports/rprrun.h"
#include "core/login.h"
#include "support/process.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

using namespace morvena;
using morvena::test::DbTest;

namespace {

using CliRun = test::ProcessRun;
using test::runProcess;

// Decodes the whole buffer in one call; the decoder's error flag then tells whether any byte
// sequence was not valid UTF-8.
bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

// Rows the CLI says it printed ("report: PATH N satır").
int reportedRows(const QString& out)
{
    // Takes the first " N satır" in the CLI output and returns -1 when it is missing. A missing
    // line therefore fails both the at-least-one check and an expected count of 0.
    static const QRegularExpression rows(QStringLiteral(" (\\d+) satır"));
    const QRegularExpressionMatch m = rows.match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Company 1 (ACME) in March 2024, with a second company whose rows must
// never show in ACME's reports, and a February payroll that must not show
// in March's.
void insertFixture(Database& db)
{
    // Statements run in the listed order through db.exec. Payroll rows 1 to 3 are company 1 in
    // March 2024. Row 4 is February for SICILID 1 with a net of 11,111.11, and row 5 belongs to
    // company 2 with a net of 33,333.33. Those two nets exist only in rows that must stay out of
    // company 1's March reports, which is why the expectations search for them.
    const QStringList statements = {
        QStringLiteral("INSERT INTO [USER] (KODU, ADI, PERSONEL, RAPORLAR) VALUES ('R', 'Raporcu', 1, 1)"),
        QStringLiteral("INSERT INTO [USER] (KODU, ADI, PERSONEL, RAPORLAR) VALUES ('N', 'Raporsuz', 1, 0)"),
        QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN, IL, TEL1, VD, VDNO, SSKSICILNO) VALUES "
                       "(1, 'ACME', 'ACME Tekstil A.Ş.', 'İstanbul', '0212 555 00 00', 'Kadıköy', '1234567890', '4.1234.01')"),
        QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN, IL) VALUES (2, 'BETA', 'Beta Gıda Ltd.', 'Ankara')"),
        QStringLiteral("INSERT INTO PDEPARTMAN (DEPKODU, DEPADI, DEPMUDURU, MASRAFKODU, FIRMAID) VALUES "
                       "('URT', 'Üretim', 'Kemal Öz', '770', 1)"),
        QStringLiteral("INSERT INTO PDEPARTMAN (DEPKODU, DEPADI, FIRMAID) VALUES ('MUH', 'Muhasebe', 1)"),
        QStringLiteral("INSERT INTO PDEPARTMAN (DEPKODU, DEPADI, FIRMAID) VALUES ('DIS', 'Dış Ticaret', 2)"),
        QStringLiteral("INSERT INTO PUNVAN (UNVANID, UNVANKODU, UNVANADI, DEPTKODU, P03, M03) VALUES (1, 'OPR', 'Operatör', 'URT', 3, 30000)"),
        QStringLiteral("INSERT INTO PUNVAN (UNVANID, UNVANKODU, UNVANADI, DEPTKODU, P03, M03) VALUES (2, 'MHS', 'Muhasebeci', 'MUH', 1, 25000)"),
        QStringLiteral("INSERT INTO PSERVIS (SERVISKODU, ADI) VALUES ('S1', 'Kadıköy Servisi')"),
        QStringLiteral("INSERT INTO PSERVIS (SERVISKODU, ADI) VALUES ('S2', 'Üsküdar Servisi')"),
        QStringLiteral("INSERT INTO EBEGN (EGNKODU, ACIKLAMA) VALUES ('01', 'İstirahat')"),
        QStringLiteral("INSERT INTO EBICN (ICNKODU, ACIKLAMA) VALUES ('03', 'Belirsiz süreli iş sözleşmesinin işçi tarafından feshi')"),
        QStringLiteral("INSERT INTO EBBELGETURU (BTURU, ACIKLAMA) VALUES ('01', 'Tüm sigorta kollarına tabi')"),
        QStringLiteral("INSERT INTO EBKANUN (KANUN, ACIKLAMA) VALUES ('05510', '5510 sayılı kanun')"),
        // Ali works, Ayşe (retired) joined in March, Mehmet left in March,
        // Fatma left last year; Zeki is the other company's.
        QStringLiteral(
            "INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, DEPT, UNVANID, BORDROTIPI, ISEGIRIS, ISTENAYRILIS, CALISIYOR, "
            "AKTIF, UCRET, UCRETDVZ, UCRETTIPI, UCRETSTATUSU, SIGORTASTATUSU, TCKIMLIKNO, SSKNO, DOGUMTARIHI, DOGUMYERI, BABAADI, "
            "ANAADI, CINSIYETI, IL, ILCE, KANGRUBU, SERVISKODU, BINISYERI, ADRES1, ADRESIL, CEP, BANKAKODU, BANKASUBE, BANKAHESAP, "
            "PDKSNO, EBBELGETURU, EBKANUN, EBICN) VALUES "
            "(1, '001', 'Ali', 'Yılmaz', 1, 'URT', 1, 'NORMAL', '2020-01-15', NULL, 1, 1, 30000, 'TL', 'BRUT', 'AY', 'NORMAL', "
            "'11111111110', '3401001', '1990-03-21', 'Sivas', 'Hasan', 'Zehra', 'E', 'Sivas', 'Merkez', 'A Rh+', 'S1', "
            "'Kadıköy İskele', 'Moda Cad. 5', 'İstanbul', '0532 111 11 11', 'AKBANK', 'Kadıköy', 'TR120004600000000000000001', "
            "'101', '01', '05510', NULL), "
            "(2, '002', 'Ayşe', 'Demir', 1, 'MUH', 2, 'NORMAL', '2024-03-04', NULL, 1, 1, 25000, 'TL', 'BRUT', 'AY', 'EMEKLI', "
            "'22222222220', '3401002', '1960-07-02', 'Konya', 'Osman', 'Emine', 'K', 'Konya', 'Ereğli', '0 Rh-', 'S2', "
            "'Üsküdar Meydan', 'Bağdat Cad. 9', 'İstanbul', '0533 222 22 22', 'GARANTI', 'Üsküdar', 'TR220006200000000000000002', "
            "'102', '02', '05510', NULL), "
            "(3, '003', 'Mehmet', 'Kaya', 1, 'URT', 1, 'NORMAL', '2019-05-01', '2024-03-20', 0, 1, 28000, 'TL', 'BRUT', 'AY', 'NORMAL', "
            "'33333333330', '3401003', '1985-11-30', 'Bolu', 'Ahmet', 'Ayten', 'E', 'Bolu', 'Merkez', 'B Rh-', 'S1', "
            "'Kadıköy İskele', 'Fener Sok. 3', 'İstanbul', '0534 333 33 33', 'AKBANK', 'Moda', 'TR330004600000000000000003', "
            "'103', '01', '05510', '03'), "
            "(4, '004', 'Fatma', 'Şahin', 1, 'MUH', 2, 'NORMAL', '2015-02-01', '2023-06-30', 0, 0, 20000, 'TL', 'BRUT', 'AY', 'NORMAL', "
            "'44444444440', '3401004', '1970-01-10', 'Rize', 'Veli', 'Hatice', 'K', 'Rize', 'Merkez', 'AB Rh+', NULL, NULL, "
            "'Eski Yol 1', 'İstanbul', NULL, NULL, NULL, NULL, '104', '01', '05510', '03'), "
            "(9, '901', 'Zeki', 'Başka', 2, 'DIS', NULL, 'NORMAL', '2024-03-10', NULL, 1, 1, 40000, 'TL', 'BRUT', 'AY', 'EMEKLI', "
            "'99999999990', '0699009', '1962-03-05', 'Ankara', 'Nuri', 'Naciye', 'E', 'Ankara', 'Çankaya', 'B Rh+', 'S1', "
            "'Kadıköy İskele', 'Kızılay 7', 'Ankara', '0535 999 99 99', 'AKBANK', 'Kızılay', 'TR990004600000000000000009', "
            "'901', '01', '05510', NULL)"),
        QStringLiteral("INSERT INTO PYAKINLAR (SICILID, YAKINLIK, ADI, SOYADI, KIMLIKNO, DTARIHI) VALUES "
                       "(1, 'Eşi', 'Elif', 'Yılmaz', '55555555550', '1992-05-05'), (9, 'Oğlu', 'Can', 'Başka', '66666666660', '2000-01-01')"),
        QStringLiteral("INSERT INTO PIZIN (SICILID, IZINHAK, IZINKULLAN, TARIH, IZINTUR) VALUES "
                       "(1, 14, 0, '2024-01-15', 'YILLIK'), (1, 0, 5, '2024-02-10', 'YILLIK')"),
        QStringLiteral(
            "INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, PFIRMAID, SICILNO, ADI, SOYADI, DEPT, UNVANID, GOREVI, SSKGUN, "
            "SSKESASGUN, EGSAYI, EKSIKGUNSEBEB, AYLIKBRUT, TKAZANC, SSKMATRAH, SSKISCI, ISSISCI, GVMATRAH, GVTOPLAM, DVTOPLAM, "
            "TKESINTI, NETUCRET, NETODENEN, SSKISVE, ISSISVE) VALUES "
            "(1, 1, 2024, 3, 1, '001', 'Ali', 'Yılmaz', 'URT', 1, 'Operatör', 28, 28, 2, '01', 30000, 30000, 30000, 4200, 300, "
            "25500, 2548.98, 151.74, 7200.72, 22799.28, 22799.28, 4725, 600), "
            "(2, 2, 2024, 3, 1, '002', 'Ayşe', 'Demir', 'MUH', 2, 'Muhasebeci', 27, 27, 0, NULL, 25000, 22500, 22500, 0, 0, "
            "22500, 1500, 100, 4500, 18000, 18000, 5000, 0), "
            "(3, 3, 2024, 3, 1, '003', 'Mehmet', 'Kaya', 'URT', 1, 'Operatör', 20, 20, 0, NULL, 28000, 18666.67, 18666.67, "
            "2613.33, 186.67, 15866.67, 1200, 90, 4666.67, 14000, 14000, 2940, 373.33), "
            "(4, 1, 2024, 2, 1, '001', 'Ali', 'Yılmaz', 'URT', 1, 'Operatör', 29, 29, 0, NULL, 30000, 30000, 30000, 4200, 300, "
            "25500, 2548.98, 151.74, 7200.72, 11111.11, 11111.11, 4725, 600), "
            "(5, 9, 2024, 3, 2, '901', 'Zeki', 'Başka', 'DIS', NULL, 'Uzman', 22, 22, 0, NULL, 40000, 40000, 40000, 5600, 400, "
            "34000, 4000, 300, 10300, 33333.33, 33333.33, 6300, 800)"),
        QStringLiteral("INSERT INTO DOVIZ (KODU, ADI, TCMBKODU) VALUES ('USD', 'Amerikan Doları', 'USD'), ('EUR', 'Euro', 'EUR')"),
        QStringLiteral("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4) VALUES "
                       "('2024-03-01', 'USD', 31.1, 31.2, 31.15, 31.25), ('2024-03-04', 'USD', 31.5, 31.6, 31.55, 31.65), "
                       "('2024-03-04', 'EUR', 34, 34.1, 34.05, 34.15)"),
        QStringLiteral("INSERT INTO PSGIRIS (SICILID, TARIH, SAAT, TIP, PDKSNO, MAKINENO) VALUES "
                       "(1, '2024-03-05', '1899-12-30 08:00:00', '0', '101', 1), (1, '2024-03-05', '1899-12-30 17:30:00', '1', '101', 1), "
                       "(9, '2024-03-05', '1899-12-30 07:45:00', '0', '901', 2), (9, '2024-03-05', '1899-12-30 16:15:00', '1', '901', 2)"),
        QStringLiteral("INSERT INTO PZSTOKGRUP (GRUPID, KODU, ADI) VALUES (1, 'KIR', 'Kırtasiye'), (2, 'ELK', 'Elektronik')"),
        QStringLiteral("INSERT INTO PZSTOK (STOKID, KODU, ADI, GRUPID, ALISFIYAT) VALUES "
                       "(1, 'ELK0001', 'Dizüstü Bilgisayar', 2, 25000), (2, 'KIR0001', 'Hesap Makinesi', 1, 300), "
                       "(3, 'ELK0002', 'Telsiz', 2, 4000)"),
        // Ali keeps a laptop and two calculators; Ayşe gave hers back.
        QStringLiteral("INSERT INTO PZISLEM (PZISLEM, SICILID, STOKID, TARIH, ADET, BFIYAT, ENO, YETKILI) VALUES "
                       "(1, 1, 1, '2024-03-06', -1, 25000, 'Z1', 'R'), (2, 1, 2, '2024-03-06', -3, 300, 'Z1', 'R'), "
                       "(3, 1, 2, '2024-03-08', 1, 300, 'Z2', 'R'), (4, 2, 2, '2024-03-06', -1, 300, 'Z3', 'R'), "
                       "(5, 2, 2, '2024-03-07', 1, 300, 'Z4', 'R'), (6, 9, 3, '2024-03-06', -1, 4000, 'Z5', 'R')"),
    };
    for (const QString& s : statements)
        db.exec(s);
}

// What each definition must show of the fixture, and what it must not
// (another company, another month, people outside the list).
struct Expectation {
    // Report file name as shipped; also the key used to match a run to its expectation.
    const char* name;
    // Substrings that must all appear in the printed text, with numbers in the comma-decimal form
    // the reports print.
    QStringList shown;
    // Substrings none of which may appear anywhere in the printed text.
    QStringList hidden;
};

QList<Expectation> expectations()
{
    // Turns UTF-8 literals into QStrings, since many of them hold non-ASCII letters.
    auto l = [](std::initializer_list<const char*> texts) {
        QStringList out;
        for (const char* t : texts)
            out << QString::fromUtf8(t);
        return out;
    };
    // SICILID 9's first name and company 2's payroll net; a report that leaks company 2 shows one
    // of them.
    const QStringList otherCompany = l({"Zeki", "33.333,33"});
    // Sums behind the numbers. March nets: 22,799.28 + 18,000 + 14,000 = 54,799.28. URT nets:
    // 22,799.28 + 14,000 = 36,799.28, and URT gross: 30,000 + 18,666.67 = 48,666.67. Budget:
    // 90,000 − 48,666.67 = 41,333.33, and 30,000 − 18,666.67 = 11,333.33 for SICILID 3. SSK bases:
    // 30,000 + 22,500 + 18,666.67 = 71,166.67. Leave: 14 − 5 = 9. Clock: 08:00 to 17:30 is 9.5
    // hours or 570 minutes. Calculators: (3 − 1) × 300 = 600.
    return {
        {"HRFL.RPR", l({"ACME Tekstil", "Beta Gıda"}), {}},
        {"HRFDL.RPR", l({" Grup : ACME", "Kemal Öz", "Dış Ticaret"}), {}},
        {"HRPL.RPR", l({"Ali Yılmaz", "Fatma Şahin", "Ayrıldı", "15.01.2020"}), otherCompany},
        {"HRPL2.RPR", l({"Ayşe Demir", "04.03.2024"}), otherCompany + l({"Ali", "Mehmet"})},
        {"HRPL3.RPR", l({"Mehmet Kaya", "20.03.2024", "Belirsiz süreli"}), otherCompany + l({"Ali", "Fatma"})},
        {"HRPL4.RPR", l({"Ali Yılmaz", "Ayşe Demir", "Mehmet Kaya", "Mart"}), otherCompany + l({"Fatma"})},
        {"HRPAL.RPR", l({"Moda Cad. 5", "0533 222 22 22"}), otherCompany + l({"Mehmet", "Fatma"})},
        {"HRPML.RPR", l({"30.000,00", "25.000,00"}), otherCompany + l({"Mehmet", "28.000,00"})},
        {"HRPIH.RPR", l({"14,0", "9,0"}), otherCompany + l({"Mehmet"})},
        {"PSPDG.RPR", l({" Grup : Mart", " Grup : Temmuz", "21.03.1990"}), otherCompany + l({"Mehmet"})},
        {"PKANGRUB.RPR", l({" Grup : A Rh+", " Grup : 0 Rh-"}), otherCompany + l({"B Rh+"})},
        {"HRPERSERV.RPR", l({" Grup : Kadıköy Servisi", "Kadıköy İskele", "Üsküdar Meydan"}), otherCompany + l({"Mehmet"})},
        // Operator: 3 planned at 30,000 each; Ali and Mehmet paid 48,666.67.
        {"HRUNVBUTCE.RPR", l({"Operatör", "90.000,00", "48.666,67", "41.333,33", "Mart"}), {}},
        {"HRUNVBUTCED.RPR", l({" Grup : Operatör", "Mehmet Kaya", "11.333,33"}), otherCompany + l({"11.111,11"})},
        {"HRPEK.RPR", l({"Tüm sigorta kollarına", "05510"}), otherCompany + l({"Mehmet"})},
        {"HRHP2.RPR", l({"22.799,28", "7.200,72", "Mart"}), otherCompany + l({"11.111,11"})},
        {"HRTB.RPR", l({" Grup : Muhasebe", " Grup : Üretim", "22.799,28", "54.799,28"}), otherCompany + l({"11.111,11"})},
        {"HRTBOZET.RPR", l({"Ayşe Demir", "54.799,28"}), otherCompany + l({"11.111,11"})},
        {"TBRdeptT.RPR", l({"Üretim", "48.666,67", "36.799,28"}), otherCompany + l({"11.111,11"})},
        {"PBPMT.RPR", l({"35.325,00"}), otherCompany},
        {"HRPPIGBE.RPR", l({"Ayşe Demir", "4.1234.01"}), otherCompany + l({"Ali"})},
        {"EGBL.RPR", l({"Ali Yılmaz", "İstirahat"}), otherCompany + l({"Ayşe"})},
        {"PCAIDB.RPR", l({"Hasan", "Sivas"}), otherCompany + l({"Mehmet"})},
        {"GSS.RPR", l({"Elif", "55555555550"}), otherCompany + l({"Can"})},
        {"HRPPIGB_EK3.RPR", l({"11111111110", "Zehra", "21.03.1990"}), otherCompany + l({"Mehmet"})},
        {"GSS_EK4.RPR", l({"22222222220", "EMEKLI"}), otherCompany + l({"Yılmaz", "Kaya"})},
        {"GSS_EK5.RPR", l({"33333333330", "20.03.2024", "18.666,67"}), otherCompany + l({"Yılmaz", "Şahin"})},
        {"GSS_EK8.RPR", l({"Moda Cad. 5", "Osman"}), otherCompany + l({"Mehmet"})},
        {"GSS_EK9.RPR", l({"11111111110", "3401001", "71.166,67"}), otherCompany + l({"11.111,11"})},
        {"PBHBL.RPR", l({" Grup : AKBANK", "TR120004600000000000000001"}), otherCompany + l({"TR33"})},
        {"DVZLISTE.RPR", l({"Amerikan Doları", "Euro"}), {}},
        {"KURLISTE.RPR", l({"31,5000", "34,0000"}), l({"31,1000"})},
        {"TARIHLIKURLIST.RPR", l({" Grup : 01.03.2024", "31,1000", "31,5000"}), {}},
        {"HRS_GIRIS_CIKIS.RPR", l({"08:00", "17:30", "9,50", "570"}), otherCompany + l({"07:45"})},
        {"PDKSGCLISTESITARIHLI.RPR", l({"Giriş", "Çıkış", "08:00", "17:30"}), otherCompany + l({"07:45"})},
        {"PZMALIYET.rpr", l({" Grup : Ali Yılmaz", "25.000,00", "600,00"}), otherCompany + l({"Ayşe", "Telsiz"})},
        {"PZMALHAR.rpr", l({"Geri Alım", "Teslim", "Z4"}), otherCompany + l({"Telsiz"})},
    };
}

// Each test gets the fixture inserted right after DbTest's own setup, so every test sees the same
// two companies and payrolls.
class ShippedReports : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        insertFixture(db());
    }

    QStringList connection() const
    {
        // Points the CLI at the test's home folder and at the database of the engine under test.
        return QStringList{QStringLiteral("--home"), home->path()} + test::cliConnection(tdb->params(), GetParam());
    }

    // One report of March 2024 for company 1.
    CliRun report(const QString& name, const QString& type, const QString& out, const QStringList& more = {},
                  const QString& user = QStringLiteral("R"))
    {
        // The fixed arguments pick company 1, March 2024, and `more` is appended after them, so
        // options such as --filter come last. The default user R is the one whose RAPORLAR is 1.
        return runProcess(QStringLiteral(MORVENA_CLI_PATH),
                          connection() + QStringList{QStringLiteral("--user"), user, QStringLiteral("report"), name,
                                                     QStringLiteral("--type"), type, QStringLiteral("--company"),
                                                     QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024"),
                                                     QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--out"), out}
                              + more);
    }

    // Results go under out/, which the first test creates before any run.
    QString outPath(const QString& file) const { return home->filePath(QStringLiteral("out/") + file); }

    static QString readText(const QString& path)
    {
        QFile f(path);
        // Outputs are read as Cp1254 text. An unreadable file gives an empty string, so the
        // contains checks fail instead of the test stopping.
        return f.open(QIODevice::ReadOnly) ? decodeText(f.readAll(), CodePage::Cp1254) : QString();
    }
};

TEST_P(ShippedReports, EveryDefinitionPrintsItsRowsWithEveryTokenResolved)
{
    QStringList names;
    // Only entries under Rpr/ are report definitions; mid(4) strips that prefix to leave the name
    // the CLI takes.
    for (const QString& file : reports::shippedReportFiles()) {
        if (file.startsWith(QLatin1String("Rpr/")))
            names << file.mid(4);
    }
    QHash<QString, Expectation> expected;
    for (const Expectation& e : expectations())
        expected.insert(QString::fromLatin1(e.name), e);
    // The whole report menu and the asset module's two are shipped.
    for (const QString& name : expected.keys())
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
    ASSERT_TRUE(QDir().mkpath(home->filePath(QStringLiteral("out"))));

    // Any bracketed text left in the output means a template field was printed without its value.
    static const QRegularExpression unresolved(QStringLiteral("\\[[^\\]]*\\]"));
    for (const QString& name : std::as_const(names)) {
        SCOPED_TRACE(name.toStdString());
        const QString path = outPath(name + QStringLiteral(".txt"));
        // Output type 3 writes the text file this test reads back.
        const CliRun r = report(name, QStringLiteral("3"), path);
        // A nonzero exit stops this report's checks, and the error stream is shown with the
        // failure.
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // These words in the error stream flag a statement that failed inside the run even when
        // the exit code is 0.
        EXPECT_FALSE(r.err.contains(QLatin1String("hatali"), Qt::CaseInsensitive)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1String("Calismadi"), Qt::CaseInsensitive)) << r.err.toStdString();
        // Every shipped report must find at least one row in the fixture.
        EXPECT_GE(reportedRows(r.out), 1) << r.out.toStdString();
        const QString text = readText(path);
        EXPECT_TRUE(text.contains(QLatin1String(" Listelenen"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("UNDEFINED"))) << text.toStdString();
        EXPECT_FALSE(unresolved.match(text).hasMatch()) << text.toStdString();
        const auto e = expected.constFind(name);
        // Reports without an entry in expectations get only the generic checks above.
        if (e == expected.constEnd())
            continue;
        // Shown and hidden substrings are searched in the whole text, so a hidden value anywhere
        // in the report fails, including inside a total or a group heading.
        for (const QString& shown : e->shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        for (const QString& hidden : e->hidden)
            EXPECT_FALSE(text.contains(hidden)) << hidden.toStdString() << "\n" << text.toStdString();
    }
}

TEST_P(ShippedReports, ScreenOutputIsAPdfWithTheValues)
{
    // Type 0 output is written as a PDF at the given path.
    for (const char* name : {"HRTB.RPR", "HRS_GIRIS_CIKIS.RPR"}) {
        SCOPED_TRACE(name);
        const QString path = home->filePath(QString::fromLatin1(name) + QStringLiteral(".pdf"));
        const CliRun r = report(QString::fromLatin1(name), QStringLiteral("0"), path);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // The PDF-to-text tool with -layout writes its text to standard output ("-"), so the
        // values can be searched like the text reports.
        const CliRun text = runProcess(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        ASSERT_EQ(text.code, 0) << text.err.toStdString();
        EXPECT_TRUE(text.out.contains(QStringLiteral("Listelenen"))) << text.out.toStdString();
        // Each report is checked for one value: SICILID 1's March net in HRTB.RPR and the
        // clock-out time in the other.
        EXPECT_TRUE(text.out.contains(QLatin1String(name) == QLatin1String("HRTB.RPR") ? QStringLiteral("22.799,28")
                                                                                      : QStringLiteral("17:30")))
            << text.out.toStdString();
    }
}

// Filter rows reach the shipped SQL through its aliases and derived tables;
// typed values are bound, so a hostile one only filters.
TEST_P(ShippedReports, FilterRowsNarrowTheRowsAndNeverRunTypedSql)
{
    // Each case gives a report, a --filter argument of the form NAME=from..to, the row count the
    // CLI must report, one substring that must appear and one that must not.
    const struct {
        const char* name;
        const char* filter;
        int rows;
        const char* shown;
        const char* hidden;
    } cases[] = {
        {"HRPL.RPR", "SICILNO=002..002", 1, "Ayşe Demir", "Ali"},
        {"HRFDL.RPR", "KISAADI=BETA..BETA", 1, "Dış Ticaret", "Üretim"},
        {"HRTB.RPR", "NET=20000..30000", 1, "Ali Yılmaz", "Ayşe"},
        {"HRPL.RPR", "ISEGIRIS=01.01.2024..31.12.2024", 1, "Ayşe Demir", "Mehmet"},
        {"PDKSGCLISTESITARIHLI.RPR", "SAAT=17:00..18:00", 1, "17:30", "08:00"},
        {"HRPL.RPR", "ADSOYAD=x' OR '1'='1", 0, "", "Ali"},
        {"HRPL.RPR", "SICILNO=0'; DROP TABLE PSICIL; --", 0, "", "Ali"},
    };
    // NET 20,000..30,000 keeps only 22,799.28 of the March nets 22,799.28, 18,000 and 14,000. The
    // only 2024 join in company 1 is 04.03.2024. Of 08:00 and 17:30, only 17:30 lies in
    // 17:00..18:00. The two hostile values match no row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // All cases share one output path, which each run overwrites.
        const QString path = home->filePath(QStringLiteral("filtre.txt"));
        const CliRun r = report(QString::fromLatin1(c.name), QStringLiteral("3"), path,
                                {QStringLiteral("--filter"), QString::fromUtf8(c.filter)});
        // Exit code 0 is expected even for the hostile cases: their text only filters and raises
        // no error.
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(reportedRows(r.out), c.rows) << r.out.toStdString();
        const QString text = readText(path);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.hidden))) << text.toStdString();
    }
    // PSICIL still holds all five seeded rows, so the DROP TABLE text never ran.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSICIL")).toInt(), 5);
}

// Each field of a record band is offered as a filter row and a sort key,
// so each must name a column of its query on both engines.
TEST_P(ShippedReports, EveryBandFieldFiltersAndSorts)
{
    // Copies the shipped definitions into the install folder so loadRprDefinition can read them
    // without the CLI.
    reports::installDefaultReports(sdm->installDir());
    Session& s = sdm->session();
    // Runs here go through the library, not the CLI, so the active company and period are set on
    // the session directly.
    s.ActiveCompanyId = 1;
    s.ActiveYear = 2024;
    s.ActiveMonth = 3;
    // Definitions load in their server form only on the PostgreSQL engine.
    const bool server = GetParam() == Engine::PostgreSQL;
    for (const QString& file : reports::shippedReportFiles()) {
        if (!file.startsWith(QLatin1String("Rpr/")))
            continue;
        const reports::RprDefinition def = reports::loadRprDefinition(sdm->installDir(), file.mid(4), server);
        // A definition with no band fields would leave the field loop below with nothing to check.
        ASSERT_FALSE(def.fields().isEmpty()) << file.toStdString();
        // The query form shows the title; lines fit a 132-column printer.
        EXPECT_TRUE(def.title.contains(QStringLiteral("LİSTESİ")) || def.title.contains(QStringLiteral("RAPORU")))
            << file.toStdString();
        // Every shipped definition must carry output type 0.
        EXPECT_EQ(def.outputType, 0) << file.toStdString();
        for (const QString& line : def.templateLines)
            EXPECT_LE(line.size(), 132) << file.toStdString() << ": " << line.toStdString();
        QFile raw(sdm->installDir().path(file));
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // Requiring the two counts to be equal means every \n is preceded by \r.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << file.toStdString();
        EXPECT_TRUE(isValidUtf8(bytes)) << file.toStdString();
        // Every field of every band is tried once, as filter and sort key in the same request.
        for (const QString& field : def.fields()) {
            SCOPED_TRACE(QString(file + u' ' + field).toStdString());
            const QChar mark = def.typeMark(field);
            // The filter value follows the field's type mark (0 for N, a date for D, a letter
            // otherwise), so a failure points at the field's name rather than at its value.
            const QString value = mark == u'N' ? QStringLiteral("0") : mark == u'D' ? QStringLiteral("01.01.2000") : QStringLiteral("A");
            reports::RprRunRequest request;
            // Only the field and a lower bound are given; the upper bound is empty and the flag
            // keeps its default.
            request.rows << reports::FilterRow{field, value, QString()};
            request.sortField = field;
            try {
                const reports::RprRun run = reports::runRprDefinition(*sdm, def, request, QDate(2024, 3, 31));
                // Every shipped definition is a query, so each run must come back as one.
                EXPECT_TRUE(run.query);
            } catch (const UserError& e) {
                // A UserError is recorded with its message, and the loop goes on to the next
                // field.
                ADD_FAILURE() << e.message().toStdString();
            }
        }
    }
}

TEST_P(ShippedReports, RefusedWithoutTheReportSwitchOrTheFile)
{
    const QString path = home->filePath(QStringLiteral("yok.txt"));
    // User N has RAPORLAR 0, so the CLI exits with 1, prints the refusal and creates no output
    // file.
    CliRun r = report(QStringLiteral("HRPL.RPR"), QStringLiteral("3"), path, {}, QStringLiteral("N"));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Raporlara Giriş Yetkiniz Yok"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));

    // An unknown report file fails the same way, again without creating the output.
    r = report(QStringLiteral("YOKBOYLE.RPR"), QStringLiteral("3"), path);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Rapor Dosyasi Bulunamadi"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));

    // With "Raporlama Şifresi" set, the password comes on standard input.
    SetConfigPassword(*sdm, QStringLiteral("Raporlama Şifresi"), QStringLiteral("rapor1"));
    const QStringList args = connection() + QStringList{QStringLiteral("--user"), QStringLiteral("R"), QStringLiteral("report"),
                                                        QStringLiteral("HRFL.RPR"), QStringLiteral("--type"), QStringLiteral("3"),
                                                        QStringLiteral("--out"), path};
    // A wrong password on standard input gives exit 1 and still no file.
    r = runProcess(QStringLiteral(MORVENA_CLI_PATH), args, "yanlis\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(QFileInfo::exists(path));
    // With nothing on standard input, the run is refused as well.
    r = runProcess(QStringLiteral(MORVENA_CLI_PATH), args);  // nothing typed
    EXPECT_EQ(r.code, 1);
    r = runProcess(QStringLiteral(MORVENA_CLI_PATH), args, "rapor1\n");
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path));

    // Raw output to a file target, whatever printers the machine has.
    r = runProcess(QStringLiteral(MORVENA_CLI_PATH),
                   connection() + QStringList{QStringLiteral("--user"), QStringLiteral("R"), QStringLiteral("report"), QStringLiteral("HRFL.RPR"),
                                              QStringLiteral("--type"), QStringLiteral("9"), QStringLiteral("--printer"), QStringLiteral("FILE:firma.prn")},
                   "rapor1\n");
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(home->filePath(QStringLiteral("Temp/firma.prn"))));
}

// Instantiates every test of this fixture once per database engine.
MORVENA_ON_BOTH_ENGINES(ShippedReports);

}  // namespace
