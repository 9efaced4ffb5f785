// Changing a user's password, the system and feature password prompts, and
// that no clear password is left in the database or the program's files.
#include "core/login.h"
#include "core/passwords.h"
#include "support/testdb.h"

#include <QDirIterator>
#include <QFile>

using namespace morvena;
using morvena::test::DbTest;

class PasswordTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // ALI has a hash of ESKI; VELI has only a legacy clear password V1.
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, SIFREHASH, PERSONEL, YETKISI) VALUES ('ALI', ?, 1, 7)"),
                  {hashPassword(QStringLiteral("ESKI"))});
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, SIFRESI, PERSONEL) VALUES ('VELI', 'V1', 1)"));
    }
    QVariant userValue(const QString& code, const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM [USER] WHERE KODU = ?").arg(column), {code});
    }
    QString stored(const QString& key)
    {
        // Reads the raw CONFIG value, so a test sees whether a hash or clear text is stored.
        return db().scalar(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR = 'Sistem' AND KEYNAME = ?"), {key})
            .toString();
    }
    // Stored as a hash only, and the hash is of this password.
    bool storedAsHashOf(const QString& code, const QString& clear)
    {
        const QString hash = userValue(code, QStringLiteral("SIFREHASH")).toString();
        // The clear column must be null and the hash must both parse and verify; any one of these
        // failing gives false.
        return userValue(code, QStringLiteral("SIFRESI")).isNull() && isPasswordHash(hash) && verifyPassword(hash, clear);
    }
    bool logsIn(const QString& code, const QString& password)
    {
        Login login(*sdm);
        login.onShow();
        return login.submit(code, password).ok;
    }
    const QString kNoRight = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");
    const QString kFeature = QStringLiteral("Bordro Kilitleme Sifresi");
};

TEST_P(PasswordTest, RefusedChangesLeaveThePasswordAlone)
{
    const QString hash = userValue(QStringLiteral("ALI"), QStringLiteral("SIFREHASH")).toString();
    // Each case lists the inputs, the field that gets focus, the single info message if any, and
    // whether the confirmation question was asked.
    const struct {
        const char *user, *old, *fresh, *confirm;
        PasswordChangeField focus;
        QString message;
        bool asked;
    } cases[] = {
        {"", "ESKI", "A", "A", PasswordChangeField::User, QString(), false},
        {"ALI", "ESKI", "A", "B", PasswordChangeField::Confirm,
         QStringLiteral("Kontrol Amacıyla Girdiğiniz Yeni Şifre Yanlış; Lütfen Düzeltiniz."), false},
        {"YOK", "ESKI", "A", "A", PasswordChangeField::User, QStringLiteral("Kullanıcı Kodu Geçersiz."), false},
        {"ali", "ESKI", "A", "A", PasswordChangeField::User, QStringLiteral("Kullanıcı Kodu Geçersiz."), false},
        {"ALI", "eski", "A", "A", PasswordChangeField::Old, QStringLiteral("Eski Şifreniz Hatalı"), false},
        {"ALI", "ESKI", "A", "A", PasswordChangeField::None, QString(), true},  // answered no
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.old + " " + c.fresh + " " + c.confirm);
        prompter.clear();
        prompter.answers = {Answer::No};
        const PasswordChangeResult r = ChangePassword(*sdm, QString::fromUtf8(c.user), QString::fromUtf8(c.old),
                                                      QString::fromUtf8(c.fresh), QString::fromUtf8(c.confirm));
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(prompter.infos, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(prompter.questions,
                  c.asked ? QStringList{QStringLiteral("Şifreniz Yeni Şifre İle Değiştirilecektir; Onaylıyor musunuz ?")}
                          : QStringList());
        // The stored hash is compared after every case: no refusal may rewrite it.
        EXPECT_EQ(userValue(QStringLiteral("ALI"), QStringLiteral("SIFREHASH")).toString(), hash);
    }

    // The confirmation message is translated like the program's other sentences.
    sdm->session().CurrentLanguage = QStringLiteral("ENGLISH");
    db().exec(QStringLiteral("INSERT INTO LANG (LANG, SENTENCE, TRANSLATION) VALUES ('ENGLISH', ?, 'Confirmation differs.')"),
              {QStringLiteral("Kontrol Amacıyla Girdiğiniz Yeni Şifre Yanlış; Lütfen Düzeltiniz.")});
    prompter.clear();
    // The mismatch message is looked up in LANG for the current language before it is shown.
    ChangePassword(*sdm, QStringLiteral("ALI"), QStringLiteral("ESKI"), QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("Confirmation differs.")});
}

