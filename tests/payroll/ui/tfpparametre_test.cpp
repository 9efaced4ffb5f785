// The parameter records form on both engines: the save checks, the delete
// rule, the standard transfers and the month's preparation.
#include "core/sqlerror.h"
#include "db/schema.h"
#include "forms/tddset.h"
#include "payroll/payrolllock.h"
#include "payroll/tfdm.h"
#include "payroll/ui/screens.h"
#include "payroll/ui/tfpbordro.h"
#include "payroll/ui/tfpparametre.h"
#include "payrollfixture.h"
#include "support/screencheck.h"
#include "support/testdb.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace morvena;
using morvena::test::DbTest;

// Every payroll screen must match its layout, and every detail grid of the payroll form and of
// this form's day-kind and addition lists must point at a real table, key column and stored
// columns. Lookup columns are skipped, so only the grid's own fields are checked against the
// detail table.
TEST(PayrollScreens, DeclaredColumnsExistInTheLayout)
{
    const db::Schema& schema = db::Schema::instance();
    QList<DetailDef> details = TFPBordro::detailDefs();
    details << TFPParametre::dayKinds() << TFPParametre::additions();
    for (const ScreenDef* s : payrollScreens())
        test::expectScreenInLayout(*s);
    for (const DetailDef& d : details) {
        const db::Table* table = schema.table(d.table);
        // An assertion rather than an expectation, because the next line dereferences the table
        // and a missing one would crash the run.
        ASSERT_NE(table, nullptr) << d.table.toStdString();
        EXPECT_NE(table->column(d.key), nullptr) << d.table.toStdString();
        for (const ListGrid::Column& c : d.columns)
            if (!c.isLookup()) {
                EXPECT_NE(table->column(c.field), nullptr) << d.table.toStdString() << '.' << c.field.toStdString();
            }
    }
}

// Each test starts with an open payroll month. pid holds the parameter record that
// openPayrollMonth returns, and later steps use it as a PARAMETREID.
class TFPParametreTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        pid = morvena::test::openPayrollMonth(*sdm);
    }
    // A new record of the form with the fields every save needs.
    void fillNew(TFPParametre& form, const char* type, int from, int to)
    {
        // addRecord comes first, so the values land on a new row and not on the row the dataset is
        // on. Each required amount gets 30, a non-zero value; the AGITUTAR case below shows that
        // zero is refused.
        form.addRecord();
        TDDSet& ds = form.listDataset();
        ds.setValue(QStringLiteral("BORDROTIPI"), QString::fromLatin1(type));
        ds.setValue(QStringLiteral("AY"), from);
        ds.setValue(QStringLiteral("AYBITIS"), to);
        for (const char* f : {"CALGUNU", "CALSAATI", "SSKTABAN", "SSKTAVAN", "AGITUTAR"})
            ds.setValue(QString::fromLatin1(f), 30);
    }
    // Reads the first column of the first row as an int, which suits the COUNT(*) queries below.
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    int pid = 0;
};

