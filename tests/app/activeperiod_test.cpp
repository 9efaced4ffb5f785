// The active company and period: the user's DONEM row, the company
// restriction and the payroll lock that follows the company.
#include "app/activeperiod.h"
#include "core/login.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

// Fixture with three companies (3, 7 and 37) and two users of the same level; AYSE is the current
// user, so every DONEM row these tests create belongs to her.
class ActivePeriodTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The companies go in in ascending id order, and the first-start test expects the lowest
        // id, 3, to be chosen.
        for (int id : {3, 7, 37})
            db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN) VALUES (?, ?, ?)"),
                      {id, QStringLiteral("F%1").arg(id), QStringLiteral("Firma %1").arg(id)});
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI) VALUES ('AYSE', 'Ayşe', 7), ('CAN', 'Can', 7)"));
        sdm->session().CurrentUserCode = QStringLiteral("AYSE");
    }
    // Counts one user's DONEM rows; the tests use it to show that each choice replaces the user's
    // single row rather than adding another.
    int donemRows(const QString& user)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM DONEM WHERE USERK = ?"), {user}).toInt();
    }
    // The lock is two Bordro config keys whose names begin with the company id, e.g. company 7
    // gives "7 Bordro Kilit Yili" and "7 Bordro Kilit Ayi"; the values are text, so non-numeric
    // ones can be stored too.
    void setLock(int company, const QString& year, const QString& month)
    {
        sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("%1 Bordro Kilit Yili").arg(company), year);
        sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("%1 Bordro Kilit Ayi").arg(company), month);
    }
};

// With no DONEM row for the user, apply picks company 3, leaves month and year at 0 and creates
// exactly one row.
TEST_P(ActivePeriodTest, FirstStartTakesTheFirstCompanyAndNoPeriod)
{
    ActivePeriod period(*sdm);
    period.apply();
    const Session& s = sdm->session();
    EXPECT_EQ(s.ActiveCompanyId, 3);
    EXPECT_EQ(s.ActiveMonth, 0);
    EXPECT_EQ(s.ActiveYear, 0);
    EXPECT_EQ(donemRows(QStringLiteral("AYSE")), 1);
    // The lock defaults to the active year, month 0, and reading it writes no row.
    EXPECT_EQ(s.PayrollLockYear, 0);
    EXPECT_EQ(s.PayrollLockMonth, 0);
    // Any key containing "Kilit" here would mean that reading the lock had stored its defaults.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE KEYNAME LIKE '%Kilit%'")).toInt(), 0);
}

// Only company 7 has a lock, and another user already holds a row, so the test can tell a
// per-company lock from a shared one and one user's row from another's.
TEST_P(ActivePeriodTest, AChoiceReplacesTheUsersRowAndTheLockFollowsTheCompany)
{
    setLock(7, QStringLiteral("2024"), QStringLiteral("5"));
    db().exec(QStringLiteral("INSERT INTO DONEM (USERK, FIRMAID, DONEMAY, DONEMYIL) VALUES ('CAN', 37, 1, 2020)"));
    ActivePeriod period(*sdm);
    period.apply();
    // The company box edits the row; the second press of the button applies it.
    period.donem().setValue(QStringLiteral("FIRMAID"), 7);
    // The list is month then year, as text: "4", "2024" gives month 4 of 2024.
    period.apply({QStringLiteral("4"), QStringLiteral("2024")});
    const Session& s = sdm->session();
    EXPECT_EQ(s.ActiveCompanyId, 7);
    EXPECT_EQ(s.ActiveMonth, 4);
    EXPECT_EQ(s.ActiveYear, 2024);
    EXPECT_EQ(s.PayrollLockYear, 2024);
    EXPECT_EQ(s.PayrollLockMonth, 5);
    // Locked because the active period 2024/4 does not come after the lock 2024/5.
    EXPECT_TRUE(period.isLocked());
    EXPECT_EQ(donemRows(QStringLiteral("AYSE")), 1);
    EXPECT_EQ(donemRows(QStringLiteral("CAN")), 1);  // another user's row is untouched

    // Empty boxes keep the stored period; another company brings its own lock.
    period.donem().setValue(QStringLiteral("FIRMAID"), 3);
    period.apply();
    EXPECT_EQ(s.ActiveCompanyId, 3);
    EXPECT_EQ(s.ActiveMonth, 4);
    EXPECT_EQ(s.ActiveYear, 2024);
    EXPECT_EQ(s.PayrollLockYear, 2024);
    // Company 3 has no lock keys, so the month falls back to 0 and the period 2024/4 is open.
    EXPECT_EQ(s.PayrollLockMonth, 0);
    EXPECT_FALSE(period.isLocked());

    // A restart reads the same row.
    ActivePeriod again(*sdm);
    // A new object reads the row the earlier applies wrote; s still refers to the same session, so
    // its fields show what this apply set.
    again.apply();
    EXPECT_EQ(s.ActiveCompanyId, 3);
    EXPECT_EQ(s.ActiveMonth, 4);
}

