// Deductions from a sheet into the month's payrolls, on both engines: what
// is written, and every refusal that writes nothing.
#include "core/database.h"
#include "core/sqlerror.h"
#include "payroll/payrolllock.h"
#include "personnel/deductionimport.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

namespace {

// Short builders for numeric and text cells.
SheetCell num(double v) { return SheetCell::ofNumber(v); }
SheetCell txt(const char* t) { return SheetCell::ofText(QString::fromUtf8(t)); }

// The header row. Its fifth column must be named ONCEKIAVANS whichever payroll column the setting
// chooses, as the ONCEKIBORC3 import below shows.
const SheetRow kHeader{txt("YIL"), txt("AY"), txt("FIRMANO"), txt("SICILNO"), txt("ONCEKIAVANS")};

}  // namespace

// Fixture: user S with UCRETY 1 is the current user, with companies 1 and 2 and four March 2024
// payrolls. Payrolls 1 and 4 share registry number 0001 and differ only in company, so matching
// must use both.
class DeductionImportTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, YGRUBU, UCRETY) VALUES ('S', 'Supervisor', 7, 0, 1)"));
        sdm->session().CurrentUserCode = QStringLiteral("S");
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ANA'), (2, 'IKI')"));
        // Payrolls of March 2024: 0001 still without a deduction, 0002 with one, 0003 with NULL.
        db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, YIL, AY, PFIRMAID, SICILNO, ONCEKIAVANS, ONCEKIBORC3) VALUES "
                                 "(1, 2024, 3, 1, '0001', 0, 0), (2, 2024, 3, 1, '0002', 55, 0), (3, 2024, 3, 1, '0003', NULL, 0), "
                                 "(4, 2024, 3, 2, '0001', 0, 0)"));
    }
    // NULL is read as -1, so an untouched NULL column can be told from a written 0. The column
    // name is spliced into the SQL text, so only fixed test names go in.
    double column(int id, const char* c = "ONCEKIAVANS")
    {
        return db().scalar(QStringLiteral("SELECT COALESCE(%1, -1) FROM PBORDRO WHERE BORDROID = ?").arg(QString::fromLatin1(c)), {id})
            .toDouble();
    }
    // Returns how many payrolls the import wrote.
    int import(const std::vector<SheetRow>& sheet) { return importDeductions(*sdm, deductionRows(sheet)); }
    // Returns the UserError message, or an empty string when the import succeeds; any other
    // exception propagates.
    QString refusal(const std::vector<SheetRow>& sheet)
    {
        try {
            import(sheet);
        } catch (const UserError& e) {
            return e.message();
        }
        return {};
    }
};

TEST_P(DeductionImportTest, EmptyColumnsTakeTheAmountOnce)
{
    // Only the first data row writes. 0002 already holds 55, payroll 3 is never matched, 0009 has
    // no payroll and the empty amount of 0004 is passed over. The text amount "7,25" with a
    // decimal comma is not refused.
    const std::vector<SheetRow> sheet{kHeader,
                                      {num(2024), num(3), num(1), txt("0001"), num(120.5)},
                                      {num(2024), num(3), num(1), txt("0002"), num(99)},
                                      {num(2024), num(3), num(1), num(3), txt("7,25")},  // registry number typed as a number
                                      {num(2024), num(3), num(1), txt("0009"), num(10)},  // no payroll: ignored
                                      {num(2024), num(3), num(1), txt("0004"), SheetCell{}}};
    // A registry number given as the number 3 does not match the text '0003', so payroll 3 keeps
    // its NULL.
    EXPECT_EQ(import(sheet), 1);  // "3" is not "0003"
    EXPECT_DOUBLE_EQ(column(1), 120.5);
    EXPECT_DOUBLE_EQ(column(2), 55);
    EXPECT_DOUBLE_EQ(column(3), -1);
    // Payroll 4 has registry number 0001 too, but in company 2, while the sheet names company 1.
    EXPECT_DOUBLE_EQ(column(4), 0);  // another company's payroll
    // The same sheet again changes nothing.
    EXPECT_EQ(import(sheet), 0);
    EXPECT_DOUBLE_EQ(column(1), 120.5);

    // The setting picks the payroll column to fill. It is given here in lower case and still
    // reaches ONCEKIBORC3.
    sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("Excelden Telefon Aktarim Kullanilacak Alan"), QStringLiteral("oncekiborc3"));
    EXPECT_EQ(import({kHeader, {num(2024), num(3), num(2), txt("0001"), num(8)}}), 1);
    EXPECT_DOUBLE_EQ(column(4, "ONCEKIBORC3"), 8);
}

