// Login of the session user: first-user bootstrap, refusals, hashed and
// legacy passwords, the session values, the access trace, the re-login after
// a database switch and the upgrade of older user tables.
#include "core/login.h"
#include "core/passwords.h"
#include "core/sqlerror.h"
#include "db/layout.h"
#include "db/schemasteps.h"
#include "support/testdb.h"

#include <QDate>

using namespace morvena;
using morvena::test::DbTest;

TEST(PasswordHash, HashesVerifyAndLegacyValuesCompareExactly)
{
    const QString h = hashPassword(QStringLiteral("GİZLİ"));
    EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(isPasswordHash(h));
    EXPECT_TRUE(verifyPassword(h, QStringLiteral("GİZLİ")));
    EXPECT_FALSE(verifyPassword(h, QStringLiteral("GIZLI")));
    // An empty password never matches a real hash.
    EXPECT_FALSE(verifyPassword(h, QString()));
    // Salted: the same password never gives the same text twice.
    EXPECT_NE(hashPassword(QStringLiteral("GİZLİ")), h);
    // Empty means "no password" on both sides.
    EXPECT_EQ(hashPassword(QString()), QString());
    EXPECT_TRUE(verifyPassword(QString(), QString()));
    EXPECT_FALSE(verifyPassword(QString(), QStringLiteral("X")));
    // A value without the hash prefix counts as a legacy clear password and is compared exactly,
    // case included.
    EXPECT_TRUE(verifyPassword(QStringLiteral("Eski1"), QStringLiteral("Eski1")));
    EXPECT_FALSE(verifyPassword(QStringLiteral("Eski1"), QStringLiteral("ESKI1")));
    // A value that starts with the hash prefix but cannot be parsed is rejected, even against
    // identical text; it is not treated as a clear password.
    EXPECT_FALSE(verifyPassword(QStringLiteral("$argon2id$bozuk"), QStringLiteral("$argon2id$bozuk")));
}

class LoginTest : public DbTest {
protected:
    // A user row: the code plus the given columns.
    void addUser(const QString& code, const QStringList& columns = {}, QVariantList values = {})
    {
        // One placeholder for KODU and one per extra column; columns and values must have the same
        // count.
        QStringList marks(columns.size() + 1, QStringLiteral("?"));
        // For example, addUser("AYSE", {"YETKISI"}, {5}) runs "INSERT INTO [USER] (KODU, YETKISI)
        // VALUES (?, ?)" bound to {"AYSE", 5}.
        values.prepend(code);
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU%1) VALUES (%2)")
                      .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(QStringLiteral(", ")),
                           marks.join(QStringLiteral(", "))),
                  values);
    }
    QVariant userValue(const QString& code, const QString& column)
    {
        // The column name is placed into the SQL text, while the code is bound as a parameter.
        return db().scalar(QStringLiteral("SELECT %1 FROM [USER] WHERE KODU = ?").arg(column), {code});
    }
    int userId(const QString& code) { return userValue(code, QStringLiteral("USERID")).toInt(); }
    // Sorted by USERID so the row with number 0, written before any login, comes first.
    ResultSet trace() { return db().query(QStringLiteral("SELECT USERID, STATU, SUBEID, TARIH FROM ERISIM ORDER BY USERID")); }
    // A refused login must clear every user field of the session, not just leave LoggedIn false.
    void expectNoUserInSession()
    {
        const Session& s = sdm->session();
        EXPECT_EQ(s.CurrentUserCode, QString());
        EXPECT_EQ(s.CurrentRightsCode, QString());
        EXPECT_EQ(s.CurrentUserName, QString());
        EXPECT_EQ(s.CurrentUserPassword, QString());
        EXPECT_EQ(s.CurrentUserLevel, 0);
        EXPECT_FALSE(s.LoggedIn);
    }
};