// FIRMA lists the allowed ids between commas, ",3,7,"; the stored row points to 37, outside the
// list, so apply falls back to 3 but keeps the stored month 2.
TEST_P(ActivePeriodTest, ARestrictedUserNeverGetsAnotherCompany)
{
    db().exec(QStringLiteral("UPDATE [USER] SET FIRMA = ',3,7,' WHERE KODU = 'AYSE'"));
    db().exec(QStringLiteral("INSERT INTO DONEM (USERK, FIRMAID, DONEMAY, DONEMYIL) VALUES ('AYSE', 37, 2, 2024)"));
    ActivePeriod period(*sdm);
    period.apply();
    EXPECT_EQ(sdm->session().ActiveCompanyId, 3);
    EXPECT_EQ(sdm->session().ActiveMonth, 2);
    // Only the two allowed companies are offered.
    EXPECT_EQ(period.companies().rowCount(), 2);
    // Not through the box either.
    period.donem().setValue(QStringLiteral("FIRMAID"), 37);
    // 37 is refused and 3 stays active, while 7 is in the list and is taken.
    period.apply();
    EXPECT_EQ(sdm->session().ActiveCompanyId, 3);
    period.donem().setValue(QStringLiteral("FIRMAID"), 7);
    period.apply();
    EXPECT_EQ(sdm->session().ActiveCompanyId, 7);
}

TEST_P(ActivePeriodTest, LockAndUnlock)
{
    db().exec(QStringLiteral("INSERT INTO DONEM (USERK, FIRMAID, DONEMAY, DONEMYIL) VALUES ('AYSE', 3, 3, 2010)"));
    ActivePeriod period(*sdm);
    period.apply();
    // A No to the confirmation writes no lock.
    prompter.answers = {Answer::No};
    period.lockPayrolls();
    EXPECT_FALSE(period.isLocked());
    prompter.answers = {Answer::Yes};
    period.lockPayrolls();
    EXPECT_EQ(prompter.infos.last(), QStringLiteral("Seçili Firma Bordroları Aktif Döneme Göre Kilitlendi.."));
    struct Case {
        int year, month;
        bool locked;
    };
    // The lock is taken at 2010/3, the active period: periods at or before it are locked (2010/3,
    // 2010/1, 2009/12), and later ones are open (2010/4, 2011/1).
    for (const Case c : {Case{2010, 3, true}, Case{2010, 1, true}, Case{2009, 12, true}, Case{2010, 4, false},
                         Case{2011, 1, false}}) {
        period.apply({QString::number(c.month), QString::number(c.year)});
        EXPECT_EQ(period.isLocked(), c.locked) << c.year << "/" << c.month;
    }
    // The period is set back to 2010/3 before unlocking; afterwards the lock month reads 0 and the
    // period is open.
    period.apply({QStringLiteral("3"), QStringLiteral("2010")});
    prompter.answers = {Answer::Yes};
    period.unlockPayrolls();
    EXPECT_EQ(prompter.infos.last(), QStringLiteral("Seçili Firma Bordroları Aktif Hale Getirildi."));
    EXPECT_EQ(sdm->session().PayrollLockMonth, 0);
    EXPECT_FALSE(period.isLocked());
    // Texts that are not numbers read as year 2000 and month 0.
    setLock(3, QStringLiteral("x"), QStringLiteral("y"));
    // readLockValues rereads the config without apply; unreadable text gives year 2000, not the
    // active year.
    period.readLockValues();
    EXPECT_EQ(sdm->session().PayrollLockYear, 2000);
    EXPECT_EQ(sdm->session().PayrollLockMonth, 0);
}

