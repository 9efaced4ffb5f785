// Login of the session user, passwords of users and of the configuration,
// the access trace and the form-name recording.
#include "core/login.h"

#include "core/codepage.h"
#include "core/messages.h"
#include "core/passwords.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QTime>
#include <optional>

namespace morvena {

namespace {

// Shown whenever a system or feature password check fails, a cancelled prompt included.
const QString kNoRight = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");
const QString kSystem = QStringLiteral("Sistem");

// Groups share the table but are not accounts: nobody logs in as one.
const QString kUserByCode = QStringLiteral(
    "SELECT KODU, ADI, GOREVI, DIL, GRUBU, YETKISI, PERSONEL, SIFRESI, SIFREHASH FROM [USER] "
    "WHERE KODU = ? AND (YGRUBU IS NULL OR YGRUBU = 0)");

// One USER row as findUser reads it. level is the row's own YETKISI, and group is GRUBU, the row's
// group code.
struct UserRow {
    QString code, name, title, language, group;
    int level = 0;
    QVariant personel;
    QString legacyClear;  // SIFRESI of older versions
    QString hash;         // SIFREHASH
};

// Only the first result row is read, and columns are taken by name. Group rows (YGRUBU non-zero)
// are excluded by the query, so a group code gives nothing.
std::optional<UserRow> findUser(TFSDM& sdm, const QString& code)
{
    const ResultSet r = sdm.DB().query(kUserByCode, {code});
    if (r.isEmpty())
        return std::nullopt;
    UserRow u;
    u.code = r.value(0, QStringLiteral("KODU")).toString();
    u.name = r.value(0, QStringLiteral("ADI")).toString();
    u.title = r.value(0, QStringLiteral("GOREVI")).toString();
    u.language = r.value(0, QStringLiteral("DIL")).toString();
    u.group = r.value(0, QStringLiteral("GRUBU")).toString();
    u.level = r.value(0, QStringLiteral("YETKISI")).toInt();
    u.personel = r.value(0, QStringLiteral("PERSONEL"));
    u.legacyClear = r.value(0, QStringLiteral("SIFRESI")).toString();
    u.hash = r.value(0, QStringLiteral("SIFREHASH")).toString();
    return u;
}

// The hash wins; a clear value of an older version counts only while the
// user has no hash, and is replaced by its hash at the first match.
bool checkUserPassword(TFSDM& sdm, const UserRow& u, const QString& typed)
{
    // A matching password with a clear value still present rewrites the row. The existing hash is
    // kept, or one is made from the typed text, and SIFRESI is set to NULL.
    const bool ok = verifyPassword(u.hash.isEmpty() ? u.legacyClear : u.hash, typed);
    if (ok && !u.legacyClear.isEmpty())
        sdm.DB().exec(QStringLiteral("UPDATE [USER] SET SIFREHASH = ?, SIFRESI = NULL WHERE KODU = ?"),
                      {u.hash.isEmpty() ? QVariant(hashPassword(typed)) : QVariant(u.hash), u.code});
    return ok;
}

// A group member takes the group's rights; a user outside any group uses its own code.
QString rightsCodeOf(const UserRow& u) { return u.group.isEmpty() ? u.code : u.group; }

// System and feature passwords are shared by every workstation: read past
// the cache. Nothing when the row cannot be read (the error is shown), so an
// unreadable password is never taken for "no password".
std::optional<QString> readConfigPassword(TFSDM& sdm, const QString& key)
{
    CacheOff fresh(sdm.session());
    QString error;
    std::optional<QString> stored = sdm.TryReadConfig(kSystem, key, QString(), &error);
    if (!stored)
        sdm.prompter().showPlain(error);
    return stored;
}

bool askConfigPassword(TFSDM& sdm, const QString& key, const QString& caption)
{
    QString typed;
    const bool confirmed = sdm.prompter().askPassword(caption, QString(), typed);
    // The stored value is read only after the prompt is confirmed, so a cancel fails without
    // touching the database.
    const std::optional<QString> stored = confirmed ? readConfigPassword(sdm, key) : std::nullopt;
    const bool ok = stored && verifyPassword(*stored, typed);
    // A matching stored value that is not yet a hash is replaced by the hash of the typed text. An
    // empty stored value stays empty.
    if (ok && !stored->isEmpty() && !isPasswordHash(*stored))
        sdm.WriteConfig(kSystem, key, hashPassword(typed));
    if (!ok)
        sdm.ShowInfo(kNoRight);
    return ok;
}

}  // namespace

Login::Login(TFSDM& sdm) : sdm_(sdm) {}

// Clears every user field of the session and marks it logged out. Language and host name are left
// as they are.
void Login::clearUser()
{
    Session& s = sdm_.session();
    s.CurrentUserLevel = 0;
    s.CurrentUserCode.clear();
    s.CurrentRightsCode.clear();
    s.CurrentUserName.clear();
    s.CurrentUserTitle.clear();
    s.CurrentUserPassword.clear();
    s.LoggedIn = false;
}

// The status line and the "P" trace entry are written while the previous user is still set; only
// then is the session cleared. Returns the previous user code.
QString Login::onShow()
{
    const QString previous = sdm_.session().CurrentUserCode;
    sdm_.SessionStatusLine();
    AccessTrailWrite(sdm_, QStringLiteral("P"));
    clearUser();
    return previous;
}

// Creates group GENEL (YGRUBU 1, level 7) and user S inside it, only while USER has no rows. Both
// inserts go in one transaction.
void Login::bootstrapFirstUser()
{
    Database& db = sdm_.DB();
    if (!db.query(QStringLiteral("SELECT KODU FROM [USER] LIMIT 1")).isEmpty())
        return;
    try {
        Transaction tx(db);
        db.exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, YGRUBU, SUBEID, ONBURO, QAL, PERSONEL, MUHASEBE, "
                               "QALGIRISIZNI, RAPORLAR) VALUES (?, ?, 7, 1, 1, 1, 1, 1, 1, 1, 1)"),
                {QStringLiteral("GENEL"), QStringLiteral("GENEL")});
        db.exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, GRUBU, YETKISI, SUBEID, ONBURO, QAL, PERSONEL, MUHASEBE, "
                               "QALGIRISIZNI, RAPORLAR) VALUES (?, ?, ?, 7, 1, 1, 1, 1, 1, 1, 1)"),
                {QStringLiteral("S"), QStringLiteral("Supervisor"), QStringLiteral("GENEL")});
        tx.commit();
    } catch (const SqlError&) {
        // Another workstation made the first user at the same moment.
        if (db.query(QStringLiteral("SELECT KODU FROM [USER] LIMIT 1")).isEmpty())
            throw;
        return;
    }
    sdm_.ShowInfo(QStringLiteral("İlk Kullanıcı Kodu S Olarak Eklenmiştir !"));
}

