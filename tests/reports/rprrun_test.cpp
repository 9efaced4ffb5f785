// Running report definitions on both engines: typed values are bound, the
// active period fills the file's tokens, and access is checked.
#include "core/database.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "reports/rprrun.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>

using namespace morvena;
using namespace morvena::reports;
using morvena::test::DbTest;

namespace {
const QDate kToday(2024, 3, 15);
}

// Each test starts from two companies and three employees: SICILID 1 and 2 in company 1 and
// SICILID 3 in company 2, so any company 2 row in a result means the active-company token was not
// applied.
class RprRunTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ANA'), (2, 'YAN')"));
        // The join dates split the rows: within company 1 only SICILID 2 falls on or after
        // 01.03.2024, and SICILID 3 starts after the run date.
        db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, FIRMA, AKTIF, ISEGIRIS) VALUES "
                                 "(1, '100', 'ALİ', 1, 1, ?), (2, '150', 'AYŞE', 1, 1, ?), (3, '300', 'CAN', 2, 1, ?)"),
                  {QDate(2024, 1, 2), QDate(2024, 3, 1), QDate(2024, 3, 20)});
        // RAPORLAR is 1 for AYSE and 0 for CAN; the access test relies on CAN being refused by
        // this switch.
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, RAPORLAR) VALUES ('AYSE', 'Ayşe', 7, 1), ('CAN', 'Can', 7, 0)"));
        // The period row is keyed by user code, so it gives company 1 only while the session user
        // is AYSE, which is set next.
        db().exec(QStringLiteral("INSERT INTO DONEM (DONEMAY, DONEMYIL, FIRMAID, USERK) VALUES (3, 2024, 1, 'AYSE')"));
        sdm->session().CurrentUserCode = QStringLiteral("AYSE");
        // The definition holds the query with its AKTIFFIRMAID token, a line "0", the title and
        // one record band; the band's GIRIS field carries the D mark, and the tests read column 2
        // as a date.
        def = parseRprDefinition(QStringLiteral("PL.RPR"),
                                 QStringLiteral("SELECT SICILNO, ADI, ISEGIRIS AS GIRIS, SICILID FROM PSICIL WHERE FIRMA=AKTIFFIRMAID ORDER BY SICILNO\n0\n"
                                                "PERSONEL LİSTESİ\n{[SICILNO] [ADI     ] [GIRIS:D   ] [>SICILID:N]}"));
    }
    // Reads column 0 (SICILNO) row by row, so comparing the list also checks the ORDER BY SICILNO
    // order.
    QStringList numbers(const RprRun& run)
    {
        QStringList out;
        for (int r = 0; r < run.data.rowCount(); ++r)
            out << run.data.value(r, 0).toString();
        return out;
    }
    RprDefinition def;
};

