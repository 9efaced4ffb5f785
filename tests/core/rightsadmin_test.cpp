// Bulk changes of rights rows by the user, group and rights screens, and the
// configuration rows that hold passwords.
#include "core/configpasswords.h"
#include "core/passwords.h"
#include "core/rightsadmin.h"
#include "core/sqlerror.h"
#include "support/testdb.h"

#include <QFile>

using namespace morvena;
using morvena::test::DbTest;

// Three users: GENEL at level 3 with YGRUBU 1, AYSE at level 7 with YGRUBU 0, and CAN at level 2
// with YGRUBU null.
class RightsAdminTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, YGRUBU) VALUES ('GENEL', 'Genel', 3, 1), "
                                 "('AYSE', 'Ayşe', 7, 0), ('CAN', 'Can', 2, NULL)"));
    }
    // Counts USERD rows matching a WHERE fragment, with params bound in order.
    int rows(const QString& where, const QVariantList& params = {})
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM USERD WHERE ") + where, params).toInt();
    }
};

TEST_P(RightsAdminTest, UsersGroupsAndAllRights)
{
    // The quote in the caption checks that the caption is bound as a value by every bulk function.
    const QString caption = QStringLiteral("Sicil O'Kartları");
    db().exec(QStringLiteral("INSERT INTO USERD (KODU, FORM, LISTE) VALUES ('AYSE', ?, 0)"), {caption});
    // With false, rows are added for users whose YGRUBU is not 1: AYSE already has a row and is
    // skipped, and CAN with a null YGRUBU is included. With true, only GENEL is added.
    EXPECT_EQ(addRightsRowsForUsers(*sdm, caption, false), 1);  // CAN only; AYSE has a row
    EXPECT_EQ(addRightsRowsForUsers(*sdm, caption, true), 1);   // GENEL
    // A repeat adds nothing, because users who already have a row for the caption are skipped.
    EXPECT_EQ(addRightsRowsForUsers(*sdm, caption, false), 0);
    // Only the two new rows have SIL = 1. AYSE's pre-existing row has SIL null and is not counted.
    EXPECT_EQ(rows(QStringLiteral("FORM = ? AND SIL = 1"), {caption}), 2);

    const int id = db().scalar(QStringLiteral("SELECT USERDID FROM USERD WHERE KODU = 'AYSE'")).toInt();
    // The rights row is addressed by its USERDID, not by user and caption.
    setAllRights(*sdm, id, true);
    EXPECT_EQ(rows(QStringLiteral("USERDID = ? AND LISTE = 1 AND RAPOR = 1 AND DETAY = 1"), {id}), 1);
    setAllRights(*sdm, id, false);
    EXPECT_EQ(rows(QStringLiteral("USERDID = ? AND LISTE = 0 AND RAPOR = 0"), {id}), 1);

    deleteUserRights(*sdm, QStringLiteral("AYSE"));
    EXPECT_EQ(rows(QStringLiteral("KODU = 'AYSE'")), 0);
    // Produces the comma-enclosed format that parseCompanyList reads. An empty list gives a null
    // string, which the restriction treats as unrestricted.
    EXPECT_EQ(companyListText({1, 3}), QStringLiteral(",1,3,"));
    EXPECT_EQ(companyListText({}), QString());
}

TEST_P(RightsAdminTest, ModulesFromTheFormsAndFromUsersCfg)
{
    // An empty user code is rejected with UserError before anything is inserted.
    EXPECT_THROW(addModuleRowsFromForms(*sdm, QString()), UserError);
    // F1 and F2 share the caption Sicil and F3 has an empty one, so only two distinct non-empty
    // captions yield rows.
    db().exec(QStringLiteral("INSERT INTO FORMLAR (FORMADI, CAPTION) VALUES ('F1', 'Sicil'), ('F2', 'Sicil'), ('F3', ''), ('F4', 'Bordro')"));
    EXPECT_EQ(addModuleRowsFromForms(*sdm, QStringLiteral("GENEL")), 2);
    EXPECT_EQ(addModuleRowsFromForms(*sdm, QStringLiteral("GENEL")), 0);
    EXPECT_EQ(rows(QStringLiteral("KODU = 'GENEL' AND LISTE = 0")), 2);

    // With no Users.Cfg file yet, a UserError is thrown.
    EXPECT_THROW(addModuleRowsFromUsersCfg(*sdm, QStringLiteral("GENEL")), UserError);
    QFile cfg(sdm->installDir().path(QStringLiteral("Users.Cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    // The file is written with CRLF line ends.
    cfg.write("Sicil\r\nPuantaj\r\n");
    cfg.close();
    // The return value counts captions: one for Puantaj, although its form row and its menu row
    // are both added.
    EXPECT_EQ(addModuleRowsFromUsersCfg(*sdm, QStringLiteral("GENEL")), 1);  // "Sicil" has a row already
    // Level 3: list, add and update, no delete; the other five granted.
    EXPECT_EQ(rows(QStringLiteral("KODU = 'GENEL' AND FORM = 'Puantaj' AND LISTE = 1 AND EKLE = 1 AND YENILE = 1 AND SIL = 0 AND RAPOR = 1")), 1);
    // The menu row is granted SIL even though the level-3 form row is not.
    EXPECT_EQ(rows(QStringLiteral("KODU = 'GENEL' AND FORM = 'Puantaj Menu' AND SIL = 1")), 1);
}

TEST(ConfigPasswords, RowsThatHoldPasswordsAreStoredAsHashes)
{
    // A Sistem row whose key names a password counts, with or without the Turkish Ş, and even with
    // an empty value. The same key under Bordro does not.
    EXPECT_TRUE(isPasswordConfigRow(QStringLiteral("Sistem"), QStringLiteral("Sistem Şifresi"), QString()));
    EXPECT_TRUE(isPasswordConfigRow(QStringLiteral("Sistem"), QStringLiteral("Bordro Kilitleme Sifresi"), QStringLiteral("x")));
    EXPECT_FALSE(isPasswordConfigRow(QStringLiteral("Bordro"), QStringLiteral("Bordro Kilitleme Sifresi"), QStringLiteral("x")));
    EXPECT_FALSE(isPasswordConfigRow(QStringLiteral("Sistem"), QStringLiteral("Erisimleri izle"), QStringLiteral("1")));
    // A plain value in a password row is replaced by a hash that verifyPassword accepts for the
    // original text.
    const QString hash = configValueToStore(QStringLiteral("Sistem"), QStringLiteral("Şirket Seç"), QStringLiteral("GIZLI"));
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("GIZLI")));
    // A value that is already a hash is stored unchanged, so saving a row twice does not hash the
    // hash. An empty value stays empty, and rows that are not password rows keep their text.
    EXPECT_EQ(configValueToStore(QStringLiteral("Sistem"), QStringLiteral("Şirket Seç"), hash), hash);
    EXPECT_EQ(configValueToStore(QStringLiteral("Sistem"), QStringLiteral("Şirket Seç"), QString()), QString());
    EXPECT_EQ(configValueToStore(QStringLiteral("Bordro"), QStringLiteral("Yuvarlama"), QStringLiteral("1000")), QStringLiteral("1000"));
    // A row that already holds a hash stays masked whatever its key.
    EXPECT_TRUE(isPasswordConfigRow(QStringLiteral("Diger"), QStringLiteral("Anahtar"), hash));
}

// Instantiates the TEST_P cases of RightsAdminTest, which gtest would not otherwise run.
MORVENA_ON_BOTH_ENGINES(RightsAdminTest);