TEST_P(PasswordTest, ChangeStoresOnlyTheNewHash)
{
    // Another user's password changes when that user's old password is typed.
    sdm->session().CurrentUserCode = QStringLiteral("S");
    // One Yes for each of the three changes below, the confirmation question being asked each
    // time.
    prompter.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    PasswordChangeResult r =
        ChangePassword(*sdm, QStringLiteral("ALI"), QStringLiteral("ESKI"), QStringLiteral("YENİ"), QStringLiteral("YENİ"));
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("Şifreniz Başarı ile Değiştirildi")});
    EXPECT_TRUE(storedAsHashOf(QStringLiteral("ALI"), QStringLiteral("YENİ")));
    EXPECT_TRUE(logsIn(QStringLiteral("ALI"), QStringLiteral("YENİ")));
    EXPECT_FALSE(logsIn(QStringLiteral("ALI"), QStringLiteral("ESKI")));

    // A legacy clear password is the old one until the change; an empty new one is none.
    const QString v2 = QStringLiteral("V2");
    // VELI's legacy clear V1 is accepted as the old password and replaced by a hash of V2.
    EXPECT_TRUE(ChangePassword(*sdm, QStringLiteral("VELI"), QStringLiteral("V1"), v2, v2).changed);
    EXPECT_TRUE(storedAsHashOf(QStringLiteral("VELI"), v2));
    EXPECT_TRUE(ChangePassword(*sdm, QStringLiteral("VELI"), v2, QString(), QString()).changed);
    // An empty new password removes the hash altogether; afterwards an empty password logs VELI
    // in.
    EXPECT_TRUE(userValue(QStringLiteral("VELI"), QStringLiteral("SIFREHASH")).isNull());
    EXPECT_TRUE(logsIn(QStringLiteral("VELI"), QString()));
}