TEST_P(RprRunTest, FiltersAreBoundAndTheActivePeriodApplies)
{
    // The user's DONEM row gives the company.
    EXPECT_EQ(numbers(runRprDefinition(*sdm, def, {}, kToday)), (QStringList{QStringLiteral("100"), QStringLiteral("150")}));

    RprRunRequest dates;
    // A filter row reads field, lower bound, upper bound and a flag. Here 01.03.2024 up to BUGUN
    // keeps SICILID 2 (joined 01.03) and drops SICILID 1 (joined 02.01).
    dates.rows = {{QStringLiteral("GIRIS"), QStringLiteral("01.03.2024"), QStringLiteral("BUGUN"), false}};
    const RprRun byDate = runRprDefinition(*sdm, def, dates, kToday);
    EXPECT_EQ(numbers(byDate), QStringList{QStringLiteral("150")});
    EXPECT_EQ(byDate.data.kind(2), FieldKind::DateTime);

    RprRunRequest numeric;
    // SICILID up to 1 matches 100 and SICILNO from 150 matches 150. Both come back, so with the
    // flag set the second row adds rows instead of narrowing the first.
    numeric.rows = {{QStringLiteral("SICILID"), QString(), QStringLiteral("1"), false}, {QStringLiteral("SICILNO"), QStringLiteral("150"), QString(), true}};
    EXPECT_EQ(numbers(runRprDefinition(*sdm, def, numeric, kToday)), (QStringList{QStringLiteral("100"), QStringLiteral("150")}));

    // A hostile value is only a value: nothing matches and nothing else runs.
    for (const char* hostile : {"' OR 1=1 --", "100'); DELETE FROM PSICIL; --"}) {
        RprRunRequest r;
        // The same text fills both bounds; it reaches the database as a bound value, so no ADI
        // equals it.
        r.rows = {{QStringLiteral("ADI"), QString::fromUtf8(hostile), QString::fromUtf8(hostile), false}};
        EXPECT_TRUE(runRprDefinition(*sdm, def, r, kToday).data.rowCount() == 0) << hostile;
    }
    // The count stays at the three seeded rows, which shows the DELETE inside the second value
    // never ran.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM PSICIL")).toInt(), 3);

    // Sorting and grouping by fields of the report only.
    RprRunRequest sorted;
    sorted.sortField = QStringLiteral("ADI");
    sorted.groupField = QStringLiteral("GIRIS");
    const RprRun grouped = runRprDefinition(*sdm, def, sorted, kToday);
    // The group field comes first in the new ORDER BY, and the alias GIRIS is written back as its
    // column ISEGIRIS.
    EXPECT_TRUE(grouped.statement.sql.endsWith(QStringLiteral("ORDER BY ISEGIRIS,ADI")));
    // The grouped field gets the ^ mark in the band, as the template's last line shows.
    EXPECT_TRUE(grouped.definition.templateLines.last().contains(QStringLiteral("[^GIRIS:D")));
    // A sort key that is not one of the report's fields is refused with UserError.
    sorted.sortField = QStringLiteral("ADI DESC; DELETE FROM PSICIL");
    EXPECT_THROW(runRprDefinition(*sdm, def, sorted, kToday), UserError);
}

TEST_P(RprRunTest, NeighbourValuesForUpAndDown)
{
    // The base SQL has the active-company token resolved; stepQuery wraps it to fetch the
    // neighbouring SICILNO, where down gives the next larger value and up the next smaller.
    const BoundSql base = preparedStatement(*sdm, def, {}, kToday);
    auto step = [&](const QVariant& current, bool up) {
        const BoundSql s = stepQuery(base.sql, QStringLiteral("SICILNO"), current, up);
        const ResultSet r = db().query(s.sql, s.params);
        // An empty result yields an empty string, which marks that no neighbour exists.
        return r.isEmpty() ? QString() : r.value(0, 0).toString();
    };
    EXPECT_EQ(step(QStringLiteral("100"), false), QStringLiteral("150"));
    EXPECT_EQ(step(QStringLiteral("150"), true), QStringLiteral("100"));
    // 100 is the smallest SICILNO of company 1, so going up from it finds nothing.
    EXPECT_EQ(step(QStringLiteral("100"), true), QString());
}

TEST_P(RprRunTest, AccessNeedsTheSwitchTheListRightAndThePassword)
{
    sdm->session().CurrentUserCode = QStringLiteral("CAN");
    // CAN's RAPORLAR is 0, so access is refused with an exception rather than a false result.
    EXPECT_THROW(mayRunReport(*sdm, QStringLiteral("PL.RPR")), UserError);

    sdm->session().CurrentUserCode = QStringLiteral("AYSE");
    // Once a report password is configured, mayRunReport asks the prompter; a wrong answer returns
    // false and the right one returns true.
    SetConfigPassword(*sdm, QStringLiteral("Raporlama Şifresi"), QStringLiteral("RAPOR"));
    prompter.texts = {QStringLiteral("YANLIS")};
    EXPECT_FALSE(mayRunReport(*sdm, QStringLiteral("PL.RPR")));
    prompter.texts = {QStringLiteral("RAPOR")};
    EXPECT_TRUE(mayRunReport(*sdm, QStringLiteral("PL.RPR")));

    // With the list-rights switch on and security active, and no list right seeded for the rights
    // code AYSE, access is refused with a message naming the file.
    sdm->WriteConfig(QStringLiteral("Raporlar"), QStringLiteral("Menudeki Raporlar Liste Yetkisi Ile Sinirli"), QStringLiteral("1"));
    sdm->session().SecurityActive = true;
    sdm->session().CurrentRightsCode = QStringLiteral("AYSE");
    sdm->session().CurrentUserLevel = 0;
    try {
        mayRunReport(*sdm, QStringLiteral("PL.RPR"));
        ADD_FAILURE();
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("PL.RPR raporunu almaya yetkili degilsiniz."));
    }
}

