// Rights of forms and menu items, per-user switches, the company restriction
// and the recording of form captions.
#include "core/companyrestriction.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "support/testdb.h"

#include <QFile>

using namespace morvena;
using morvena::test::DbTest;

// Fixture for the rights checks. Each test starts with security on, user ALI and rights code MUH,
// and a USER row for ALI with group MUH and PERSONEL set to 1. Tests then add USERD rows or change
// the level.
class RightsTest : public DbTest {
protected:
    // The base SetUp must run first so that sdm and the database exist before the session is
    // changed.
    void SetUp() override
    {
        DbTest::SetUp();
        Session& s = sdm->session();
        s.SecurityActive = true;
        s.CurrentUserCode = QStringLiteral("ALI");
        s.CurrentRightsCode = QStringLiteral("MUH");
        // FIRMA is left null here, so no company restriction applies until setCompanies is called.
        // PERSONEL = 1 is what the switch test later reads as true.
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, GRUBU, PERSONEL) VALUES ('ALI', 'MUH', 1)"));
    }
    // A rights row: the nine rights in column order (null where not given).
    void addRow(const QString& code, const QString& form, const QVariantList& rights)
    {
        // QVariantList::value(i) returns an invalid QVariant past the end of the list, so a
        // shorter list binds null to the rest of the nine columns.
        QVariantList values = {code, form};
        for (int i = 0; i < 9; ++i)
            values << rights.value(i);
        // This column order fixes which list position lands in which right. kAll follows the same
        // order.
        db().exec(QStringLiteral("INSERT INTO USERD (KODU, FORM, LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, DETAY, RAPOR) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values);
    }
    void setLevel(int level) { sdm->session().CurrentUserLevel = level; }
    // A null or blank list leaves the user unrestricted, as the company test below expects.
    void setCompanies(const QVariant& list)
    {
        db().exec(QStringLiteral("UPDATE [USER] SET FIRMA = ? WHERE KODU = 'ALI'"), {list});
    }
    const QString kForm = QStringLiteral("Personel Listesi");
    // The nine rights in USERD column order, so kAll[i] matches the i-th value given to addRow.
    static constexpr Right kAll[] = {Right::Liste, Right::Ekle,   Right::Yenile, Right::Sil,  Right::Sec,
                                     Right::Cogalt, Right::Yazdir, Right::Detay,  Right::Rapor};
};

TEST_P(RightsTest, WithoutARowTheLevelDecides)
{
    // Level from which each right is granted, in the order of kAll.
    const int from[] = {1, 2, 3, 4, 2, 2, 2, 2, 2};
    // With no USERD row, only the level decides. For example, level 2 grants Liste, Ekle and the
    // last five rights, but not Yenile (from 3) or Sil (from 4).
    for (int level = 0; level <= 7; ++level) {
        setLevel(level);
        for (size_t i = 0; i < std::size(kAll); ++i)
            EXPECT_EQ(HasRight(*sdm, kForm, kAll[i]), level >= from[i]) << "level " << level << " right " << i;
        // Opening for listing follows the Liste threshold (1) and other open modes the Yenile
        // threshold (3). Menu position 0 needs level 2.
        EXPECT_EQ(OpenAllowed(*sdm, kForm, true), level >= 1) << level;
        EXPECT_EQ(OpenAllowed(*sdm, kForm, false), level >= 3) << level;
        EXPECT_EQ(MenuItemAllowed(*sdm, kForm, 0), level >= 2) << level;
    }
    // The security system off: nothing is checked.
    sdm->session().SecurityActive = false;
    setLevel(0);
    // An all-zero row would deny every right if it were read; with security off, each check still
    // passes even at level 0.
    addRow(QStringLiteral("MUH"), kForm, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (Right r : kAll)
        EXPECT_TRUE(HasRight(*sdm, kForm, r));
    EXPECT_TRUE(OpenAllowed(*sdm, kForm, false));
    EXPECT_TRUE(MenuItemAllowed(*sdm, kForm, 3));
}

TEST_P(RightsTest, ARowOfTheRightsCodeWinsOverTheLevel)
{
    // 1 and -1 grant; 0 and null deny.
    addRow(QStringLiteral("MUH"), QStringLiteral("PERSONEL LİSTESİ"), {-1, 1, 0, QVariant(), 1, 0, 1, 0, 1});
    // ALI's own row is all ones, but only the MUH row is consulted, since the expected results
    // below include denials.
    addRow(QStringLiteral("ALI"), kForm, {1, 1, 1, 1, 1, 1, 1, 1, 1});   // the user's own row: not the rights code
    addRow(QStringLiteral("MUH"), QStringLiteral("Personel"), {0, 0, 0, 0, 0, 0, 0, 0, 0});  // another caption
    // Traced from the MUH row: -1 and 1 give true, while 0 and the null at index 3 give false.
    const bool expected[] = {true, true, false, false, true, false, true, false, true};
    // The same results at levels 0 and 7 show the row overrides the level in both directions.
    for (int level : {0, 7}) {
        setLevel(level);
        for (size_t i = 0; i < std::size(kAll); ++i)
            EXPECT_EQ(HasRight(*sdm, kForm, kAll[i]), expected[i]) << "level " << level << " right " << i;
    }
    // Opening: listing by LISTE; other modes by YENILE or else SEC.
    setLevel(0);
    EXPECT_TRUE(OpenAllowed(*sdm, kForm, true));
    // YENILE is 0 in the MUH row, so the non-listing open succeeds through SEC = 1.
    EXPECT_TRUE(OpenAllowed(*sdm, kForm, false));
    // For Bordro, LISTE, YENILE and SEC are 0. Both open modes are therefore denied even at level
    // 7, although the other rights are granted.
    addRow(QStringLiteral("MUH"), QStringLiteral("Bordro"), {0, 1, 0, 1, 0, 1, 1, 1, 1});
    setLevel(7);
    EXPECT_FALSE(OpenAllowed(*sdm, QStringLiteral("Bordro"), true));
    EXPECT_FALSE(OpenAllowed(*sdm, QStringLiteral("Bordro"), false));
    // A caption with a quote is a bound value like any other.
    EXPECT_TRUE(HasRight(*sdm, QStringLiteral("Ali'nin Formu"), Right::Sil));
}

TEST_P(RightsTest, MenuItemsFollowTheMenuRowByPosition)
{
    // LISTE EKLE YENILE SIL SEC COGALT YAZDIR DETAY RAPOR; stored in upper case.
    addRow(QStringLiteral("MUH"), kForm + QStringLiteral(" MENU"), {1, 0, 1, 0, 1, 0, 1, 0, -1});
    setLevel(0);
    // Positions 0..8 take LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, RAPOR, DETAY; later ones RAPOR.
    const bool expected[] = {true, false, true, false, true, false, true, true, false, true, true};
    for (int p = 0; p < int(std::size(expected)); ++p)
        EXPECT_EQ(MenuItemAllowed(*sdm, kForm, p), expected[p]) << p;
    // The menu row is not the form's row, and the other way round.
    EXPECT_FALSE(HasRight(*sdm, kForm, Right::Liste));
    // Bordro's form row grants everything, but its menu items still follow the level: position 0
    // is denied at 1 and granted at 2.
    addRow(QStringLiteral("MUH"), QStringLiteral("Bordro"), {1, 1, 1, 1, 1, 1, 1, 1, 1});
    setLevel(1);
    EXPECT_FALSE(MenuItemAllowed(*sdm, QStringLiteral("Bordro"), 0));
    setLevel(2);
    EXPECT_TRUE(MenuItemAllowed(*sdm, QStringLiteral("Bordro"), 0));
}

TEST_P(RightsTest, UserSwitchesAreReadAtEachUse)
{
    // UCRETY was never set for ALI, so it is null and reads false.
    EXPECT_FALSE(UserFlag(*sdm, QStringLiteral("UCRETY")));  // null
    // Every nonzero value, including -1, reads true. Each value is re-read from the USER row on
    // the next call.
    for (int v : {1, -1, 0}) {
        db().exec(QStringLiteral("UPDATE [USER] SET UCRETY = ?, RAPORLAR = ? WHERE KODU = 'ALI'"), {v, v});
        EXPECT_EQ(UserFlag(*sdm, QStringLiteral("UCRETY")), v != 0) << v;
        // A lower-case switch name is accepted as the same column.
        EXPECT_EQ(UserFlag(*sdm, QStringLiteral("raporlar")), v != 0) << v;
    }
    // Set to 1 in SetUp.
    EXPECT_TRUE(UserFlag(*sdm, QStringLiteral("PERSONEL")));
    // Only the known switches: a column name never comes from outside.
    EXPECT_THROW(UserFlag(*sdm, QStringLiteral("YETKISI")), UserError);
    // Text that is not a known switch name is rejected with UserError before any query uses it.
    EXPECT_THROW(UserFlag(*sdm, QStringLiteral("1 FROM [USER]; DROP TABLE CONFIG --")), UserError);
    // With no USER row for the current user, a switch reads false rather than throwing.
    sdm->session().CurrentUserCode = QStringLiteral("YOK");
    EXPECT_FALSE(UserFlag(*sdm, QStringLiteral("PERSONEL")));
}

TEST(CompanyList, ParsesNumbersBetweenCommas)
{
    // Each input text paired with the ids expected, in order.
    const struct {
        const char* text;
        QList<int> ids;
    } cases[] = {
        {",1,3,", {1, 3}}, {",11,", {11}}, {"1,11", {1, 11}}, {" , 3 ,7 , ", {3, 7}},
        {",x,5,y7,", {5}}, {",3,3,", {3}},  {"", {}},        {",,", {}},
    };
    // In these cases, spaces around numbers are ignored, pieces that are not whole numbers (x, y7)
    // are dropped, the repeated 3 yields a single id, and enclosing commas are optional.
    for (const auto& c : cases)
        EXPECT_EQ(parseCompanyList(QString::fromLatin1(c.text)), c.ids) << c.text;
}

TEST_P(RightsTest, CompanyRestrictionAdmitsExactlyTheListedCompanies)
{
    // Forty companies make ids 1 and 11, and 3 and 37, sit side by side. This checks that 1 does
    // not admit 11 and that 3 does not admit 37.
    for (int i = 1; i <= 40; ++i)
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (?, ?)"), {i, QStringLiteral("F%1").arg(i)});
    // Runs the restriction condition as the WHERE clause of a select. An empty condition means no
    // WHERE at all. Each admitted id is cross-checked with companyAllowed.
    auto admitted = [&] {
        const QString condition = companyRestrictionCondition(*sdm);
        const ResultSet r = db().query(QStringLiteral("SELECT FIRMAID FROM PFIRMA")
                                       + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition)
                                       + QStringLiteral(" ORDER BY FIRMAID"));
        QList<int> ids;
        for (int i = 0; i < r.rowCount(); ++i) {
            ids << r.value(i, 0).toInt();
            EXPECT_EQ(companyAllowed(*sdm, ids.last()), true);
        }
        return ids;
    };
    const struct {
        QVariant list;
        QList<int> ids;  // empty: every company
    } cases[] = {
        {QStringLiteral(",11,"), {11}},       {QStringLiteral(",1,11,"), {1, 11}}, {QStringLiteral(",3,7,"), {3, 7}},
        {QStringLiteral(" ,37, "), {37}},     {QStringLiteral(",abc,"), {}},       {QVariant(), {}},
        {QStringLiteral(""), {}},
    };
    QList<int> every;
    for (int i = 1; i <= 40; ++i)
        every << i;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.toString().toStdString());
        setCompanies(c.list);
        // Null, empty and blank lists are unrestricted. ",abc," is not blank, so it is restricted
        // with no valid ids and admits no company at all.
        const bool unrestricted = c.list.toString().trimmed().isEmpty();
        EXPECT_EQ(admitted(), unrestricted ? every : c.ids);
        // Checks companyAllowed for ids that may be rejected, which the admitted lambda never
        // reaches.
        EXPECT_EQ(companyAllowed(*sdm, 1), unrestricted || c.ids.contains(1));
        EXPECT_EQ(companyAllowed(*sdm, 37), unrestricted || c.ids.contains(37));
    }
}

TEST_P(RightsTest, OpenChecksRecordTheCaptionToUsersCfgOnce)
{
    // The caption file is expected in the test's home directory under this name.
    const QString path = home->filePath(QStringLiteral("Users.Cfg"));
    OpenAllowed(*sdm, kForm, true);
    // Before FormNameRecordMode is set, an open check writes no file.
    EXPECT_FALSE(QFile::exists(path));  // recording off

    sdm->session().FormNameRecordMode = true;
    sdm->session().SecurityActive = false;  // recorded whether or not rights are checked
    // kForm appears twice, but the file is expected to hold it once, in first-seen order with a
    // newline after each caption and UTF-8 text for the Turkish letters.
    for (const QString& caption : {kForm, QStringLiteral("Bordro Listesi"), kForm, QStringLiteral("Döviz Kurları")})
        OpenAllowed(*sdm, caption, false);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), kForm + QStringLiteral("\nBordro Listesi\nDöviz Kurları\n"));
}

// Instantiates the TEST_P cases of RightsTest. gtest does not run parameterised tests without an
// instantiation.
MORVENA_ON_BOTH_ENGINES(RightsTest);
