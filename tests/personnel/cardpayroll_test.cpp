// "Bordro Hazırla" from the card: its steps, and the payroll it prepares.
#include "core/sqlerror.h"
#include "payroll/payrollfixture.h"
#include "payroll/payrolllock.h"
#include "personnel/cardpayroll.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

// The payroll company data, user U with the wage right UCRETY, and the active period of March 2024
// for company 1.
class CardPayrollTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        test::insertPayrollCompany(*sdm);
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, UCRETY) VALUES ('U', 1)"));
        sdm->session().CurrentUserCode = QStringLiteral("U");
        sdm->session().ActiveCompanyId = 1;
        sdm->session().ActiveYear = 2024;
        sdm->session().ActiveMonth = 3;
    }
};

TEST_P(CardPayrollTest, PreparesOnceThenOpensTheSamePayroll)
{
    // The first step for card 1 asks for confirmation, naming the employee and the active month.
    const CardPayrollStep ask = cardPayrollStep(*sdm, 1);
    EXPECT_EQ(ask.kind, CardPayrollStep::Ask);
    EXPECT_EQ(ask.message, QStringLiteral("Ali Yılmaz İçin 3. Aya Ait Bordro Hazırlanacaktır ; Emin misiniz ?"));

    // The call returns the new BORDROID. The row holds card 1, month 3 and a computed net amount,
    // together with day-kind lines.
    const int id = prepareCardPayroll(*sdm, 1);
    const ResultSet p = db().query(QStringLiteral("SELECT SICILID, YIL, AY, NETUCRET FROM PBORDRO WHERE BORDROID = ?"), {id});
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.value(0, 0).toInt(), 1);
    EXPECT_EQ(p.value(0, 2).toInt(), 3);
    EXPECT_DOUBLE_EQ(p.value(0, 3).toDouble(), 17002.12);  // calculated as the month batch does
    EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PBORDROMESAI WHERE BORDROID = ?"), {id}).toInt(), 0);

    // Once a payroll exists, the step switches to opening it. Preparing again returns the same id
    // and writes no second row.
    const CardPayrollStep again = cardPayrollStep(*sdm, 1);
    EXPECT_EQ(again.kind, CardPayrollStep::OpenExisting);
    EXPECT_EQ(again.bordroId, id);
    EXPECT_EQ(prepareCardPayroll(*sdm, 1), id);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PBORDRO")).toInt(), 1);
}

TEST_P(CardPayrollTest, RefusalsInTheirOrder)
{
    const QString notInPeriod = QStringLiteral("Seçmiş Olduğunuz Personel Aktif Dönem İçinde Olmadığından Bordro Hazırlanamaz..");
    const struct {
        int sicilId;
        const char* message;
    } cases[] = {
        {5, "STAJYER BordroTipi İçin 3. Aya Ait Parametreler Hazır Değil !"},
        {3, nullptr},  // left in February
        {4, nullptr},  // joins in April
        {7, nullptr},  // not active
    };
    // Every refused step also makes the preparation throw. Cards 3, 4 and 7 share the
    // not-in-period message.
    for (const auto& c : cases) {
        const CardPayrollStep s = cardPayrollStep(*sdm, c.sicilId);
        EXPECT_EQ(s.kind, CardPayrollStep::Refused) << c.sicilId;
        EXPECT_EQ(s.message, c.message ? QString::fromUtf8(c.message) : notInPeriod) << c.sicilId;
        EXPECT_THROW(prepareCardPayroll(*sdm, c.sicilId), UserError);
    }

    // The lock, then the wage right, win over everything after them.
    ASSERT_TRUE(payroll::writePayrollLock(*sdm, 1, 2024, 3));
    EXPECT_EQ(cardPayrollStep(*sdm, 1).message, QStringLiteral("Bordrolar Kilitli Olduğundan İşlem İptal Edildi.!"));
    // The lock is still on, yet the rights message now wins, so the wage right is checked before
    // the lock.
    db().exec(QStringLiteral("UPDATE [USER] SET UCRETY = 0"));
    EXPECT_EQ(cardPayrollStep(*sdm, 1).message, QStringLiteral("Giriş Yetkiniz Yok..."));
    EXPECT_THROW(prepareCardPayroll(*sdm, 1), UserError);
    // None of the refusals wrote a payroll.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PBORDRO")).toInt(), 0);
}

MORVENA_ON_BOTH_ENGINES(CardPayrollTest);
