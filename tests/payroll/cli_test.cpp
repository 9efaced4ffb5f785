// morvena-cli as a user runs it: commands, exit codes, and two workstations
// preparing one month at the same time.
#include "db/hooks.h"
#include "payrollfixture.h"
#include "support/testdb.h"

#include <QProcess>

using namespace morvena;
using morvena::test::DbTest;

namespace {

struct CliRun {
    int code = -1;
    QString out, err;
};

CliRun cli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(MORVENA_CLI_PATH), args);
    p.waitForFinished(240000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(Cli, UsageErrorsExitWithTwo)
{
    QTemporaryDir home;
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
        EXPECT_TRUE(r.out.isEmpty());
    }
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
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("reference: 11 tablo dolduruldu")));
    {
        morvena::test::ScriptedPrompter prompter;
        TFSDM sdm(InstallDir(home.path()), {}, &prompter);
        ConnectionParams p;
        p.database = file;
        sdm.setDirectConnection(p);
        ASSERT_TRUE(sdm.ConnectDatabase());
        sdm.DB().exec(QStringLiteral("DELETE FROM PMESAI"));
        sdm.DB().exec(QStringLiteral("DELETE FROM PEKLER"));
        morvena::test::insertPayrollCompany(sdm);
    }
    const QStringList prepare{QStringLiteral("payroll"), QStringLiteral("prepare"), QStringLiteral("--company"), QStringLiteral("1"),
                              QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--month"), QStringLiteral("3")};
    r = cli(base + prepare);
    EXPECT_EQ(r.code, 1);  // one employee has no parameters
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("payroll prepare: 3 hazırlandı, 1 hatalı, 4 aday"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("005 SicilNolu Kayıt Atlandı Hata")));
    r = cli(base + QStringList{QStringLiteral("payroll"), QStringLiteral("calc"), QStringLiteral("--company"), QStringLiteral("1"),
                               QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--month"), QStringLiteral("3")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("payroll calc: 3 hesaplandı, 0 hatalı"));
}

class CliConcurrencyTest : public DbTest {};

TEST_P(CliConcurrencyTest, TwoWorkstationsPrepareEachPayrollOnce)
{
    morvena::test::insertPayrollCompany(*sdm);
    // A company of 120 employees on the standard payroll type.
    {
        Transaction tx(db());
        for (int i = 100; i < 220; ++i)
            db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, SOYADI, FIRMA, BORDROTIPI, ISEGIRIS, UCRET, UCRETDVZ, "
                                     "UCRETTIPI, UCRETSTATUSU, AKTIF, SIGORTASTATUSU) VALUES (?, ?, 'Ad', 'Soyad', 1, 'NORMAL', "
                                     "'2020-01-01', 25000, 'TL', 'BRUT', 'AY', 1, 'NORMAL')"),
                      {i, QStringLiteral("%1").arg(i, 4, 10, QChar(u'0'))});
        tx.commit();
    }
    QStringList target;
    const ConnectionParams& p = tdb->params();
    if (GetParam() == Engine::SQLite)
        target << QStringLiteral("--db") << p.database;
    else
        target << QStringLiteral("--pg")
               << QStringLiteral("host=%1 port=%2 user=%3 dbname=%4 options='%5'").arg(p.host).arg(p.port).arg(p.user, p.database, p.options);
    const QStringList args = QStringList{QStringLiteral("--home"), home->path()} + target
                             + QStringList{QStringLiteral("payroll"), QStringLiteral("prepare"), QStringLiteral("--company"),
                                           QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024"),
                                           QStringLiteral("--month"), QStringLiteral("3")};
    QProcess a, b;
    a.start(QStringLiteral(MORVENA_CLI_PATH), args);
    b.start(QStringLiteral(MORVENA_CLI_PATH), args);
    ASSERT_TRUE(a.waitForFinished(240000));
    ASSERT_TRUE(b.waitForFinished(240000));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PBORDRO")).toInt(), 123);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT SICILID FROM PBORDRO GROUP BY SICILID, YIL, AY "
                                         "HAVING COUNT(*) > 1) D"))
                  .toInt(),
              0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT BORDROID) FROM PBORDRO")).toInt(), 123);
}

MORVENA_ON_BOTH_ENGINES(CliConcurrencyTest);