LoginResult Login::submit(const QString& code, const QString& password)
{
    Session& s = sdm_.session();
    // Level reset first, so any refusal below leaves it at 0.
    s.CurrentUserLevel = 0;
    LoginResult result;
    // Records the field to focus and the message, shows the message, and returns the result with
    // ok still false.
    auto refuse = [&](LoginField focus, const QString& message) {
        result.focus = focus;
        result.message = message;
        sdm_.ShowInfo(message);
        return result;
    };
    if (code.isEmpty())
        return refuse(LoginField::Code, QStringLiteral("Kullanıcı Kodunu Giriniz"));

    try {
        // Runs before the lookup, so on an empty table the first user exists by the time it is
        // searched for.
        bootstrapFirstUser();
        const std::optional<UserRow> user = findUser(sdm_, code);
        if (!user)
            return refuse(LoginField::Code, QStringLiteral("Kullanıcı Kodunuz Bulunamadı."));
        if (!checkUserPassword(sdm_, *user, password)) {
            result.selectPassword = true;
            return refuse(LoginField::Password, QStringLiteral("Şifreniz Hatalı"));
        }
        // The PERSONEL grant is checked only after the password matched.
        if (!isGranted(user->personel))
            return refuse(LoginField::Code, QStringLiteral("Giriş Yetkiniz Yok..."));

        s.CurrentLanguage = QStringLiteral("TURKISH");
        s.CurrentUserCode = user->code;
        TMorvenaDB& db = sdm_.DB();
        // An empty log user switches the change log off.
        if (sdm_.ReadConfig(QStringLiteral("Log"), QStringLiteral("Database LogTut Aktif"), QStringLiteral("1")) == u"1")
            db.eUserCode = code + QStringLiteral(" (") + s.HostName + u')';
        else
            db.eUserCode.clear();
        if (!user->language.isEmpty())
            s.CurrentLanguage = user->language;
        s.CurrentRightsCode = rightsCodeOf(*user);
        s.CurrentUserPassword = password;
        // Level comes from the rights code's row, so a group member gets the group's YETKISI
        // rather than its own.
        s.CurrentUserLevel =
            db.scalar(QStringLiteral("SELECT YETKISI FROM [USER] WHERE KODU = ?"), {s.CurrentRightsCode}).toInt();

        // The branch is cleared before the company list reopens. A UserError from that hook is
        // swallowed, so login goes on.
        db.eSUBEID.clear();
        if (reopenCompanies) {
            try {
                reopenCompanies(sdm_);
            } catch (const UserError&) {
                // The company list refreshes at its next open.
            }
        }
        s.CurrentUserTitle = user->title;
        s.CurrentUserName = user->name;
        s.LoggedIn = true;

        auto switchedOn = [this](const QString& section, const QString& key) {
            return sdm_.ReadConfig(section, key, QStringLiteral("0")) == u"1";
        };
        // With per-user language switched on, DIL is read again by the typed code. An empty value
        // falls back to TURKISH, and any other value turns TranslateActive on.
        if (switchedOn(QStringLiteral("DIL"), QStringLiteral("Program Dili Kullanıcıya Göre Değişsin"))) {
            s.CurrentLanguage = sdm_.SqlLookup(QStringLiteral("SELECT DIL FROM [USER] WHERE KODU = ?"), {code});
            if (s.CurrentLanguage.isEmpty())
                s.CurrentLanguage = QStringLiteral("TURKISH");
            s.TranslateActive = s.CurrentLanguage != u"TURKISH";
            if (translateMenus)
                translateMenus(sdm_);
        }

        if (switchedOn(QStringLiteral("Mesaj"), QStringLiteral("Login Yaptığında Mesajları Kontrol Et"))) {
            const int unread = UnreadMessageCount(sdm_, s.CurrentUserCode);
            const QString question =
                sdm_.TranslateText(QStringLiteral("Adet Okunmamış Mesajınız Var; Görmek İster misiniz ?"));
            // The question is asked only when there are unread messages. The messages form opens
            // on ALAN equal to the quoted user code.
            if (unread > 0 && sdm_.prompter().askYesNo(QString::number(unread) + u' ' + question) && openMessages)
                openMessages(sdm_, QStringLiteral("ALAN = ") + QuoteSql(s.CurrentUserCode));
        }

        // Written after every session field is set, so the trace's USERID lookup finds the new
        // user.
        AccessTrailWrite(sdm_, QStringLiteral("A"));
        sdm_.SessionStatusLine();
    } catch (const UserError& e) {
        clearUser();
        sdm_.DB().eUserCode.clear();
        if (!dynamic_cast<const SilentAbort*>(&e))
            sdm_.ShowError(e.message());
        result.message = e.message();
        return result;
    }
    // ok is set only once every step has passed.
    result.ok = true;
    return result;
}

