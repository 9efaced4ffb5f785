// Log rows written outside the dataset log, and what a failing one does.
#include "core/writelog.h"
#include "support/testdb.h"

#include <QDate>
#include <QRegularExpression>

using namespace morvena;
using morvena::test::DbTest;

class WriteLogTest : public DbTest {
protected:
    // The user and computer set here are what the USER column of the log is built from in the
    // first test.
    void SetUp() override
    {
        DbTest::SetUp();
        sdm->session().CurrentUserCode = QStringLiteral("MEHMETALI");
        sdm->session().ComputerName = QStringLiteral("MUHASEBE-PC-01");
        db().eUserCode.clear();  // the dataset log is switched off
    }
    // Ordering by LOGID returns the rows in the order WriteLog wrote them, so row 0 comes from the
    // first call.
    ResultSet rows()
    {
        return db().query(QStringLiteral("SELECT TARIH, SAAT, [TABLE], [USER], ISLEM, KAYITNO, DEGISIKLIK "
                                         "FROM [LOG] ORDER BY LOGID"));
    }
};

TEST_P(WriteLogTest, WritesWithoutQuotesAndCutsTextAndOperation)
{
    // The statement holds both single and double quotes and runs past 100 characters, so one call
    // checks both that the quotes are dropped and that the text is cut.
    const QString statement = QStringLiteral("UPDATE PSICIL SET ADI = 'Ali' WHERE SOYADI = \"Şen\" AND ")
                              + QString(120, u'x');
    ASSERT_TRUE(WriteLog(*sdm, QStringLiteral("SQL"), QString(), QStringLiteral("UPDDEL"), statement));
    ASSERT_TRUE(WriteLog(*sdm, QStringLiteral("PSICIL"), QStringLiteral("42"), QString(30, u'O'), QStringLiteral("kısa")));

    const ResultSet r = rows();
    ASSERT_EQ(r.rowCount(), 2);
    // Expected text: the statement with every quote removed, then cut to its first 100 characters.
    const QString expected = QString(QStringLiteral("UPDATE PSICIL SET ADI = Ali WHERE SOYADI = Şen AND ") + QString(120, u'x')).left(100);
    EXPECT_EQ(r.value(0, QStringLiteral("DEGISIKLIK")).toString(), expected);
    EXPECT_EQ(r.value(0, QStringLiteral("TABLE")).toString(), QStringLiteral("SQL"));
    EXPECT_EQ(r.value(0, QStringLiteral("ISLEM")).toString(), QStringLiteral("UPDDEL"));
    EXPECT_EQ(r.value(0, QStringLiteral("KAYITNO")).toString(), QString());
    // Worked example: user MEHMETALI on computer MUHASEBE-PC-01 is stored as MEHME(MUHASEBE).
    EXPECT_EQ(r.value(0, QStringLiteral("USER")).toString(), QStringLiteral("MEHME(MUHASEBE)"));
    EXPECT_EQ(r.value(0, QStringLiteral("TARIH")).toDate(), QDate::currentDate());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(r.value(0, QStringLiteral("SAAT")).toString())
                    .hasMatch());

    // The 30-character operation is cut to its first 25 characters.
    EXPECT_EQ(r.value(1, QStringLiteral("ISLEM")).toString(), QString(25, u'O'));
    EXPECT_EQ(r.value(1, QStringLiteral("KAYITNO")).toString(), QStringLiteral("42"));
    EXPECT_EQ(r.value(1, QStringLiteral("DEGISIKLIK")).toString(), QStringLiteral("kısa"));
    EXPECT_EQ(prompter.boxCount(), 0);
}

TEST_P(WriteLogTest, AFailureIsShownAndTheCallerGoesOn)
{
    // LOGLISTESI is dropped first where it exists, and then LOG itself, so that the insert inside
    // WriteLog must fail.
    if (db().tableExists(QStringLiteral("LOGLISTESI")))
        db().exec(QStringLiteral("DROP VIEW LOGLISTESI"));
    db().exec(QStringLiteral("DROP TABLE [LOG]"));

    // The caller's own transaction survives the failed insert (on the server
    // a failed statement would otherwise spoil it).
    Transaction t(db());
    db().exec(QStringLiteral("INSERT INTO MESAJ (MESAJ, ALAN) VALUES ('önce', 'ALI')"));
    // WriteLog reports the failure by returning false rather than throwing, so the caller's next
    // statement still runs.
    EXPECT_FALSE(WriteLog(*sdm, QStringLiteral("SQL"), QString(), QStringLiteral("UPDDEL"), QStringLiteral("DELETE FROM X")));
    db().exec(QStringLiteral("INSERT INTO MESAJ (MESAJ, ALAN) VALUES ('sonra', 'ALI')"));
    t.commit();

    // The failure is shown once as a plain message and once as a box, and both MESAJ rows are
    // committed.
    ASSERT_EQ(prompter.plains.size(), 1);
    EXPECT_FALSE(prompter.plains.first().isEmpty());
    EXPECT_EQ(prompter.boxCount(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM MESAJ")).toInt(), 2);
}

MORVENA_ON_BOTH_ENGINES(WriteLogTest);