// The fixture's USER table starts empty, which is the case where the first OK creates the
// accounts.
TEST_P(LoginTest, FirstOkOnAnEmptyTableMakesGroupGenelAndSupervisorS)
{
    Login login(*sdm);
    login.onShow();
    // On the empty table the code "S" with an empty password bootstraps the accounts instead of
    // being refused as unknown.
    const LoginResult r = login.submit(QStringLiteral("S"), QString());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("İlk Kullanıcı Kodu S Olarak Eklenmiştir !")});

    const ResultSet rows = db().query(QStringLiteral(
        "SELECT KODU, ADI, GRUBU, YETKISI, YGRUBU, SUBEID, ONBURO, QAL, PERSONEL, MUHASEBE, QALGIRISIZNI, RAPORLAR, "
        "SIFRESI, SIFREHASH FROM [USER] ORDER BY KODU"));
    // Rows are ordered by KODU, so GENEL comes before S.
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("KODU")).toString(), QStringLiteral("GENEL"));
    EXPECT_EQ(rows.value(0, QStringLiteral("ADI")).toString(), QStringLiteral("GENEL"));
    // YGRUBU 1 marks GENEL as a group row; S points to it through GRUBU.
    EXPECT_EQ(rows.value(0, QStringLiteral("YGRUBU")).toInt(), 1);
    EXPECT_EQ(rows.value(1, QStringLiteral("KODU")).toString(), QStringLiteral("S"));
    EXPECT_EQ(rows.value(1, QStringLiteral("ADI")).toString(), QStringLiteral("Supervisor"));
    EXPECT_EQ(rows.value(1, QStringLiteral("GRUBU")).toString(), QStringLiteral("GENEL"));
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(rows.value(row, QStringLiteral("YETKISI")).toInt(), 7);
        EXPECT_EQ(rows.value(row, QStringLiteral("SUBEID")).toInt(), 1);
        for (const char* flag : {"ONBURO", "QAL", "PERSONEL", "MUHASEBE", "QALGIRISIZNI", "RAPORLAR"})
            EXPECT_EQ(rows.value(row, QString::fromLatin1(flag)).toInt(), 1) << flag;
        // The bootstrap sets no password at all; both columns stay null, not empty strings.
        EXPECT_TRUE(rows.value(row, QStringLiteral("SIFRESI")).isNull());
        EXPECT_TRUE(rows.value(row, QStringLiteral("SIFREHASH")).isNull());
    }

    const Session& s = sdm->session();
    EXPECT_EQ(s.CurrentUserCode, QStringLiteral("S"));
    EXPECT_EQ(s.CurrentRightsCode, QStringLiteral("GENEL"));
    EXPECT_EQ(s.CurrentUserLevel, 7);
    EXPECT_EQ(s.CurrentUserName, QStringLiteral("Supervisor"));
    EXPECT_TRUE(s.LoggedIn);

    // The second start finds its user: no second bootstrap; a group is no account.
    prompter.clear();
    // Each new attempt starts with onShow, as when the form is shown again.
    login.onShow();
    EXPECT_TRUE(login.submit(QStringLiteral("S"), QString()).ok);
    EXPECT_EQ(prompter.infos, QStringList());
    login.onShow();
    // GENEL exists but is a group row, so it is refused with the same message as an unknown code.
    EXPECT_FALSE(login.submit(QStringLiteral("GENEL"), QString()).ok);
    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("Kullanıcı Kodunuz Bulunamadı.")});
    // Still two rows: the second successful login did not run the bootstrap again.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM [USER]")).toInt(), 2);
}