TEST_P(RprRunTest, StatementsOtherThanQueriesAreExecuted)
{
    // The statement is not a SELECT, so run.query is false and the UPDATE itself changes the
    // database; SICILID 3 is the only row of company 2.
    const RprDefinition upd = parseRprDefinition(QStringLiteral("U.RPR"), QStringLiteral("UPDATE PSICIL SET ADI='X' WHERE FIRMA=2\n0\n{[ADI]}"));
    const RprRun run = runRprDefinition(*sdm, upd, {}, kToday);
    EXPECT_FALSE(run.query);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ADI FROM PSICIL WHERE SICILID = 3")).toString(), QStringLiteral("X"));
}

TEST_P(RprRunTest, FilesAndTheUserMenu)
{
    // The file sits under the home Rpr folder, which loadRprDefinition reaches through
    // sdm->installDir(). It uses CRLF line ends, a title line with leading spaces, and the
    // single-byte codepage.
    QDir(home->path()).mkpath(QStringLiteral("Rpr"));
    QFile f(home->path() + QStringLiteral("/Rpr/PL.RPR"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("SELECT ADI FROM PSICIL\r\n0\r\n  PERSONEL L\xDD" "STES\xDD\r\n{[ADI]}\r\n"));  // Windows-1254
    f.close();
    const RprDefinition d = loadRprDefinition(sdm->installDir(), QStringLiteral("PL.RPR"), false);
    // The loaded title comes back decoded from that codepage and without its leading spaces.
    EXPECT_EQ(d.title, QStringLiteral("PERSONEL LİSTESİ"));
    const QString tsr = writeRprWorkFiles(sdm->installDir(), d, QStringLiteral("x"));
    EXPECT_TRUE(QFile::exists(tsr));
    // Besides the returned path, a copy of the definition is written under Rprs.
    EXPECT_TRUE(QFile::exists(home->path() + QStringLiteral("/Rprs/PL.RPR")));
    try {
        loadRprDefinition(sdm->installDir(), QStringLiteral("YOK.RPR"), false);
        ADD_FAILURE();
    } catch (const UserError& e) {
        // Only the end of the message is compared, so whatever precedes the file name does not
        // matter.
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("YOK.RPR Rapor Dosyasi Bulunamadi"))) << e.message().toStdString();
    }

    addToUserMenu(*sdm, d);
    // B.RPR has no title line, so its menu entry uses the file name both as text and as file.
    addToUserMenu(*sdm, parseRprDefinition(QStringLiteral("B.RPR"), QStringLiteral("SELECT 1\n0\n{[A]}")));
    const auto items = userMenuItems(*sdm);
    ASSERT_EQ(items.size(), 2);
    // Items come back in the order they were added, each as a pair of menu text and file name.
    EXPECT_EQ(items[0], std::make_pair(QStringLiteral("PERSONEL LİSTESİ"), QStringLiteral("PL.RPR")));
    EXPECT_EQ(items[1], std::make_pair(QStringLiteral("B.RPR"), QStringLiteral("B.RPR")));
}

// Instantiates every test of this fixture once per database engine.
MORVENA_ON_BOTH_ENGINES(RprRunTest);