TEST_P(TFPParametreTest, SaveChecksDeleteRuleAndTransfers)
{
    TFPParametre form(*sdm);
    form.show();
    ASSERT_TRUE(form.listDataset().isOpen());
    // Months 4-9 of the same company, type and year lie inside 1-12.
    fillNew(form, "NORMAL", 4, 9);
    EXPECT_FALSE(form.saveRecord());
    EXPECT_EQ(prompter.errors,
              QStringList{QStringLiteral("Başlangıç ve Bitiş Ayı Aralıkları Daha Önceden Tanımlanan Aralıklar Arasında.Kontrol Ediniz..")});
    prompter.clear();
    // The range overlap is still there, yet only the amount message comes back. So the amount is
    // checked before the month ranges, and one failing check stops the save.
    form.listDataset().setValue(QStringLiteral("AGITUTAR"), 0);
    EXPECT_FALSE(form.saveRecord());
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Asgari Geçim Hesaplamasında Kullanılacak Tutarı Giriniz...")});
    prompter.clear();
    form.listDataset().setValue(QStringLiteral("AGITUTAR"), 100);
    // Changing only the type clears the overlap, so ranges are compared only against records of
    // the same type.
    form.listDataset().setValue(QStringLiteral("BORDROTIPI"), QStringLiteral("STAJYER"));
    ASSERT_TRUE(form.saveRecord()) << prompter.errors.join(u'|').toStdString();
    // The new key differs from the month's record. FIRMAID comes out as 1 although fillNew never
    // sets it, so the form fills the company itself.
    const int id = form.listDataset().value(QStringLiteral("PARAMETREID")).toInt();
    EXPECT_NE(id, pid);
    EXPECT_EQ(form.listDataset().value(QStringLiteral("FIRMAID")).toInt(), 1);

    // The standard kinds: day kinds once, additions once each.
    form.findChild<QPushButton*>(QStringLiteral("BtnStdMesai"))->click();
    // A second click on the day-kind button leaves the count equal to the PMESAI total, so it adds
    // no duplicate lines.
    form.findChild<QPushButton*>(QStringLiteral("BtnStdMesai"))->click();
    form.findChild<QPushButton*>(QStringLiteral("BtnStdEk"))->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARAMMESAI WHERE PARAMETREID = %1").arg(id)),
              count(QStringLiteral("SELECT COUNT(*) FROM PMESAI")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARAMEKLER WHERE PARAMETREID = %1").arg(id)),
              count(QStringLiteral("SELECT COUNT(*) FROM PEKLER")));
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'|').toStdString();

    // A record whose months and type have payrolls stays.
    prompter.answers = {Answer::Yes, Answer::Yes};
    // Preparing the month asks two questions, and both are answered Yes. This leaves payrolls tied
    // to pid's record so that the delete below is refused.
    payroll::TFDM(*sdm).prepareMonth(pid);
    prompter.clear();
    // Reopening reloads the rows after the preparation. rowsOfKeys gives -1 for an unknown key, so
    // the assertion fails if the record is missing.
    form.listDataset().reopen();
    ASSERT_TRUE(form.listDataset().moveTo(form.listDataset().rowsOfKeys({pid}).value(0, -1)));
    prompter.answers = {Answer::Yes};
    // The delete is confirmed but refused, and the record's day-kind lines are still there
    // afterwards.
    form.action(QStringLiteral("actSil"))->trigger();
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Bu Parametreler İle Hazırlanmış Bordrolar Olduğundan Silinemez..")});
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM PARAMMESAI WHERE PARAMETREID = %1").arg(pid)), 0);
    prompter.clear();
    // An unused one goes with its lines.
    ASSERT_TRUE(form.listDataset().moveTo(form.listDataset().rowsOfKeys({id}).value(0, -1)));
    prompter.answers = {Answer::Yes};
    // This time the delete goes through, and it removes the record together with its PARAMMESAI
    // and PARAMEKLER lines.
    form.action(QStringLiteral("actSil"))->trigger();
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PPARAMETRE WHERE PARAMETREID = %1").arg(id)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARAMMESAI WHERE PARAMETREID = %1").arg(id)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARAMEKLER WHERE PARAMETREID = %1").arg(id)), 0);
    // Only pid's record is left in the list.
    EXPECT_EQ(form.listDataset().rowCount(), 1);
}

TEST_P(TFPParametreTest, PreparationShowsProgressAndRefusesALockedMonth)
{
    // Card 8 is added with the NORMAL type, so it is prepared alongside the fixture's cards.
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, BORDROTIPI, ISEGIRIS, UCRET, UCRETDVZ, AKTIF, FIRMA, "
                             "UCRETTIPI, UCRETSTATUSU, SIGORTASTATUSU) VALUES (8, '008', 'Hale', 'Işık', 'NORMAL', '2024-01-01', "
                             "20002.5, 'TL', 1, 1, 'BRUT', 'AY', 'NORMAL')"));
    TFPParametre form(*sdm);
    form.show();
    // A lock written for month 3 makes the menu action refuse, and no payroll row is written.
    payroll::writePayrollLock(*sdm, 1, 2024, 3);
    form.action(QStringLiteral("mnuBordroHazirla"))->trigger();
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Bordrolar Kilitli Olduğundan İşlem İptal Edildi.!")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PBORDRO")), 0);
    prompter.clear();

    // Rewriting the lock for month 2 lets month 3 be prepared. The two Yes answers confirm the
    // preparation's questions.
    payroll::writePayrollLock(*sdm, 1, 2024, 2);
    prompter.answers = {Answer::Yes, Answer::Yes};
    form.prepareMonth();
    // Cards 1, 2, 6 and 8 are prepared; 5 has no parameters for its type.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PBORDRO")), 4);
    // The bar's maximum is 5, one step for each card tried, including the skipped card 5. The
    // label counts only the 4 payrolls actually created.
    EXPECT_EQ(form.progressBar()->maximum(), 5);
    EXPECT_EQ(form.progressBar()->value(), 5);
    EXPECT_EQ(form.statusLabel()->text(), QStringLiteral("3. Aya Ait 4 Adet Bordro Başarıyla Yaratılmıştır"));
    ASSERT_EQ(prompter.errors.size(), 1);
    // The skipped card produces one error, which starts with its registry number and is followed
    // by the failure text.
    EXPECT_TRUE(prompter.errors[0].startsWith(QStringLiteral("005 SicilNolu Kayıt Atlandı Hata : "))) << prompter.errors[0].toStdString();
}

// Each TEST_P of the fixture runs once per database engine.
MORVENA_ON_BOTH_ENGINES(TFPParametreTest);