TEST_P(LoginTest, RefusalsShowTheirMessageAndLeaveNoUserInTheSession)
{
    // ALI has a hashed password and the login switch on; VELI has the switch at 0 and AYSE has it
    // null, and both must be refused.
    addUser(QStringLiteral("ALI"), {QStringLiteral("SIFREHASH"), QStringLiteral("PERSONEL"), QStringLiteral("YETKISI")},
            {hashPassword(QStringLiteral("GIZLI")), 1, 5});
    addUser(QStringLiteral("VELI"), {QStringLiteral("PERSONEL"), QStringLiteral("YETKISI")}, {0, 5});
    addUser(QStringLiteral("AYSE"), {QStringLiteral("YETKISI")}, {5});  // PERSONEL null
    // Each case pairs an input with the field that gets focus, whether the password text is
    // selected, and the single info message shown.
    const struct {
        const char* code;
        const char* password;
        LoginField focus;
        bool selectPassword;
        QString message;
    } cases[] = {
        {"", "GIZLI", LoginField::Code, false, QStringLiteral("Kullanıcı Kodunu Giriniz")},
        {"YOK", "", LoginField::Code, false, QStringLiteral("Kullanıcı Kodunuz Bulunamadı.")},
        {"ali", "GIZLI", LoginField::Code, false, QStringLiteral("Kullanıcı Kodunuz Bulunamadı.")},
        {"ALI", "gizli", LoginField::Password, true, QStringLiteral("Şifreniz Hatalı")},
        {"ALI", "", LoginField::Password, true, QStringLiteral("Şifreniz Hatalı")},
        {"VELI", "", LoginField::Code, false, QStringLiteral("Giriş Yetkiniz Yok...")},
        {"AYSE", "", LoginField::Code, false, QStringLiteral("Giriş Yetkiniz Yok...")},
    };
    Login login(*sdm);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + std::string(" / ") + c.password);
        login.onShow();
        // A stale level is planted before each attempt, so expectNoUserInSession proves that a
        // refusal resets it to 0.
        sdm->session().CurrentUserLevel = 3;  // a level left over must not survive
        prompter.clear();
        const LoginResult r = login.submit(QString::fromUtf8(c.code), QString::fromUtf8(c.password));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(r.selectPassword, c.selectPassword);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(prompter.infos, QStringList{c.message});
        expectNoUserInSession();
        // The database's log user is also left empty on refusal.
        EXPECT_EQ(db().eUserCode, QString());
    }
    // Only the form's trace was written, never a login.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ERISIM WHERE STATU = 'A'")).toInt(), 0);
    // The one that fits logs in.
    EXPECT_TRUE(login.submit(QStringLiteral("ALI"), QStringLiteral("GIZLI")).ok);
}

TEST_P(LoginTest, LegacyClearPasswordIsAcceptedOnceAndReplacedByItsHash)
{
    addUser(QStringLiteral("ALI"), {QStringLiteral("SIFRESI"), QStringLiteral("PERSONEL")}, {QStringLiteral("ESKI1"), 1});
    Login login(*sdm);
    EXPECT_FALSE(login.submit(QStringLiteral("ALI"), QStringLiteral("eski1")).ok);
    // A failed attempt leaves the clear value untouched; it is only replaced after a match.
    EXPECT_EQ(userValue(QStringLiteral("ALI"), QStringLiteral("SIFRESI")).toString(), QStringLiteral("ESKI1"));

    ASSERT_TRUE(login.submit(QStringLiteral("ALI"), QStringLiteral("ESKI1")).ok);
    // A successful legacy login nulls SIFRESI and stores the hash in SIFREHASH in its place.
    EXPECT_TRUE(userValue(QStringLiteral("ALI"), QStringLiteral("SIFRESI")).isNull());
    const QString hash = userValue(QStringLiteral("ALI"), QStringLiteral("SIFREHASH")).toString();
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("ESKI1")));

    // From now on the hash decides, and the row is not written again.
    login.onShow();
    EXPECT_TRUE(login.submit(QStringLiteral("ALI"), QStringLiteral("ESKI1")).ok);
    // The same hash text proves the row was not rewritten, since every new hash of the same
    // password differs.
    EXPECT_EQ(userValue(QStringLiteral("ALI"), QStringLiteral("SIFREHASH")).toString(), hash);
    login.onShow();
    EXPECT_FALSE(login.submit(QStringLiteral("ALI"), QStringLiteral("ESKI2")).ok);

    // A clear value left beside a hash neither opens the account nor stays stored.
    db().exec(QStringLiteral("UPDATE [USER] SET SIFRESI = 'BASKA' WHERE KODU = 'ALI'"));
    login.onShow();
    // Once a hash is present the clear column is ignored for checking, so the stray value cannot
    // open the account.
    EXPECT_FALSE(login.submit(QStringLiteral("ALI"), QStringLiteral("BASKA")).ok);
    EXPECT_TRUE(login.submit(QStringLiteral("ALI"), QStringLiteral("ESKI1")).ok);
    // A successful check against the hash also clears the stray clear value.
    EXPECT_TRUE(userValue(QStringLiteral("ALI"), QStringLiteral("SIFRESI")).isNull());
}

