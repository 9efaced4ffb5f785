// Cost rows of the active month from the fixed definitions and the payroll.
#include "personnel/costtransfer.h"
#include "carddbtest.h"

using namespace morvena;
using morvena::test::CardDbTest;
using morvena::test::userErrorOf;

// Card 11 is added in company 1 next to card 10, which the helpers use by default, so a transfer
// for one card can be checked against the other card's rows.
class CostTransferTest : public CardDbTest {
protected:
    void SetUp() override
    {
        CardDbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, FIRMA) VALUES (11, 'A11', 1)"));
    }
    // Every definition starts on 2024-01-01 and varies only in its end date and operation, so the
    // end date alone decides whether it counts for the month; the amount goes to BORC and every
    // other amount is zero.
    void definition(int sicilId, const QDate& end, const char* operation, double debit)
    {
        db().exec(QStringLiteral("INSERT INTO PSICILMLYTTANIM (SICILID, BASTARIH, BITTARIH, ISLEM, DTURU, DBORC, DALACAK, BORC, ALACAK) "
                                 "VALUES (?, ?, ?, ?, 'YTL', 0, 0, ?, 0)"),
                  {sicilId, QDate(2024, 1, 1), end, QString::fromLatin1(operation), debit});
    }
    // Columns come back as 0 TARIH, 1 ENO, 2 DONEM, 3 ISLEM, 4 ACIKLAMA, 5 BORC, 6 ALACAK, in
    // insertion order by PMALIYETID, which the row indexes below rely on.
    ResultSet costs(const char* kind, int sicilId = 10)
    {
        return db().query(QStringLiteral("SELECT TARIH, ENO, DONEM, ISLEM, ACIKLAMA, BORC, ALACAK FROM PMALIYET "
                                         "WHERE TIP = ? AND SICILID = ? ORDER BY PMALIYETID"),
                          {QString::fromLatin1(kind), sicilId});
    }
};

TEST_P(CostTransferTest, FixedDefinitionsOfTheMonthUnderOneEntryNumber)
{
    // With no definition rows at all, nothing is written and NoDefinitions is reported.
    EXPECT_EQ(transferFixedCosts(*sdm, 10), CostTransfer::NoDefinitions);
    definition(10, QDate(2024, 3, 1), "YEMEK", 400);
    definition(10, QDate(2024, 3, 31), "YOL", 250);
    // Of card 10's four definitions only the two ending in March 2024 become rows: April 1 is one
    // day past the month, and 2023-03-15 is the right month of the wrong year.
    definition(10, QDate(2024, 4, 1), "NISAN", 1);
    definition(10, QDate(2023, 3, 15), "GECENYIL", 1);
    definition(11, QDate(2024, 3, 10), "YEMEK", 400);

    EXPECT_EQ(transferFixedCosts(*sdm, 10), CostTransfer::Transferred);
    ResultSet r = costs("SABIT");
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.value(0, 0).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(r.value(1, 0).toDate(), QDate(2024, 3, 31));
    // Both rows of one transfer share a single entry number.
    EXPECT_EQ(r.value(0, 1).toString(), r.value(1, 1).toString());
    // The period is the year followed by the unpadded month: 2024 and 3 give "20243".
    EXPECT_EQ(r.value(0, 2).toString(), QStringLiteral("20243"));
    EXPECT_EQ(r.value(0, 4).toString(), QStringLiteral("YEMEK Sabit Maliyetlerden Aktarım"));
    const QString firstEntry = r.value(0, 1).toString();

    // Another card's rows and this card's earlier month are not touched by a replace.
    EXPECT_EQ(transferFixedCosts(*sdm, 11), CostTransfer::Transferred);
    // A hand-written February row of the same type, outside the month being replaced.
    db().exec(QStringLiteral("INSERT INTO PMALIYET (SICILID, TARIH, TIP, ISLEM) VALUES (10, ?, 'SABIT', 'SUBAT')"), {QDate(2024, 2, 29)});
    // Without the replace flag, existing March rows stop the transfer.
    EXPECT_EQ(transferFixedCosts(*sdm, 10), CostTransfer::AlreadyThere);
    EXPECT_EQ(transferFixedCosts(*sdm, 10, true), CostTransfer::Transferred);
    r = costs("SABIT");
    // The February row survives and the two March rows are written again; SUBAT is first because
    // the new rows get higher PMALIYETIDs.
    ASSERT_EQ(r.rowCount(), 3);
    EXPECT_EQ(r.value(0, 3).toString(), QStringLiteral("SUBAT"));
    // The replaced rows take a new entry number rather than the first transfer's.
    EXPECT_NE(r.value(1, 1).toString(), firstEntry);
    EXPECT_EQ(costs("SABIT", 11).rowCount(), 1);
}