TEST_P(DeductionImportTest, RefusalsWriteNothing)
{
    // The row that alone would write 10 to payroll 1; column(1) staying 0 after every case shows a
    // refusal is decided before anything is written.
    const SheetRow good{num(2024), num(3), num(1), txt("0001"), num(10)};
    const struct {
        const char* what;
        std::vector<SheetRow> sheet;
        const char* message;
    } cases[] = {
        {"missing column", {{txt("YIL"), txt("AY"), txt("FIRMANO"), txt("SICILNO")}, {num(2024), num(3), num(1), txt("0001")}},
         "Excel tablosunda ONCEKIAVANS kolonu yok."},
        {"unreadable amount", {kHeader, good, {num(2024), num(3), num(1), txt("0003"), txt("on lira")}}, "3. satır: ONCEKIAVANS okunamadı."},
        {"fractional month", {kHeader, good, {num(2024), num(3.5), num(1), txt("0003"), num(1)}}, "3. satır: AY okunamadı."},
        {"two rows for one payroll", {kHeader, good, {num(2024), num(3), num(1), txt("0001"), num(5)}},
         "3. satır: 2. satır ile aynı bordroya ait (Sicil No 0001)."},
        {"month not prepared", {kHeader, {num(2024), num(4), num(1), txt("0001"), num(5)}}, "Bordrolar Hazırlanmamış.."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(c.sheet), QString::fromUtf8(c.message)) << c.what;
        EXPECT_DOUBLE_EQ(column(1), 0) << c.what;
    }
}

TEST_P(DeductionImportTest, RightsCompaniesLocksAndTheSettingAreChecked)
{
    const std::vector<SheetRow> sheet{kHeader, {num(2024), num(3), num(1), txt("0001"), num(10)}, {num(2024), num(3), num(2), txt("0001"), num(5)}};
    // FIRMA ',1,' limits the user to company 1, so the company 2 row is refused.
    db().exec(QStringLiteral("UPDATE [USER] SET FIRMA = ',1,' WHERE KODU = 'S'"));
    EXPECT_EQ(refusal(sheet), QStringLiteral("3. satır: 2 nolu firmaya yetkiniz yok."));
    db().exec(QStringLiteral("UPDATE [USER] SET FIRMA = NULL WHERE KODU = 'S'"));

    // Locking March 2024 for company 2 refuses the whole sheet. After the February lock is
    // written, the final import of March succeeds.
    ASSERT_TRUE(payroll::writePayrollLock(*sdm, 2, 2024, 3));
    EXPECT_EQ(refusal(sheet), QStringLiteral("3/2024 dönemi bordroları kilitli (firma 2, 3. satır); aktarım yapılmadı."));
    ASSERT_TRUE(payroll::writePayrollLock(*sdm, 2, 2024, 2));

    // NETUCRET is not accepted as a target column; only the start of the message is fixed.
    sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("Excelden Telefon Aktarim Kullanilacak Alan"), QStringLiteral("NETUCRET"));
    EXPECT_TRUE(refusal(sheet).startsWith(QStringLiteral("Kesintilerin aktarılacağı alan ayarı geçersiz: \"NETUCRET\"")));
    sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("Excelden Telefon Aktarim Kullanilacak Alan"), QStringLiteral("ONCEKIAVANS"));

    // Without UCRETY nothing is written to either company's payroll.
    db().exec(QStringLiteral("UPDATE [USER] SET UCRETY = 0 WHERE KODU = 'S'"));
    EXPECT_EQ(refusal(sheet), QStringLiteral("Giriş Yetkiniz Yok..."));
    EXPECT_DOUBLE_EQ(column(1), 0);
    EXPECT_DOUBLE_EQ(column(4), 0);

    db().exec(QStringLiteral("UPDATE [USER] SET UCRETY = 1 WHERE KODU = 'S'"));
    // Both rows now go through, one per company.
    EXPECT_EQ(import(sheet), 2);
}

TEST_P(DeductionImportTest, AFailingStatementRollsBackEveryRow)
{
    // The trigger fails any payroll update whose SICILNO is '0003'.
    test::addFaultTrigger(db(), QStringLiteral("TR_REFUSE"), QStringLiteral("PBORDRO"), QStringLiteral("UPDATE"),
                          QStringLiteral("NEW.SICILNO = '0003'"));
    // Payroll 1 is written before payroll 3 fails, yet it stays 0, so all rows are written in one
    // transaction. The database error is wrapped in a UserError with a fixed prefix.
    const QString message = refusal({kHeader, {num(2024), num(3), num(1), txt("0001"), num(10)}, {num(2024), num(3), num(1), txt("0003"), num(4)}});
    EXPECT_TRUE(message.startsWith(QStringLiteral("Hata oluştu.Nedeni: "))) << message.toStdString();
    EXPECT_DOUBLE_EQ(column(1), 0);
}

MORVENA_ON_BOTH_ENGINES(DeductionImportTest);