TEST_P(LoginTest, SessionValuesComeFromTheUserAndItsGroup)
{
    // MUH is a group row with level 5; ALI belongs to it with its own level 2.
    addUser(QStringLiteral("MUH"), {QStringLiteral("YETKISI"), QStringLiteral("YGRUBU")}, {5, 1});
    addUser(QStringLiteral("ALI"),
            {QStringLiteral("ADI"), QStringLiteral("GOREVI"), QStringLiteral("GRUBU"), QStringLiteral("YETKISI"),
             QStringLiteral("DIL"), QStringLiteral("PERSONEL")},
            {QStringLiteral("Ali Kaya"), QStringLiteral("Muhasebeci"), QStringLiteral("MUH"), 2, QStringLiteral("ENGLISH"), 1});
    // VELI points to a group code that has no row at all.
    addUser(QStringLiteral("VELI"), {QStringLiteral("GRUBU"), QStringLiteral("YETKISI"), QStringLiteral("PERSONEL")},
            {QStringLiteral("SILINMIS"), 6, 1});
    addUser(QStringLiteral("AYSE"), {QStringLiteral("YETKISI"), QStringLiteral("PERSONEL")}, {4, 1});
    // The host name and branch are set before login so the test can see what the login does to
    // them.
    sdm->session().HostName = QStringLiteral("PC01");
    db().eSUBEID = QStringLiteral("3");

    Login login(*sdm);
    int reopened = 0;
    // The hook checks that the branch was already cleared by the time companies are reopened, and
    // its exception must not fail the login.
    login.reopenCompanies = [&](TFSDM& m) {
        ++reopened;
        EXPECT_EQ(m.DB().eSUBEID, QString());
        throw UserError(QStringLiteral("şirketler açılamadı"));  // ignored
    };
    login.onShow();
    ASSERT_TRUE(login.submit(QStringLiteral("ALI"), QString()).ok);
    const Session& s = sdm->session();
    EXPECT_EQ(s.CurrentUserCode, QStringLiteral("ALI"));
    EXPECT_EQ(s.CurrentRightsCode, QStringLiteral("MUH"));
    EXPECT_EQ(s.CurrentUserLevel, 5);  // the group's, not the user's 2
    EXPECT_EQ(s.CurrentUserName, QStringLiteral("Ali Kaya"));
    EXPECT_EQ(s.CurrentUserTitle, QStringLiteral("Muhasebeci"));
    EXPECT_EQ(s.CurrentLanguage, QStringLiteral("ENGLISH"));
    EXPECT_TRUE(s.LoggedIn);
    // The log user is the user code followed by the host name in parentheses.
    EXPECT_EQ(db().eUserCode, QStringLiteral("ALI (PC01)"));
    EXPECT_EQ(db().eSUBEID, QString());
    EXPECT_EQ(reopened, 1);
    // The hook's UserError was swallowed without any error message.
    EXPECT_EQ(prompter.errors, QStringList());
    // The status line is written again with the new user.
    const QString status = prompter.statuses.value(1).last();
    EXPECT_TRUE(status.contains(QStringLiteral(" : ALI (5) Logged In "))) << status.toStdString();
    EXPECT_TRUE(status.endsWith(QStringLiteral(" ENGLISH"))) << status.toStdString();

    // A group that no longer exists gives level 0; no group: the user's own code and level.
    login.onShow();
    ASSERT_TRUE(login.submit(QStringLiteral("VELI"), QString()).ok);
    EXPECT_EQ(s.CurrentRightsCode, QStringLiteral("SILINMIS"));
    // A group code without a row gives level 0, not the user's own level.
    EXPECT_EQ(s.CurrentUserLevel, 0);
    // No DIL value falls back to TURKISH.
    EXPECT_EQ(s.CurrentLanguage, QStringLiteral("TURKISH"));
    login.onShow();
    ASSERT_TRUE(login.submit(QStringLiteral("AYSE"), QString()).ok);
    // Without a group the rights code is the user's own code and the level is the user's own 4.
    EXPECT_EQ(s.CurrentRightsCode, QStringLiteral("AYSE"));
    EXPECT_EQ(s.CurrentUserLevel, 4);

    // Change log switched off: no log user.
    sdm->WriteConfig(QStringLiteral("Log"), QStringLiteral("Database LogTut Aktif"), QStringLiteral("0"));
    login.onShow();
    // With the change log switch at 0, a login sets no log user.
    ASSERT_TRUE(login.submit(QStringLiteral("AYSE"), QString()).ok);
    EXPECT_EQ(db().eUserCode, QString());
}

