// The severance calculator, the employment documents and the report
// dialogs offscreen on both engines: what they store, print and refuse.
#include "core/sqlerror.h"
#include "forms/tddset.h"
#include "payroll/ui/reportdialogs.h"
#include "payroll/ui/tfihbar.h"
#include "payroll/ui/tfihbarkidem.h"
#include "payrollfixture.h"
#include "support/testdb.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

using namespace morvena;
using morvena::test::DbTest;

// Each test opens the payroll month and adds clerk N with UCRETY 0. It also adds card 20 (Ayşe
// Karakaya, role Usta, joined 2005-03-01), the card the calculator and the documents work on.
class PayrollSideFormsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        morvena::test::openPayrollMonth(*sdm);
        // A clerk without the wage right.
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, YGRUBU, PERSONEL, UCRETY) VALUES ('N', 'N', 7, 0, 1, 0)"));
        // Payroll types are inserted only when BORDROTIPI is empty, so the fixture works whether
        // or not the month setup seeded them.
        if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM BORDROTIPI")).toInt() == 0)
            db().exec(QStringLiteral("INSERT INTO BORDROTIPI (BORDROTIPI) VALUES ('NORMAL'), ('STAJYER')"));
        db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, ISEGIRIS, GOREVI, AKTIF) VALUES "
                                 "(20, '020', 'Ayşe', 'Karakaya', 1, '2005-03-01', 'Usta', 1)"));
        // The print hook collects each request instead of printing, so tests can check the layout
        // name and the dataset rows handed to it.
        sdm->hooks().print = [this](const PrintRequest& r) { printed << r; };
    }
    QList<PrintRequest> printed;
};

TEST_P(PayrollSideFormsTest, SeveranceCalculatorStoresAndPrints)
{
    TFIhbarKidem form(*sdm);
    form.show();
    // The constants exist from the first open.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR = 'HESAPLAMA'")).toInt(), 20);
    TDDSet& ds = form.listDataset();
    // moveTo runs before the next pass checks the condition, so the loop stops with card 20
    // current, or after the last row if it is absent.
    for (int row = 0; row < ds.rowCount() && ds.value(QStringLiteral("SICILID")).toInt() != 20; ++row)
        ds.moveTo(row);
    ASSERT_EQ(ds.value(QStringLiteral("SICILID")).toInt(), 20);
    // Loading the selected card leaves the wage empty, because card 20 has no payroll yet to take
    // a wage from.
    form.findChild<QAction*>(QStringLiteral("BtnHesaplaListe"))->trigger();
    EXPECT_TRUE(form.wageEdit()->text().isEmpty());  // no payroll yet

    // No wage: refused, nothing stored.
    form.exitEdit()->setDate(QDate(2008, 3, 1));
    // The first click has no wage, so it must be refused with no IHBARKIDEM row written.
    form.findChild<QPushButton*>(QStringLiteral("BtnHesapla"))->click();
    EXPECT_EQ(prompter.errors.value(0), QStringLiteral("Hesaplamada Kullanilacak Brüt Ücreti Giriniz..."));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM IHBARKIDEM")).toInt(), 0);

    // The wage is typed with Turkish separators, so "1.000,00" is 1000. With 2005-03-01 to
    // 2008-03-01 this repeats the worked example of the pure calculation: 1097 days, and 1574.35
    // net notice plus 2982.92 net severance, a total of 4557.27.
    form.wageEdit()->setText(QStringLiteral("1.000,00"));
    form.findChild<QPushButton*>(QStringLiteral("BtnHesapla"))->click();
    EXPECT_EQ(form.periodLabel()->text(), QStringLiteral("GUN SAYISI : 3 YIL- 0 AY- 1 GUN (1097 GUN)")) << prompter.errors.join(u'|').toStdString();
    EXPECT_EQ(form.totalLabel()->text(), QStringLiteral("4.557,27"));
    // The stored row keeps the net amounts and the calculated flag set to 1. It also holds the
    // first name copied from the card.
    const ResultSet row = db().query(QStringLiteral("SELECT NETIHBAR, NETKIDEM, HESAPLANDI, ADI, HESAPTARIHI FROM IHBARKIDEM WHERE SICILID = 20"));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_DOUBLE_EQ(row.value(0, 0).toDouble(), 1574.35);
    EXPECT_DOUBLE_EQ(row.value(0, 1).toDouble(), 2982.92);
    EXPECT_EQ(row.value(0, 2).toInt(), 1);
    EXPECT_EQ(row.value(0, 3).toString(), QStringLiteral("Ayşe"));

    // The print passes the total as TTAZMINAT in the first row of the first dataset, using layout
    // FIhbarKidem_1.FRF.
    form.findChild<QAction*>(QStringLiteral("BtnYazdir"))->trigger();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].layout, QStringLiteral("FIhbarKidem_1.FRF"));
    EXPECT_DOUBLE_EQ(printed[0].datasets.value(0).rows.value(0, QStringLiteral("TTAZMINAT")).toDouble(), 4557.27);
}