TEST_P(CostTransferTest, PayrollCostsAllOrNothing)
{
    // EKMALIYET becomes the credit of the accrual row, 500 here.
    db().exec(QStringLiteral("UPDATE PSICIL SET EKMALIYET = 500 WHERE SICILID = 10"));
    // Only payroll 1, for March 2024, is used; payroll 2 holds February totals of 1 that must not
    // appear.
    db().exec(QStringLiteral("INSERT INTO PBORDRO (BORDROID, SICILID, YIL, AY, SSKTOPLAM, ISSIZLIKTOPLAM, GVTOPLAM, DVTOPLAM) "
                             "VALUES (1, 10, 2024, 3, 7000, 900, 3000, 230), (2, 10, 2024, 2, 1, 1, 1, 1)"));
    // Card 11 has no payroll, so NoPayroll is returned and nothing is written.
    EXPECT_EQ(transferPayrollCosts(*sdm, 11), CostTransfer::NoPayroll);
    EXPECT_EQ(transferPayrollCosts(*sdm, 10), CostTransfer::Transferred);
    const ResultSet r = costs("BORDRO");
    ASSERT_EQ(r.rowCount(), 5);
    // One accrual row comes first, then the four payroll totals in a fixed order; each total is
    // written as both debit and credit.
    const struct {
        const char* operation;
        const char* text;
        double debit, credit;
    } expected[] = {
        {"TAAHKUK", "Maaş Taahkuku", 0, 500},
        {"MALIYET", "SSK Maliyeti", 7000, 7000},
        {"MALIYET", "Issizlik Maliyeti", 900, 900},
        {"MALIYET", "Gelir Vergisi Maliyeti", 3000, 3000},
        {"MALIYET", "Damga Vergisi Maliyeti", 230, 230},
    };
    QSet<QString> entries;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.value(i, 0).toDate(), QDate(2024, 3, 1));
        EXPECT_EQ(r.value(i, 2).toString(), QStringLiteral("20243"));
        EXPECT_EQ(r.value(i, 3).toString(), QString::fromLatin1(expected[i].operation));
        EXPECT_EQ(r.value(i, 4).toString(), QString::fromUtf8(expected[i].text));
        EXPECT_DOUBLE_EQ(r.value(i, 5).toDouble(), expected[i].debit);
        EXPECT_DOUBLE_EQ(r.value(i, 6).toDouble(), expected[i].credit);
        entries.insert(r.value(i, 1).toString());
    }
    EXPECT_EQ(entries.size(), 5);  // a number of its own for each row

    EXPECT_EQ(transferPayrollCosts(*sdm, 10), CostTransfer::AlreadyThere);
    // A refused row: the replace leaves the earlier rows as they were.
    db().exec(QStringLiteral("UPDATE PBORDRO SET DVTOPLAM = 666 WHERE BORDROID = 1"));
    // DVTOPLAM is set to 666 and a trigger fails any PMALIYET insert whose BORC is 666, so the
    // replace breaks on its last cost row.
    test::addFaultTrigger(db(), QStringLiteral("DAMGA"), QStringLiteral("PMALIYET"), QStringLiteral("INSERT"), QStringLiteral("NEW.BORC = 666"));
    // The failure surfaces as a UserError. The five earlier rows, with the old 230, are still
    // there afterwards, so the delete and the inserts of the replace are undone together.
    EXPECT_THROW(transferPayrollCosts(*sdm, 10, true), UserError);
    EXPECT_EQ(costs("BORDRO").rowCount(), 5);
    EXPECT_DOUBLE_EQ(costs("BORDRO").value(4, 5).toDouble(), 230);

    // With the UCRETY right taken away, even a replace is refused with the login-right message.
    withoutRight("UCRETY");
    EXPECT_EQ(userErrorOf([&] { transferPayrollCosts(*sdm, 10, true); }), QStringLiteral("Giriş Yetkiniz Yok..."));
}

MORVENA_ON_BOTH_ENGINES(CostTransferTest);