TEST_P(LoginTest, LanguagePerUserAndUnreadMessages)
{
    addUser(QStringLiteral("ALI"), {QStringLiteral("DIL"), QStringLiteral("PERSONEL")}, {QStringLiteral("ENGLISH"), 1});
    addUser(QStringLiteral("VELI"), {QStringLiteral("PERSONEL")}, {1});
    // Three unread messages: two for ALI and one for VELI; the read one added next must not be
    // counted.
    for (const char* to : {"ALI", "ALI", "VELI"})
        db().exec(QStringLiteral("INSERT INTO MESAJ (GONDEREN, ALAN, OKUNDU, MESAJ) VALUES ('VELI', ?, 0, 'x')"),
                  {QString::fromLatin1(to)});
    db().exec(QStringLiteral("INSERT INTO MESAJ (GONDEREN, ALAN, OKUNDU, MESAJ) VALUES ('VELI', 'ALI', 1, 'okundu')"));
    // Both switches are turned on: a language per user, and checking messages at login.
    sdm->WriteConfig(QStringLiteral("DIL"), QStringLiteral("Program Dili Kullanıcıya Göre Değişsin"), QStringLiteral("1"));
    sdm->WriteConfig(QStringLiteral("Mesaj"), QStringLiteral("Login Yaptığında Mesajları Kontrol Et"), QStringLiteral("1"));
    // The question's sentence is translated: give it its translation first.
    db().exec(QStringLiteral("INSERT INTO LANG (LANG, SENTENCE, TRANSLATION) VALUES ('ENGLISH', ?, ?)"),
              {QStringLiteral("Adet Okunmamış Mesajınız Var; Görmek İster misiniz ?"),
               QStringLiteral("unread messages; show them ?")});

    Login login(*sdm);
    int menus = 0;
    QStringList opened;
    login.translateMenus = [&](TFSDM&) { ++menus; };
    login.openMessages = [&](TFSDM&, const QString& condition) { opened << condition; };
    // One answer is queued for the single unread-messages question.
    prompter.answers = {Answer::Yes};
    ASSERT_TRUE(login.submit(QStringLiteral("ALI"), QString()).ok);
    EXPECT_EQ(sdm->session().CurrentLanguage, QStringLiteral("ENGLISH"));
    EXPECT_TRUE(sdm->session().TranslateActive);
    EXPECT_EQ(menus, 1);
    // The count is put before the translated sentence: 2 followed by the English text.
    EXPECT_EQ(prompter.questions, QStringList{QStringLiteral("2 unread messages; show them ?")});
    // The list is opened with a condition on the recipient, ALAN = 'ALI'.
    EXPECT_EQ(opened, QStringList{QStringLiteral("ALAN = 'ALI'")});

    // Answered no: the list stays closed. A user without a language reads Turkish again.
    prompter.clear();
    prompter.answers = {Answer::No};
    login.onShow();
    // The answer is No, so openMessages is not called again and opened keeps its one entry.
    ASSERT_TRUE(login.submit(QStringLiteral("VELI"), QString()).ok);
    EXPECT_EQ(sdm->session().CurrentLanguage, QStringLiteral("TURKISH"));
    EXPECT_FALSE(sdm->session().TranslateActive);
    // VELI reads Turkish, so the sentence is left untranslated and is prefixed with the count 1.
    EXPECT_EQ(prompter.questions,
              QStringList{QStringLiteral("1 Adet Okunmamış Mesajınız Var; Görmek İster misiniz ?")});
    EXPECT_EQ(opened.size(), 1);
}