// DocumentKind in the session picks which document a new TFIhbar builds. Kinds 1, 2 and 4 each
// have their own opening text and layout, and only kind 4 shows the DBIZINGUN field.
TEST_P(PayrollSideFormsTest, DocumentsStartWithTheirStandardText)
{
    struct Case {
        int kind;
        const char* start;
        const char* layout;
        bool leave;
    };
    const Case cases[] = {
        {1, "İşyerimizde Usta görevinde çalışmaktasınız.", "Ihtarname.frf", false},
        {2, "Yukarıdaki kimlik bilgileri bulunan Ayşe  Karakaya", "Tutanak.frf", false},
        {4, "Yukarıda kimlik bilgileri belirtilen  Ayşe  Karakaya", "UCRETSIZIZIN.FRF", true},
    };
    for (const Case& c : cases) {
        sdm->session().DocumentKind = c.kind;
        TFIhbar form(*sdm);
        // The form is filtered on TUR and card 20. Its new record is expected to take SICILID 20
        // and a non-empty TUR.
        form.setMode(0, QStringLiteral("TUR = ? AND SICILID = ?"), {QStringLiteral("X"), 20});
        form.show();
        form.addRecord();
        TDDSet& ds = form.listDataset();
        // The standard text is filled from the card. The double spaces in the expected starts of
        // kinds 2 and 4 come from the text the form builds.
        EXPECT_TRUE(ds.value(QStringLiteral("ACIKLAMA")).toString().startsWith(QString::fromUtf8(c.start))) << c.kind;
        EXPECT_EQ(ds.value(QStringLiteral("SICILID")).toInt(), 20);
        EXPECT_EQ(ds.value(QStringLiteral("TUR")).toString().isEmpty(), false);
        EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("DBIZINGUN"))->isVisibleTo(&form), c.leave) << c.kind;
        ASSERT_TRUE(form.saveRecord()) << prompter.errors.join(u'|').toStdString();
        form.printDocument();
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_EQ(printed.last().layout, QString::fromLatin1(c.layout));
        // Each document print carries three datasets. The third one holds the card's row, checked
        // here through SICILNO 020.
        EXPECT_EQ(printed.last().datasets.size(), 3);
        EXPECT_EQ(printed.last().datasets.value(2).rows.value(0, QStringLiteral("SICILNO")).toString(), QStringLiteral("020"));
    }
    // Exactly one leave document is stored, with 7 days. The test never sets IZINGUN, so that 7
    // comes from the form's new record.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PIHTAR WHERE TUR = 'UCRETSIZIZIN' AND IZINGUN = 7")).toInt(), 1);
}

TEST_P(PayrollSideFormsTest, ReportDialogsRefuseAndPrint)
{
    // Pay needs the wage right; the labour-office papers do not.
    sdm->session().CurrentUserCode = QStringLiteral("N");
    // Under clerk N, the three pay dialogs throw UserError from their constructors, so no form
    // object is ever made.
    EXPECT_THROW(TFIcmalSec{*sdm}, UserError);
    EXPECT_THROW(TFHesappusula{*sdm}, UserError);
    EXPECT_THROW((TFMaasRapor{*sdm, 1}), UserError);
    TFRaporSecenek papers(*sdm, 2);
    // TFRaporSecenek with 2 does open without the wage right, but preparing with no payroll type
    // chosen is refused and prints nothing.
    papers.findChild<QPushButton*>(QStringLiteral("BtnHazirla"))->click();
    EXPECT_EQ(prompter.errors.value(0), QStringLiteral("Lütfen Listeden Bordro Tipi Seçiniz.."));
    EXPECT_TRUE(printed.isEmpty());
    // Checking "all types" disables the type list and lets the same button print PERSGIRISEK1.
    papers.allTypes()->setChecked(true);
    EXPECT_FALSE(papers.types()->isEnabled());
    // Clearing the prompter makes any error shown on failure come only from the second attempt.
    prompter.clear();
    papers.findChild<QPushButton*>(QStringLiteral("BtnHazirla"))->click();
    ASSERT_EQ(printed.size(), 1) << prompter.errors.join(u'|').toStdString();
    EXPECT_EQ(printed[0].layout, QStringLiteral("PERSGIRISEK1"));

    sdm->session().CurrentUserCode = QStringLiteral("S");
    TFHesappusula payslips(*sdm);
    // With user S, the payslip dialog opens. Since the test selects nothing, its caption names all
    // departments and all cards.
    EXPECT_EQ(payslips.captionLine(), QStringLiteral("TÜM DEPARTMANLAR   TÜM SİCİLLER"));
    payslips.findChild<QPushButton*>(QStringLiteral("BtnHazirla"))->click();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[1].layout, QStringLiteral("HESAPPUSULA2"));
}

// Each TEST_P of the fixture runs once per database engine.
MORVENA_ON_BOTH_ENGINES(PayrollSideFormsTest);