// Checks the session's user code and its stored typed password against the database now open. A
// missing user, no grant or a wrong password returns false with no message.
bool Login::recheckAfterDatabaseSwitch()
{
    Session& s = sdm_.session();
    try {
        const std::optional<UserRow> user = findUser(sdm_, s.CurrentUserCode);
        if (!user || !isGranted(user->personel))
            return false;
        // A user without a password there is let in whatever was typed here.
        const bool noPassword = user->hash.isEmpty() && user->legacyClear.isEmpty();
        if (!noPassword && !checkUserPassword(sdm_, *user, s.CurrentUserPassword))
            return false;
        s.CurrentRightsCode = rightsCodeOf(*user);
        s.CurrentUserName = user->name;
        // The row's own level, not its group's, as the database switch always did.
        s.CurrentUserLevel = user->level;
        return true;
    } catch (const UserError& e) {
        if (!dynamic_cast<const SilentAbort*>(&e))
            sdm_.ShowError(e.message());
        return false;
    }
}

// Logs a user in without a password, leaving language and the change-log user untouched. Failures
// are thrown as UserError rather than shown.
void UseBatchUser(TFSDM& sdm, const QString& code)
{
    const std::optional<UserRow> user = findUser(sdm, code);
    if (!user)
        throw UserError(QStringLiteral("Kullanıcı Kodunuz Bulunamadı."));
    if (!isGranted(user->personel))
        throw UserError(QStringLiteral("Giriş Yetkiniz Yok..."));
    Session& s = sdm.session();
    s.CurrentUserCode = user->code;
    s.CurrentRightsCode = rightsCodeOf(*user);
    s.CurrentUserName = user->name;
    s.CurrentUserTitle = user->title;
    s.CurrentUserLevel =
        sdm.DB().scalar(QStringLiteral("SELECT YETKISI FROM [USER] WHERE KODU = ?"), {s.CurrentRightsCode}).toInt();
    s.LoggedIn = true;
}