TEST_P(LoginTest, AccessTraceKeepsOneRowPerUserWithTheLatestStatus)
{
    addUser(QStringLiteral("ALI"), {QStringLiteral("PERSONEL")}, {1});
    // The trace table is made by the shared module's access-trace step when missing.
    db().exec(QStringLiteral("DROP TABLE ERISIM"));
    // The cached catalog has to forget the dropped table, or the step would believe ERISIM still
    // exists.
    db().forgetCatalog();
    // Resetting this switch to 0 makes the access-trace step create the table again.
    sdm->WriteConfig(QStringLiteral("Guncelleme"), QStringLiteral("ERISIM Tablosu 1Yaratildi"), QStringLiteral("0"));

    Login login(*sdm);
    // The first start has no user: its trace row carries number 0.
    EXPECT_EQ(login.onShow(), QString());
    ResultSet t = trace();
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, QStringLiteral("USERID")).toInt(), 0);
    EXPECT_EQ(t.value(0, QStringLiteral("STATU")).toString(), QStringLiteral("P"));

    ASSERT_TRUE(login.submit(QStringLiteral("ALI"), QString()).ok);
    const int id = userId(QStringLiteral("ALI"));
    // One row per user: the login turned its status to "A" with branch 0 and today's date.
    t = db().query(QStringLiteral("SELECT STATU, SUBEID, TARIH FROM ERISIM WHERE USERID = ?"), {id});
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, QStringLiteral("STATU")).toString(), QStringLiteral("A"));
    EXPECT_EQ(t.value(0, QStringLiteral("SUBEID")).toInt(), 0);
    EXPECT_EQ(t.value(0, QStringLiteral("TARIH")).toDate(), QDate::currentDate());

    // The form shown again: the same row turns to "P" and the code field gets the user.
    EXPECT_EQ(login.onShow(), QStringLiteral("ALI"));
    t = db().query(QStringLiteral("SELECT STATU FROM ERISIM WHERE USERID = ?"), {id});
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, 0).toString(), QStringLiteral("P"));
    // Two rows in all: the row with number 0 and ALI's, with no new row per event.
    EXPECT_EQ(trace().rowCount(), 2);

    // Tracing switched off: the row keeps its status.
    sdm->WriteConfig(QStringLiteral("Sistem"), QStringLiteral("Erisimleri izle"), QStringLiteral("0"));
    ASSERT_TRUE(login.submit(QStringLiteral("ALI"), QString()).ok);
    // With tracing off the login leaves the row at "P" instead of setting "A".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT STATU FROM ERISIM WHERE USERID = ?"), {id}).toString(), QStringLiteral("P"));
}

TEST_P(LoginTest, RecheckAfterADatabaseSwitchUsesTheNewDatabasesRow)
{
    addUser(QStringLiteral("ALI"), {QStringLiteral("SIFREHASH"), QStringLiteral("PERSONEL"), QStringLiteral("GRUBU")},
            {hashPassword(QStringLiteral("GIZLI")), 1, QStringLiteral("MUH")});
    addUser(QStringLiteral("MUH"), {QStringLiteral("YETKISI"), QStringLiteral("YGRUBU")}, {5, 1});
    Login login(*sdm);
    ASSERT_TRUE(login.submit(QStringLiteral("ALI"), QStringLiteral("GIZLI")).ok);

    // A second company database with its own copy of the user.
    morvena::test::TestDatabase other(GetParam());
    Database second;
    second.open(other.params());
    db::ensureLayout(second);
    // Each call replaces ALI's only row in the second database with the given group, clear
    // password, hash and login switch.
    auto setOther = [&](const QVariant& group, const QVariant& clear, const QVariant& hash, const QVariant& personel) {
        second.exec(QStringLiteral("DELETE FROM [USER]"));
        second.exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, GRUBU, YETKISI, SIFRESI, SIFREHASH, PERSONEL) "
                                   "VALUES ('ALI', 'Ali Başka', ?, 2, ?, ?, ?)"),
                    {group, clear, hash, personel});
    };
    // The module is switched to the second database, which is the state recheckAfterDatabaseSwitch
    // is made for.
    sdm->setDirectConnection(other.params());
    ASSERT_TRUE(sdm->ConnectDatabase());
    Session& s = sdm->session();

    // The check uses the password typed at the first login, GIZLI, against this database's hash.
    setOther(QStringLiteral("IK"), QVariant(), hashPassword(QStringLiteral("GIZLI")), 1);
    ASSERT_TRUE(login.recheckAfterDatabaseSwitch());
    EXPECT_EQ(s.CurrentRightsCode, QStringLiteral("IK"));
    EXPECT_EQ(s.CurrentUserName, QStringLiteral("Ali Başka"));
    // Group IK has no row here, yet the level comes from the row, unlike submit, where a missing
    // group gave 0.
    EXPECT_EQ(s.CurrentUserLevel, 2);  // the row's own level

    setOther(QVariant(), QVariant(), QVariant(), 1);  // no password there
    ASSERT_TRUE(login.recheckAfterDatabaseSwitch());
    // With no group the rights code is the user's own code again.
    EXPECT_EQ(s.CurrentRightsCode, QStringLiteral("ALI"));

    setOther(QVariant(), QStringLiteral("GIZLI"), QVariant(), 1);  // an older database: upgraded on the way
    ASSERT_TRUE(login.recheckAfterDatabaseSwitch());
    EXPECT_TRUE(second.scalar(QStringLiteral("SELECT SIFRESI FROM [USER] WHERE KODU = 'ALI'")).isNull());
    EXPECT_TRUE(isPasswordHash(second.scalar(QStringLiteral("SELECT SIFREHASH FROM [USER] WHERE KODU = 'ALI'")).toString()));

    setOther(QVariant(), QVariant(), hashPassword(QStringLiteral("BASKA")), 1);
    // A different hash, the login switch at 0 and a missing row each refuse, and none of them
    // shows an error message.
    EXPECT_FALSE(login.recheckAfterDatabaseSwitch());
    setOther(QVariant(), QVariant(), QVariant(), 0);
    EXPECT_FALSE(login.recheckAfterDatabaseSwitch());
    second.exec(QStringLiteral("DELETE FROM [USER]"));
    EXPECT_FALSE(login.recheckAfterDatabaseSwitch());
    EXPECT_EQ(prompter.errors, QStringList());
    // Points the module back at the fixture's database before teardown.
    sdm->setDirectConnection(tdb->params());
}