TEST_P(PasswordTest, SystemPasswordAlwaysAsks)
{
    const QString caption = QStringLiteral("Please Enter System Password|");
    // installLoginHooks must set askSystemPassword.
    installLoginHooks(*sdm);
    ASSERT_TRUE(sdm->hooks().askSystemPassword);
    // No password set: the prompt still shows and an empty answer passes.
    prompter.texts = {QString(QLatin1String(""))};
    EXPECT_TRUE(sdm->hooks().askSystemPassword(*sdm));
    EXPECT_EQ(prompter.questions, QStringList{caption});
    EXPECT_EQ(prompter.infos, QStringList());

    // SetConfigPassword stores a hash, never the clear value.
    SetConfigPassword(*sdm, QStringLiteral("Sistem Şifresi"), QStringLiteral("Sır1"));
    EXPECT_TRUE(isPasswordHash(stored(QStringLiteral("Sistem Şifresi"))));
    const struct {
        QString answer;  // null: cancelled
        bool allowed;
    } cases[] = {
        {QStringLiteral("Sır1"), true}, {QStringLiteral("SIR1"), false}, {QStringLiteral(""), false}, {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        prompter.clear();
        prompter.texts = {c.answer};
        EXPECT_EQ(AskSystemPassword(*sdm), c.allowed);
        EXPECT_EQ(prompter.questions, QStringList{caption});
        EXPECT_EQ(prompter.infos, c.allowed ? QStringList() : QStringList{kNoRight});
    }

    // A clear value of an older version passes once and is replaced by its hash.
    sdm->WriteConfig(QStringLiteral("Sistem"), QStringLiteral("Sistem Şifresi"), QStringLiteral("ACIK"));
    // One answer for each call: the first matches the clear value and upgrades it, the second
    // passes against the new hash.
    prompter.texts = {QStringLiteral("ACIK"), QStringLiteral("ACIK")};
    EXPECT_TRUE(AskSystemPassword(*sdm));
    EXPECT_TRUE(verifyPassword(stored(QStringLiteral("Sistem Şifresi")), QStringLiteral("ACIK")));
    EXPECT_TRUE(isPasswordHash(stored(QStringLiteral("Sistem Şifresi"))));
    EXPECT_TRUE(AskSystemPassword(*sdm));
}

TEST_P(PasswordTest, FeaturePasswordAsksOnlyWhenSetAndComparesWithTheStoredValueReadAgain)
{
    // Never set, and set to empty: no prompt at all.
    EXPECT_TRUE(AskFeaturePassword(*sdm, kFeature));
    SetConfigPassword(*sdm, kFeature, QString());
    EXPECT_EQ(stored(kFeature), QString());
    EXPECT_TRUE(AskFeaturePassword(*sdm, kFeature));
    EXPECT_EQ(prompter.questions, QStringList());

    SetConfigPassword(*sdm, kFeature, QStringLiteral("KILIT"));
    // Three answers for three calls: right, wrong, cancelled.
    prompter.texts = {QStringLiteral("KILIT"), QStringLiteral("YANLIS"), QString()};
    EXPECT_TRUE(AskFeaturePassword(*sdm, kFeature));
    EXPECT_FALSE(AskFeaturePassword(*sdm, kFeature));
    EXPECT_FALSE(AskFeaturePassword(*sdm, kFeature));
    // The caption is the feature name followed by " Giriniz|".
    EXPECT_EQ(prompter.questions, QStringList(3, kFeature + QStringLiteral(" Giriniz|")));
    EXPECT_EQ(prompter.infos, QStringList(2, kNoRight));

    // Another workstation changes the password: the cached value only decides
    // whether to ask; the answer is compared with the row as it is now.
    sdm->session().CacheActive = true;
    // Fills the cache with the current value before the row is changed behind its back.
    sdm->ReadConfig(QStringLiteral("Sistem"), kFeature, QString());
    db().exec(QStringLiteral("UPDATE CONFIG SET VALUESTR = ? WHERE SECTIONSTR = 'Sistem' AND KEYNAME = ?"),
              {hashPassword(QStringLiteral("YENI")), kFeature});
    prompter.texts = {QStringLiteral("KILIT"), QStringLiteral("YENI")};
    // The old password fails because the answer is checked against the row as read now, not the
    // cached value.
    EXPECT_FALSE(AskFeaturePassword(*sdm, kFeature));
    EXPECT_TRUE(AskFeaturePassword(*sdm, kFeature));

    // A clear value of an older version passes once and is replaced by its hash.
    sdm->WriteConfig(QStringLiteral("Sistem"), QStringLiteral("Şirket Seç"), QStringLiteral("ACIK"));
    prompter.texts = {QStringLiteral("ACIK")};
    // A clear value is accepted once and then stored as its hash, as with the system password.
    EXPECT_TRUE(AskFeaturePassword(*sdm, QStringLiteral("Şirket Seç")));
    EXPECT_TRUE(verifyPassword(stored(QStringLiteral("Şirket Seç")), QStringLiteral("ACIK")));
    EXPECT_TRUE(isPasswordHash(stored(QStringLiteral("Şirket Seç"))));
}

TEST_P(PasswordTest, AnUnreadablePasswordRefusesUntilItCanBeReadAgain)
{
    sdm->session().CacheActive = true;
    // Neither password is set: empty answers pass while the rows can be read.
    db().exec(QStringLiteral("ALTER TABLE CONFIG RENAME TO CONFIG_GIZLI"));
    prompter.texts = {QString(QLatin1String("")), QString(QLatin1String(""))};
    // Even empty answers are refused while the value cannot be read.
    EXPECT_FALSE(AskSystemPassword(*sdm));
    EXPECT_FALSE(AskFeaturePassword(*sdm, kFeature));
    EXPECT_EQ(prompter.questions, (QStringList{QStringLiteral("Please Enter System Password|"), kFeature + QStringLiteral(" Giriniz|")}));
    EXPECT_EQ(prompter.infos, QStringList(2, kNoRight));
    EXPECT_EQ(prompter.plains.size(), 2);  // why: the read error

    // Back again: a password another workstation set meanwhile is asked for,
    // not masked by the failed read.
    db().exec(QStringLiteral("ALTER TABLE CONFIG_GIZLI RENAME TO CONFIG"));
    // The feature password is set directly in the table, as another workstation would.
    db().exec(QStringLiteral("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES ('VOVEV', 'Sistem', ?, ?)"),
              {kFeature, hashPassword(QStringLiteral("KILIT"))});
    prompter.clear();
    prompter.texts = {QString(QLatin1String("")), QString(QLatin1String("")), QStringLiteral("KILIT")};
    // The system password has no row, so the empty answer passes again once reading works.
    EXPECT_TRUE(AskSystemPassword(*sdm));
    // The failed read was not cached as "no password": the prompt is shown, the empty answer
    // fails, and KILIT passes.
    EXPECT_FALSE(AskFeaturePassword(*sdm, kFeature));
    EXPECT_TRUE(AskFeaturePassword(*sdm, kFeature));
    EXPECT_EQ(prompter.questions.size(), 3);
}

TEST_P(PasswordTest, NoClearPasswordIsLeftInTheDatabaseOrTheFiles)
{
    const QStringList secrets = {QStringLiteral("ACIKSIFRE1"), QStringLiteral("YENISIFRE2"), QStringLiteral("OZELSIFRE3"),
                                 QStringLiteral("SISTEMSIFRE4")};
    // The statement traces on: the status bar (level 7) and the trace file.
    sdm->session().SqlTraceActive = true;
    db().exec(QStringLiteral("INSERT INTO [USER] (KODU, SIFRESI, PERSONEL, YETKISI) VALUES ('AYSE', ?, 1, 7)"), {secrets[0]});
    EXPECT_TRUE(logsIn(QStringLiteral("AYSE"), secrets[0]));
    // The session keeps the typed password in memory, which is what the scan must not find
    // anywhere on disk or in the tables.
    EXPECT_EQ(sdm->session().CurrentUserPassword, secrets[0]);  // kept in memory only
    prompter.answers = {Answer::Yes};
    EXPECT_TRUE(ChangePassword(*sdm, QStringLiteral("AYSE"), secrets[0], secrets[1], secrets[1]).changed);
    SetConfigPassword(*sdm, QStringLiteral("Şirket Seç"), secrets[2]);
    // Written as clear text on purpose, so that AskSystemPassword below has to replace it with its
    // hash.
    sdm->WriteConfig(QStringLiteral("Sistem"), QStringLiteral("Sistem Şifresi"), secrets[3]);
    prompter.texts = {secrets[3], secrets[2]};
    EXPECT_TRUE(AskSystemPassword(*sdm));
    EXPECT_TRUE(AskFeaturePassword(*sdm, QStringLiteral("Şirket Seç")));
    sdm->ReportError(QStringLiteral("bir hata"));  // the error log exists too

    QStringList found;
    auto scan = [&](const QString& where, const QString& text) {
        for (const QString& s : secrets)
            if (text.contains(s))
                found << where + u':' + s;
    };
    // Every column of every row of these tables is searched for each secret.
    for (const char* table : {"USER", "CONFIG", "LOG", "ERISIM", "LANG"}) {
        const ResultSet r = db().query(QStringLiteral("SELECT * FROM [%1]").arg(QString::fromLatin1(table)));
        for (int row = 0; row < r.rowCount(); ++row)
            for (int c = 0; c < r.columnCount(); ++c)
                scan(QString::fromLatin1(table), r.value(row, c).toString());
    }
    int files = 0;
    // Every file under the install directory is read, including the trace file and the error log.
    for (QDirIterator it(home->path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        scan(f.fileName(), QString::fromUtf8(f.readAll()));
        ++files;
    }
    // At least one file has to exist, or the file scan would prove nothing.
    EXPECT_GT(files, 0);
    for (const auto& panel : prompter.statuses)
        scan(QStringLiteral("status"), panel.join(u'\n'));
    // The texts shown to the user are searched as well.
    scan(QStringLiteral("messages"), (prompter.infos + prompter.errors + prompter.questions).join(u'\n'));
    EXPECT_EQ(found, QStringList());
    // The trace must have run; with an empty panel the status scan would prove nothing.
    EXPECT_FALSE(prompter.statuses.value(0).isEmpty());  // the statement trace did run
}

MORVENA_ON_BOTH_ENGINES(PasswordTest);