void AccessTrailWrite(TFSDM& sdm, const QString& status)
{
    // The hook runs first, even when tracing is off. Its UserError goes to status panel 0 instead
    // of a box.
    if (sdm.hooks().accessTraceStep) {
        try {
            sdm.hooks().accessTraceStep(sdm);
        } catch (const UserError& e) {
            sdm.ShowStatus(e.message(), 0);
        }
    }
    // Tracing stays on unless the setting reads something other than "1".
    if (sdm.ReadConfig(kSystem, QStringLiteral("Erisimleri izle"), QStringLiteral("1")) != u"1")
        return;
    // An unknown user or branch is written as 0.
    const int user = sdm.SqlLookup(QStringLiteral("SELECT USERID FROM [USER] WHERE KODU = ?"), {sdm.session().CurrentUserCode})
                         .toInt();
    // The order matches both statements: TARIH, SAAT, SUBEID, STATU, USERID. The update runs first
    // and the insert only when no row changed, so each USERID keeps one ERISIM row.
    const QVariantList values = {QDate::currentDate(), QTime::currentTime(), sdm.DB().eSUBEID.toInt(), status, user};
    try {
        Database& db = sdm.DB();
        if (db.exec(QStringLiteral("UPDATE ERISIM SET TARIH = ?, SAAT = ?, SUBEID = ?, STATU = ? WHERE USERID = ?"), values) == 0)
            db.exec(QStringLiteral("INSERT INTO ERISIM (TARIH, SAAT, SUBEID, STATU, USERID) VALUES (?, ?, ?, ?, ?)"), values);
    } catch (const UserError& e) {
        sdm.ShowStatus(e.message(), 0);
    }
}

void RecordFormName(TFSDM& sdm, const QString& caption)
{
    // Does nothing outside record mode or for a blank caption.
    if (!sdm.session().FormNameRecordMode || caption.trimmed().isEmpty())
        return;
    const QString path = sdm.installDir().path(QStringLiteral("Users.Cfg"));
    QStringList lines;
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) {
        // Lines are read with one CR stripped and empty lines dropped. The caption is compared
        // exactly, case included, and a new one is appended at the end.
        for (QString line : decodeUtf8OrCp1254(in.readAll()).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (!line.isEmpty())
                lines << line;
        }
        in.close();
    }
    if (lines.contains(caption))
        return;
    lines << caption;
    // Written whole, so a file of an older version ends up in one encoding.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    // In Text mode each "\n" is written as CRLF on Windows. A trailing newline closes the file.
    out.write(lines.join(u'\n').toUtf8() + '\n');
    out.commit();
}