// A trigger makes only the month key's insert fail after the year key has gone in, so the test
// shows that both writes are taken back together.
TEST_P(ActivePeriodTest, ALockIsWrittenWholeOrNotAtAll)
{
    db().exec(QStringLiteral("INSERT INTO DONEM (USERK, FIRMAID, DONEMAY, DONEMYIL) VALUES ('AYSE', 3, 3, 2010)"));
    ActivePeriod period(*sdm);
    period.apply();
    // Arguments are the trigger name, table, event and the condition that fires it; only company
    // 3's month key matches.
    test::addFaultTrigger(db(), QStringLiteral("KILITBOZ"), QStringLiteral("CONFIG"), QStringLiteral("INSERT"),
                          QStringLiteral("NEW.KEYNAME = '3 Bordro Kilit Ayi'"));
    prompter.answers = {Answer::Yes};
    period.lockPayrolls();
    // The year went in first; it is taken back with the month, and no success is claimed.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE KEYNAME LIKE '3 Bordro Kilit%'")).toInt(), 0);
    EXPECT_FALSE(period.isLocked());
    ASSERT_FALSE(prompter.infos.isEmpty());
    // The refusal text reaches the user in place of the success message.
    EXPECT_TRUE(prompter.infos.last().contains(QStringLiteral("reddedildi"))) << prompter.infos.last().toStdString();
}

// With a feature password set, lockPayrolls asks for it first; a wrong text ends the command
// before any Yes/No, so no answer is queued.
TEST_P(ActivePeriodTest, AFeaturePasswordGuardsTheLock)
{
    db().exec(QStringLiteral("INSERT INTO DONEM (USERK, FIRMAID, DONEMAY, DONEMYIL) VALUES ('AYSE', 3, 3, 2010)"));
    ActivePeriod period(*sdm);
    period.apply();
    SetConfigPassword(*sdm, QStringLiteral("Bordro Kilitleme Sifresi"), QStringLiteral("KILIT"));
    prompter.texts = {QStringLiteral("YANLIS")};
    period.lockPayrolls();
    // One question recorded: the password was asked once and nothing else was asked.
    EXPECT_EQ(prompter.questions, QStringList{QStringLiteral("Bordro Kilitleme Sifresi Giriniz|")});
    EXPECT_FALSE(period.isLocked());
    prompter.texts = {QStringLiteral("KILIT")};
    prompter.answers = {Answer::Yes};
    period.lockPayrolls();
    EXPECT_TRUE(period.isLocked());
}

// Cards are (id, company, entry, leaving) around April 2024 for company 3: 1 enters on the 30th, 3
// leaves on the 1st and 5 spans the month, so they are kept; 2 enters after the month, 4 leaves
// before it and 6 belongs to company 7.
TEST_P(ActivePeriodTest, EmployeesOfTheActivePeriod)
{
    const char* const cards[] = {
        "(1, 3, '2024-04-30', NULL)",        // entered in the month
        "(2, 3, '2024-05-01', NULL)",        // enters later
        "(3, 3, '2019-01-01', '2024-04-01')", // leaves in the month
        "(4, 3, '2019-01-01', '2024-03-31')", // left before it
        "(5, 3, '2023-11-15', '2025-01-10')", // leaves next year
        "(6, 7, '2020-01-01', NULL)",        // another company
    };
    for (const char* c : cards)
        db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, FIRMA, ISEGIRIS, ISTENAYRILIS) VALUES ") + QLatin1String(c));
    Session& s = sdm->session();
    // The session is set directly, without apply, so the condition is built from these three
    // fields alone.
    s.ActiveCompanyId = 3;
    s.ActiveMonth = 4;
    s.ActiveYear = 2024;
    // activeEmployeesCondition returns an SQL condition that is spliced after WHERE.
    const ResultSet r =
        db().query(QStringLiteral("SELECT SICILID FROM PSICIL WHERE ") + activeEmployeesCondition(s) + QStringLiteral(" ORDER BY SICILID"));
    QList<int> ids;
    for (int i = 0; i < r.rowCount(); ++i)
        ids << r.value(i, 0).toInt();
    EXPECT_EQ(ids, (QList<int>{1, 3, 5}));
}

// Runs each test of the fixture on both database engines.
MORVENA_ON_BOTH_ENGINES(ActivePeriodTest);