TEST_P(LoginTest, UpgradeAddsTheNewColumnsAndOpensLoginForExistingUsersOnce)
{
    // A user table of an older version.
    for (const char* c : {"SIFREHASH", "QALGIRISIZNI", "RAPORLAR"})
        db().exec(QStringLiteral("ALTER TABLE [USER] DROP COLUMN %1").arg(QString::fromLatin1(c)));
    db().forgetCatalog();
    // ALI has a legacy clear password, login at 0 and MUHASEBE null; MUH is a group row. Both
    // existing rows must be opened.
    db().exec(QStringLiteral("INSERT INTO [USER] (KODU, SIFRESI, PERSONEL, MUHASEBE) VALUES ('ALI', 'ESKI', 0, NULL)"));
    db().exec(QStringLiteral("INSERT INTO [USER] (KODU, YGRUBU) VALUES ('MUH', 1)"));

    // The upgrade step adds the dropped columns and sets all four login switches to 1 on the rows
    // that exist at that moment.
    db::SchemaSteps(*sdm).LoginSchemaSteps();
    for (const char* c : {"SIFREHASH", "QALGIRISIZNI", "RAPORLAR"})
        EXPECT_TRUE(db().columnExists(QStringLiteral("USER"), QString::fromLatin1(c))) << c;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM [USER] WHERE PERSONEL = 1 AND MUHASEBE = 1 "
                                         "AND QALGIRISIZNI = 1 AND RAPORLAR = 1"))
                  .toInt(),
              2);
    // After the upgrade, the legacy clear password still logs ALI in.
    EXPECT_TRUE(Login(*sdm).submit(QStringLiteral("ALI"), QStringLiteral("ESKI")).ok);

    // Once: a switch turned off afterwards stays off.
    db().exec(QStringLiteral("UPDATE [USER] SET PERSONEL = 0 WHERE KODU = 'ALI'"));
    // A second run must not switch login back on; it only acted when the columns were added.
    db::SchemaSteps(*sdm).LoginSchemaSteps();
    EXPECT_EQ(userValue(QStringLiteral("ALI"), QStringLiteral("PERSONEL")).toInt(), 0);
}

// Instantiates every LoginTest case once for each engine parameter the test support supplies.
MORVENA_ON_BOTH_ENGINES(LoginTest);