void SetUserPassword(TFSDM& sdm, const QString& userCode, const QString& clear)
{
    const QString hash = hashPassword(clear);
    // An empty hash is stored as NULL; the clear SIFRESI is always cleared.
    sdm.DB().exec(QStringLiteral("UPDATE [USER] SET SIFREHASH = ?, SIFRESI = NULL WHERE KODU = ?"),
                  {hash.isEmpty() ? QVariant() : QVariant(hash), userCode});
}

PasswordChangeResult ChangePassword(TFSDM& sdm, const QString& userCode, const QString& oldPassword,
                                    const QString& newPassword, const QString& confirmation)
{
    PasswordChangeResult result;
    // Checks run in order: user given, confirmation equal, user found, old password. Each failure
    // sets the field to focus.
    if (userCode.isEmpty()) {
        result.focus = PasswordChangeField::User;
        return result;
    }
    if (newPassword != confirmation) {
        sdm.prompter().showInfo(
            sdm.TranslateText(QStringLiteral("Kontrol Amacıyla Girdiğiniz Yeni Şifre Yanlış; Lütfen Düzeltiniz.")));
        result.focus = PasswordChangeField::Confirm;
        return result;
    }
    const ResultSet r =
        sdm.DB().query(QStringLiteral("SELECT SIFRESI, SIFREHASH FROM [USER] WHERE KODU = ?"), {userCode});
    if (r.isEmpty()) {
        sdm.ShowInfo(QStringLiteral("Kullanıcı Kodu Geçersiz."));
        result.focus = PasswordChangeField::User;
        return result;
    }
    const QString hash = r.value(0, 1).toString();
    // The old password is checked against the hash, or against the clear SIFRESI when there is
    // none. SetUserPassword then replaces both.
    if (!verifyPassword(hash.isEmpty() ? r.value(0, 0).toString() : hash, oldPassword)) {
        sdm.ShowInfo(QStringLiteral("Eski Şifreniz Hatalı"));
        result.focus = PasswordChangeField::Old;
        return result;
    }
    // A "no" returns with changed false and the default focus.
    if (!sdm.AskYesNo(QStringLiteral("Şifreniz Yeni Şifre İle Değiştirilecektir; Onaylıyor musunuz ?")))
        return result;
    SetUserPassword(sdm, userCode, newPassword);
    result.changed = true;
    sdm.ShowInfo(QStringLiteral("Şifreniz Başarı ile Değiştirildi"));
    return result;
}

bool AskSystemPassword(TFSDM& sdm)
{
    return askConfigPassword(sdm, QStringLiteral("Sistem Şifresi"), QStringLiteral("Please Enter System Password"));
}

bool AskFeaturePassword(TFSDM& sdm, const QString& feature)
{
    // Only a row known to be empty skips the prompt; an unreadable one asks.
    const std::optional<QString> stored = sdm.TryReadConfig(kSystem, feature, QString());
    // A feature's password is kept in section Sistem under the feature's own name.
    if (stored && stored->isEmpty())
        return true;
    return askConfigPassword(sdm, feature, feature + QStringLiteral(" Giriniz"));
}

void SetConfigPassword(TFSDM& sdm, const QString& key, const QString& clear)
{
    // Only the hash is stored, never the clear text.
    sdm.WriteConfig(kSystem, key, hashPassword(clear));
}

void installLoginHooks(TFSDM& sdm)
{
    // Lets code that holds only the TFSDM ask for the system password through its hooks.
    sdm.hooks().askSystemPassword = [](TFSDM& m) { return AskSystemPassword(m); };
}

}  // namespace morvena
