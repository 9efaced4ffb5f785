// The SQL and message helpers of the shared data module.
#include "core/inifile.h"
#include "core/sqlerror.h"
#include "core/counters.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>

using namespace morvena;
using morvena::test::DbTest;

TEST(SqlHelpers, QueryRuleLooksAtTheFirstThreeCharacters)
{
    struct Case {
        const char* sql;
        bool query;
    };
    // Up to two leading characters may come before an upper-case SELECT. Three spaces, lower case
    // and an INSERT that contains SELECT are not treated as queries.
    const Case cases[] = {
        {"SELECT 1", true},     {" SELECT 1", true},   {"  SELECT 1", true}, {"   SELECT 1", false},
        {"select 1", false},    {"(SELECT 1)", true},  {"UPDATE X SET A=1", false},
        {"INSERT INTO X SELECT * FROM Y", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFSDM::isQueryText(QString::fromUtf8(c.sql)), c.query) << c.sql;
}

class SqlHelpersTest : public DbTest {
protected:
    // Returns an empty string when the log file does not exist, so tests can compare against no
    // log.
    QString errorLog()
    {
        QFile f(sdm->installDir().path(QStringLiteral("Errors/ErrorLog.Txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }
};

TEST_P(SqlHelpersTest, ExecSqlReportsExecutionErrorsInTheStatusBarOnly)
{
    // A failing execution shows no box; its message is expected in the first status list.
    sdm->ExecSql(QStringLiteral("UPDATE YOKTABLO SET A = 1"));
    EXPECT_EQ(prompter.boxCount(), 0);
    ASSERT_FALSE(prompter.statuses[0].isEmpty());
    // A failing SELECT through ExecSql also shows no box.
    sdm->ExecSql(QStringLiteral("SELECT * FROM YOKTABLO"));
    EXPECT_EQ(prompter.boxCount(), 0);
    sdm->ExecSql(QStringLiteral("SELECT 42 AS N"));
    // A SELECT run by ExecSql leaves its result in the q work member.
    EXPECT_EQ(sdm->work(Work::q).value(0, QStringLiteral("N")).toInt(), 42);
    // "select" in lower case is executed: the work result stays empty.
    sdm->ExecSql(QStringLiteral("select 43 AS N"));
    EXPECT_EQ(prompter.boxCount(), 0);
}

TEST_P(SqlHelpersTest, SharedQueryMembersReportErrorsTheirOwnWay)
{
    // The parameter is bound. DOVIZ has no TL row, so the result is empty.
    sdm->OpenSharedQuery(QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU = ?"), Work::q2, {QStringLiteral("TL")});
    EXPECT_TRUE(sdm->work(Work::q2).isEmpty());

    // q: a failing query is reported prefixed, then bare.
    sdm->OpenSharedQuery(QStringLiteral("SELECT * FROM YOKTABLO"), Work::q);
    // Two error messages are expected for one failing query on q.
    ASSERT_EQ(prompter.errors.size(), 2);
    EXPECT_TRUE(prompter.errors[0].startsWith(QStringLiteral("Query Calismadi : ")));
    EXPECT_FALSE(prompter.errors[1].startsWith(QStringLiteral("Query Calismadi")));
    // q: a failing execution is reported with its statement and not raised.
    prompter.clear();
    sdm->OpenSharedQuery(QStringLiteral("DELETE FROM YOKTABLO"), Work::q);
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_TRUE(prompter.errors[0].endsWith(QStringLiteral(" DELETE FROM YOKTABLO")));
    // q2: a failing query is an information box; a failing execution is raised.
    prompter.clear();
    // Here a failing query on q3 produces one information box instead of error messages.
    sdm->OpenSharedQuery(QStringLiteral("SELECT * FROM YOKTABLO"), Work::q3);
    ASSERT_EQ(prompter.infos.size(), 1);
    EXPECT_TRUE(prompter.infos[0].startsWith(QStringLiteral("Query Calismadi : ")));
    // On q5, a failing execution raises SqlError to the caller instead of being reported.
    EXPECT_THROW(sdm->OpenSharedQuery(QStringLiteral("DELETE FROM YOKTABLO"), Work::q5), SqlError);
    // Executions keep the affected row count.
    sdm->OpenSharedQuery(QStringLiteral("INSERT INTO DOVIZ (KODU, ADI) VALUES (?, ?)"), Work::q4,
                         {QStringLiteral("USD"), QStringLiteral("DOLAR")});
    // A successful INSERT through the shared member records one affected row.
    EXPECT_EQ(sdm->lastRowsAffected(), 1);
    // The busy cursor came and went.
    EXPECT_GT(prompter.maxBusyDepth, 0);
    EXPECT_EQ(prompter.busyDepth, 0);
}

TEST_P(SqlHelpersTest, OpenQueryAndLookups)
{
    db().exec(QStringLiteral("INSERT INTO DOVIZ (KODU, ADI) VALUES ('USD', 'DOLAR'), ('EURO', NULL)"));
    // OpenQuery fills qRapor and returns true when there are rows. OpenQuery2 returns false for an
    // empty result.
    EXPECT_TRUE(sdm->OpenQuery(QStringLiteral("SELECT KODU FROM DOVIZ ORDER BY KODU")));
    EXPECT_EQ(sdm->work(Work::qRapor).rowCount(), 2);
    EXPECT_FALSE(sdm->OpenQuery2(QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU = 'YOK'")));
    EXPECT_FALSE(sdm->OpenQuery(QStringLiteral("SELECT * FROM YOKTABLO")));
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_TRUE(prompter.errors[0].startsWith(QStringLiteral("Query Calismadi : ")));
    prompter.clear();
    // The quiet variant returns false on failure and reports only to the status line.
    EXPECT_FALSE(sdm->OpenQueryQuiet(QStringLiteral("SELECT * FROM YOKTABLO")));
    EXPECT_EQ(prompter.boxCount(), 0);
    EXPECT_FALSE(prompter.statuses[0].isEmpty());

    // SqlValue returns the first column as a double. Null, no row and a failing query all give 0,
    // and only the failure shows a box, an information box.
    EXPECT_DOUBLE_EQ(sdm->SqlValue(QStringLiteral("SELECT COUNT(*) FROM DOVIZ")), 2.0);
    EXPECT_DOUBLE_EQ(sdm->SqlValue(QStringLiteral("SELECT 2.5")), 2.5);
    EXPECT_DOUBLE_EQ(sdm->SqlValue(QStringLiteral("SELECT NULL")), 0.0);
    EXPECT_DOUBLE_EQ(sdm->SqlValue(QStringLiteral("SELECT 1 FROM DOVIZ WHERE 1 = 0")), 0.0);
    EXPECT_EQ(prompter.boxCount(), 0);
    EXPECT_DOUBLE_EQ(sdm->SqlValue(QStringLiteral("SELECT X FROM YOKTABLO")), 0.0);
    EXPECT_EQ(prompter.infos.size(), 1);

    prompter.clear();
    // SqlLookup gives an empty string for null and for no row without a box. A failure shows one
    // error that starts with "SQLLookup: " and the statement.
    EXPECT_EQ(sdm->SqlLookup(QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU = ?"), {QStringLiteral("USD")}), QStringLiteral("DOLAR"));
    EXPECT_EQ(sdm->SqlLookup(QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU = 'EURO'")), QString());
    EXPECT_EQ(sdm->SqlLookup(QStringLiteral("SELECT ADI FROM DOVIZ WHERE KODU = 'YOK'")), QString());
    EXPECT_EQ(prompter.boxCount(), 0);
    EXPECT_EQ(sdm->SqlLookup(QStringLiteral("SELECT ADI FROM YOKTABLO")), QString());
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_TRUE(prompter.errors[0].startsWith(QStringLiteral("SQLLookup: SELECT ADI FROM YOKTABLO ")));
}

TEST_P(SqlHelpersTest, NextNumberHandsOutTheStoredValue)
{
    // A counter name with a quote and a comment marker is bound as a value, and a SAYACLAR row is
    // created for it.
    const QString name = QStringLiteral("FIS'NO; --");
    // The stored number is the next one to hand out: the first call returns 1 and leaves 2 behind.
    EXPECT_EQ(sdm->NextNumber(name), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME] = ?"), {name}).toInt(), 2);
    EXPECT_EQ(sdm->NextNumber(name), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME] = ?"), {name}).toInt(), 3);
    // A row whose number was emptied starts again from the first number.
    db().exec(QStringLiteral("UPDATE SAYACLAR SET SIRANO = NULL"));
    EXPECT_EQ(sdm->NextNumber(name), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SAYACLAR")).toInt(), 1);
}

TEST_P(SqlHelpersTest, CountersNeverHandOutAKeyAlreadyTaken)
{
    // Cards copied in with their keys: the counter is missing, then behind.
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO) VALUES (41, '41')"));
    // The SICIL counter does not exist, yet it starts above PSICIL's highest SICILID: 41 gives 42.
    // After 90 is inserted, the counter (then 43) is behind and jumps to 91, then 92.
    EXPECT_EQ(sdm->NextNumber(QStringLiteral("SICIL")), 42);
    db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO) VALUES (90, '90')"));
    EXPECT_EQ(sdm->NextNumber(QStringLiteral("SICIL")), 91);
    EXPECT_EQ(sdm->NextNumber(QStringLiteral("SICIL")), 92);
    // A counter named like its table follows the table's key.
    db().exec(QStringLiteral("INSERT INTO PMESAI (MOTOID, MKODU) VALUES (7, 'X')"));
    // The PMESAI counter follows that table's MOTOID: the highest key is 7, so the counter gives
    // 8.
    EXPECT_EQ(sdm->NextNumber(QStringLiteral("PMESAI")), 8);
    // A counter ahead of its table keeps its own numbering.
    db().exec(QStringLiteral("UPDATE SAYACLAR SET SIRANO = 500 WHERE [TABLENAME] = 'SICIL'"));
    // The stored 500 is above the table's highest key (91), so 500 is handed out unchanged.
    EXPECT_EQ(sdm->NextNumber(QStringLiteral("SICIL")), 500);
    // Payroll rows are numbered by one counter, whoever inserts them.
    EXPECT_EQ(counterNameFor(QStringLiteral("PBORDRO")), QStringLiteral("BORDRO"));
    EXPECT_EQ(counterNameFor(QStringLiteral("PSTEST")), QStringLiteral("PSTEST"));
}

TEST_P(SqlHelpersTest, NextNumberFailureStopsWithTheCounterMessage)
{
    // Without SAYACLAR, the counter cannot be read at all.
    db().exec(QStringLiteral("DROP TABLE SAYACLAR"));
    try {
        sdm->NextNumber(QStringLiteral("X"));
        FAIL() << "a number was handed out without a counter";
    } catch (const SilentAbort& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(")));
    }
    ASSERT_EQ(prompter.errors.size(), 1);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Sıradaki Fis No Okunamıyor")));
}

TEST_P(SqlHelpersTest, ErrorLogSwitches)
{
    // Showing is off and saving is on: nothing appears on screen, but the log gets an entry.
    sdm->WriteConfig(QStringLiteral("Error Handling"), QStringLiteral("Error Mesajlarini Goster"), QStringLiteral("0"));
    sdm->WriteConfig(QStringLiteral("Error Handling"), QStringLiteral("Error Mesajlarini Kaydet"), QStringLiteral("1"));
    sdm->session().CurrentUserCode = QStringLiteral("ALI");
    sdm->OpenSharedQuery(QStringLiteral("UPDATE YOKTABLO SET SIFRESI = 'gizli'"), Work::q);
    EXPECT_EQ(prompter.boxCount(), 0);
    const QString log = errorLog();
    const QStringList lines = log.split(u'\n', Qt::SkipEmptyParts);
    // The log holds a [dd.MM.yyyy] section for today and one entry that includes " : ALI=" for the
    // current user.
    ASSERT_EQ(lines.size(), 2);  // the day's section and one entry
    EXPECT_EQ(lines[0], u'[' + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + u']');
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" : ALI=")));
    // The string literal from the failing statement is not expected anywhere in the log.
    EXPECT_FALSE(log.contains(QStringLiteral("gizli")));

    sdm->WriteConfig(QStringLiteral("Error Handling"), QStringLiteral("Error Mesajlarini Goster"), QStringLiteral("1"));
    sdm->WriteConfig(QStringLiteral("Error Handling"), QStringLiteral("Error Mesajlarini Kaydet"), QStringLiteral("0"));
    // With showing on and saving off, the message is shown and the log is left byte for byte as
    // before.
    sdm->ReportError(QStringLiteral("ikinci"));
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("ikinci")});
    EXPECT_EQ(errorLog(), log);
}

TEST_P(SqlHelpersTest, AnUnwritableLogIsSetAside)
{
    // A folder where the log file should be makes the write fail.
    QDir(sdm->installDir().root()).mkpath(QStringLiteral("Errors/ErrorLog.Txt"));
    // The log path is a directory here, so the write fails. The test expects the blocking entry to
    // be moved to Errors with today's date prefixed to ErrorLog.Txt, leaving the log path free.
    sdm->ReportError(QStringLiteral("mesaj"));
    const QString archived = sdm->installDir().path(QStringLiteral("Errors/")) + u'/'
                             + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("ErrorLog.Txt");
    EXPECT_TRUE(QFileInfo::exists(archived));
    EXPECT_FALSE(QFileInfo::exists(sdm->installDir().path(QStringLiteral("Errors/ErrorLog.Txt"))));
}

TEST_P(SqlHelpersTest, AdministratorsSeeEveryStatement)
{
    // At level 5 statements are not echoed to the status line. At level 6 each one is shown,
    // ending with " : " and the statement.
    sdm->session().CurrentUserLevel = 5;
    sdm->SqlValue(QStringLiteral("SELECT COUNT(*) FROM CONFIG"));
    EXPECT_TRUE(prompter.statuses[0].isEmpty());
    sdm->session().CurrentUserLevel = 6;
    sdm->SqlValue(QStringLiteral("SELECT COUNT(*) FROM DOVIZ"));
    ASSERT_EQ(prompter.statuses[0].size(), 1);
    EXPECT_TRUE(prompter.statuses[0][0].endsWith(QStringLiteral(" : SELECT COUNT(*) FROM DOVIZ")));
    // The literal value in the echoed statement is not expected to appear in any status line.
    sdm->ExecSql(QStringLiteral("UPDATE [USER] SET SIFRESI = 'gizli' WHERE 1 = 0"));
    EXPECT_FALSE(prompter.statuses[0].join(u'\n').contains(QStringLiteral("gizli")));
}

TEST_P(SqlHelpersTest, SqlTraceFileWhileTraceIsOn)
{
    sdm->session().CurrentUserCode = QStringLiteral("ALI");
    // With tracing off, no Actions/SQL file for today is written.
    sdm->ExecSql(QStringLiteral("DELETE FROM DOVIZ WHERE 1 = 0"));
    const QString path = sdm->installDir().path(QStringLiteral("Actions/SQL") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_FALSE(QFileInfo::exists(path));
    // With tracing on, the file holds one key in section Liste. Its value ends with the user and
    // the statement in quotes, with a space before the closing quote.
    sdm->session().SqlTraceActive = true;
    sdm->ExecSql(QStringLiteral("DELETE FROM DOVIZ WHERE KODU = 'X'"));
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    const QStringList keys = ini.keys(QStringLiteral("Liste"));
    ASSERT_EQ(keys.size(), 1);
    EXPECT_TRUE(ini.value(QStringLiteral("Liste"), keys[0]).endsWith(QStringLiteral(" Kullanıcı : ALI \"DELETE FROM DOVIZ WHERE KODU = 'X' \"")));
}

TEST_P(SqlHelpersTest, TranslateTextLearnsAndAsksForTranslations)
{
    const QString sentence = QStringLiteral("Kayıt 'silinsin' mi?");
    // In the current Turkish language, text is returned unchanged and no LANG row is added.
    EXPECT_EQ(sdm->TranslateText(sentence), sentence);  // Turkish: unchanged, nothing stored
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM LANG")).toInt(), 0);

    sdm->session().CurrentLanguage = QStringLiteral("ENGLISH");
    // The first time a sentence is seen in ENGLISH, it is stored with itself as the translation,
    // without asking.
    EXPECT_EQ(sdm->TranslateText(sentence), sentence);  // first sight: stored as its own translation
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TRANSLATION FROM LANG WHERE LANG = 'ENGLISH'")).toString(), sentence);
    // Queues the answer the prompter will give. Because the stored translation still equals the
    // sentence, the next call asks for one and then uses the answer.
    prompter.texts.push_back(QStringLiteral("Delete the 'record'?"));
    EXPECT_EQ(sdm->TranslateText(sentence), QStringLiteral("Delete the 'record'?"));
    ASSERT_EQ(prompter.questions.size(), 1);
    EXPECT_EQ(prompter.questions[0], QStringLiteral("Please Enter ENGLISH Translation :|") + sentence);
    // The stored answer is used from now on, so no second question is asked.
    EXPECT_EQ(sdm->TranslateText(sentence), QStringLiteral("Delete the 'record'?"));
    EXPECT_EQ(prompter.questions.size(), 1);

    // With translation active, ShowInfo shows the LANG translation of its text.
    sdm->session().TranslateActive = true;
    db().exec(QStringLiteral("INSERT INTO LANG (LANG, SENTENCE, TRANSLATION) VALUES ('ENGLISH', 'Tamam', 'OK')"));
    sdm->ShowInfo(QStringLiteral("Tamam"));
    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("OK")});
}

TEST_P(SqlHelpersTest, SessionStatusLine)
{
    Session& s = sdm->session();
    s.CurrentUserCode = QStringLiteral("ALI");
    s.CurrentUserLevel = 7;
    s.BaseCurrencyCode = QStringLiteral("TL");
    s.SqlServerMode = true;
    s.DatabaseName = QStringLiteral("MORVENA");
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // The status line is today's date, " : ", the user with the level in parentheses, "Logged In"
    // with the database, "Tüm Şubeler", the currency and the language. It is also appended to the
    // second status list.
    EXPECT_EQ(sdm->SessionStatusLine(), today + QStringLiteral(" : ALI (7) Logged In MORVENA Tüm Şubeler  TL TURKISH"));
    EXPECT_EQ(prompter.statuses[1].last(), today + QStringLiteral(" : ALI (7) Logged In MORVENA Tüm Şubeler  TL TURKISH"));
    s.TempDatabaseName = QStringLiteral("ESKI");
    // With TempDatabaseName set, it replaces DatabaseName, and only one space comes before the
    // currency instead of two.
    EXPECT_EQ(sdm->SessionStatusLine(), today + QStringLiteral(" : ALI (7) Logged In ESKI Tüm Şubeler TL TURKISH"));
    // The company picture, when there is one.
    QFile pic(sdm->installDir().path(QStringLiteral("ESKI.jpg")));
    ASSERT_TRUE(pic.open(QIODevice::WriteOnly));
    pic.close();
    sdm->SessionStatusLine();
    EXPECT_EQ(prompter.pictures.last(), pic.fileName());
}

// Instantiates the TEST_P cases of SqlHelpersTest. The plain TEST cases above run without it.
MORVENA_ON_BOTH_ENGINES(SqlHelpersTest);
