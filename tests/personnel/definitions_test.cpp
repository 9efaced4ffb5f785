// Delete refusals, the position budget, cost definition checks and the
// cost summary, on both engines.
#include "core/database.h"
#include "personnel/costs.h"
#include "personnel/definitions.h"
#include "support/testdb.h"

using namespace morvena;
using morvena::test::DbTest;

// Position 5 has P03 2 and M03 1500. Position 6 has M03 900 but a NULL P03, which feeds the budget
// test.
class DefinitionsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ANA'), (2, 'BOS')"));
        db().exec(QStringLiteral("INSERT INTO PDEPARTMAN (DEPKODU, DEPADI) VALUES ('URT', 'Üretim')"));
        db().exec(QStringLiteral("INSERT INTO PUNVAN (UNVANID, UNVANADI, P03, M03) VALUES (5, 'Usta', 2, 1500), (6, 'Çırak', NULL, 900)"));
    }
    // The registry number is the id as text, and AKTIF and CALISIYOR both take the same active
    // flag.
    void card(int id, int company, const QVariant& position, const QVariant& dept, int active)
    {
        db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, FIRMA, UNVANID, DEPT, AKTIF, CALISIYOR) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {id, QString::number(id), company, position, dept, active, active});
    }
};

TEST_P(DefinitionsTest, CardsKeepTheirCompanyAndPosition)
{
    // Only an inactive card: the company still cannot go.
    card(1, 1, 5, QVariant(), 0);
    // Even an inactive card blocks deleting its company; company 2 has no card, so no refusal is
    // returned.
    EXPECT_EQ(companyDeleteRefusal(db(), 1).value_or(QString()), QStringLiteral("Bu Firmaya Bağlı Siciller Var Silemezsiniz !"));
    EXPECT_FALSE(companyDeleteRefusal(db(), 2).has_value());

    card(2, 1, 5, QVariant(), 1);
    card(3, 2, 5, QVariant(), 1);
    // The count covers cards of every company and inactive ones too: card 1 is inactive and card 3
    // is in company 2, giving 3.
    EXPECT_EQ(positionDeleteRefusal(db(), 5).value_or(QString()), QStringLiteral("Bu Kodda Tanımlı Siciller Var ; Silinemez ! Adet : 3"));
    EXPECT_FALSE(positionDeleteRefusal(db(), 6).has_value());
}

TEST_P(DefinitionsTest, BudgetTotalCountsEmptyMonthsAsZero)
{
    // The budget expression is SQL text spliced into the select list and named BTOPLAM.
    const ResultSet r = db().query(QStringLiteral("SELECT UNVANID, ") + positionBudgetExpression()
                                   + QStringLiteral(" AS BTOPLAM FROM PUNVAN ORDER BY UNVANID"));
    ASSERT_EQ(r.rowCount(), 2);
    // 3000 equals P03 2 times M03 1500. Position 6 gives 0, not NULL, although its M03 is 900,
    // because its P03 is NULL.
    EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 3000.0);
    EXPECT_DOUBLE_EQ(r.value(1, 1).toDouble(), 0.0);
}

TEST_P(DefinitionsTest, CostSummaryByPeriodAndDepartment)
{
    card(1, 1, 5, QStringLiteral("URT"), 1);
    card(2, 1, 5, QVariant(), 1);  // no department: still summed
    // The period comes from TARIH, not DONEM: the row holding 'yanlış' still lands in 202403. Card
    // 1 in March gives Yemek debit 100 + 50.5 = 150.5 and Yol credit 20. Card 2 adds 7 and 3 under
    // an empty department, and the November row gives 1.
    db().exec(QStringLiteral("INSERT INTO PMALIYET (SICILID, TARIH, ISLEM, DONEM, BORC, ALACAK) VALUES "
                             "(1, ?, 'Yemek', 'yanlış', 100, 0), (1, ?, 'Yemek', NULL, 50.5, 0), (1, ?, 'Yol', NULL, 0, 20), "
                             "(2, ?, 'Yemek', NULL, 7, 3), (1, ?, 'Yemek', NULL, 1, 0)"),
              {QDate(2024, 3, 1), QDate(2024, 3, 31), QDate(2024, 3, 15), QDate(2024, 3, 2), QDate(2024, 11, 5)});
    const ExportTable t = costPivot(db()).table();
    EXPECT_EQ(t.headers, (QStringList{QStringLiteral("Dönem"), QStringLiteral("Departman"), QStringLiteral("Yemek Borç"),
                                      QStringLiteral("Yemek Alacak"), QStringLiteral("Yol Borç"), QStringLiteral("Yol Alacak")}));
    // Within a period the empty department sorts before Üretim; each operation has a debit and a
    // credit column, with 0 where it has no rows.
    const std::vector<QVariantList> expected{
        {QStringLiteral("202403"), QString(), 7.0, 3.0, 0.0, 0.0},
        {QStringLiteral("202403"), QStringLiteral("Üretim"), 150.5, 0.0, 0.0, 20.0},
        {QStringLiteral("202411"), QStringLiteral("Üretim"), 1.0, 0.0, 0.0, 0.0},
    };
    ASSERT_EQ(t.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        for (int c = 0; c < expected[i].size(); ++c)
            EXPECT_EQ(t.rows[i][c].toString(), expected[i][c].toString()) << i << ',' << c;
}

MORVENA_ON_BOTH_ENGINES(DefinitionsTest);

// An empty working mode is refused. Borc refuses a credit, Alacak refuses a debit, and BorcAlacak
// needs both. An unknown mode such as Diger accepts any amounts.
TEST(CostDefinitionCheck, WorkingModeDecidesTheAmounts)
{
    const struct {
        CostDefinition d;
        const char* message;
    } cases[] = {
        {{QString(), 0, 0, 100, 0}, "Çalışma Şeklini Giriniz..."},
        {{QStringLiteral("Borc"), 0, 0, 100, 0}, ""},
        {{QStringLiteral("Borc"), 0, 5, 100, 0}, "Çalışma Şekli Borç İken Alacak Girilemez.."},
        {{QStringLiteral("Alacak"), 0, 0, 0, 40}, ""},
        {{QStringLiteral("Alacak"), 3, 0, 0, 40}, "Çalışma Şekli Alacak İken Borç Girilemez.."},
        {{QStringLiteral("BorcAlacak"), 0, 0, 100, 0}, "Çalışma Şekli BorçAlacak İken Borç ve Alacak Boş Geçilemez.."},
        {{QStringLiteral("BorcAlacak"), 0, 0, 100, 40}, ""},
        {{QStringLiteral("Diger"), 9, 9, 9, 9}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkCostDefinition(c.d), QString::fromUtf8(c.message)) << c.d.workingMode.toStdString();
}
