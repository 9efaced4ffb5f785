// Two processes drawing from one counter never get the same number.
#include "support/testdb.h"

#include <QFile>
#include <QProcess>
#include <QSet>

using namespace morvena;
using morvena::test::DbTest;

class CounterConcurrencyTest : public DbTest {};

// Two worker processes draw kEach numbers each from the same counter at the same time. Together
// they must yield exactly 1..2*kEach, with no repeats and no gaps.
TEST_P(CounterConcurrencyTest, TwoProcessesDrawDistinctNumbers)
{
    constexpr int kEach = 10000;
    QString target;
    // An SQLite worker gets the file path. For the server, a conninfo string containing '=' is
    // built so that the worker opens the same engine and database as the test.
    if (GetParam() == Engine::SQLite) {
        target = tdb->params().database;
    } else {
        const ConnectionParams& p = tdb->params();
        target = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4 options='%5'")
                     .arg(p.host)
                     .arg(p.port)
                     .arg(p.user, p.database, p.options);
    }
    QProcess a, b;
    const QStringList args{target, QStringLiteral("ORTAK"), QString::number(kEach)};
    // Each worker writes its numbers to its own file in home, and the files are read back only
    // after both processes have ended.
    a.setStandardOutputFile(home->filePath(QStringLiteral("a.txt")));
    b.setStandardOutputFile(home->filePath(QStringLiteral("b.txt")));
    a.start(QStringLiteral(COUNTER_WORKER_PATH), args);
    b.start(QStringLiteral(COUNTER_WORKER_PATH), args);
    // The timeout is in milliseconds, so each worker has four minutes to finish all its draws.
    ASSERT_TRUE(a.waitForFinished(240000));
    ASSERT_TRUE(b.waitForFinished(240000));
    ASSERT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    ASSERT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    // A repeated number, whether within one worker or across both, would leave the set smaller
    // than 2*kEach.
    QSet<int> seen;
    for (const char* name : {"a.txt", "b.txt"}) {
        QFile f(home->filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (const QByteArray& l : lines)
            if (!l.isEmpty())
                seen.insert(l.toInt());
    }
    EXPECT_EQ(seen.size(), 2 * kEach);
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 1);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 2 * kEach);
    // SIRANO holds the next number to hand out, so after 2*kEach draws starting from 1 it must
    // read 2*kEach + 1 (20001 here).
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE [TABLENAME] = 'ORTAK'")).toInt(), 2 * kEach + 1);
}

MORVENA_ON_BOTH_ENGINES(CounterConcurrencyTest);
