#pragma once

#include <QString>
#include <functional>

namespace morvena {

class TFSDM;

// The field of a form that gets the focus after a refused attempt.
enum class LoginField { None, Code, Password };

struct LoginResult {
    bool ok = false;
    LoginField focus = LoginField::None;
    bool selectPassword = false;  // a wrong password is selected for retyping
    QString message;              // already shown through the prompter; empty when none
};

// The login of the session user, without widgets: the login form calls it,
// tests drive it directly.
class Login {
public:
    explicit Login(TFSDM& sdm);

    // Plugged in by the layers above; empty ones are skipped.
    // Reopens the payroll module's company dataset so the new user's
    // company restriction applies.
    std::function<void(TFSDM&)> reopenCompanies;
    // Translates the main window's menu captions to the session language.
    std::function<void(TFSDM&)> translateMenus;
    // Opens the message list restricted by the condition.
    std::function<void(TFSDM&, const QString& condition)> openMessages;

    // The form is shown: status line, access trace "P", the user values of
    // the session cleared. Returns the previous user code for the code field.
    QString onShow();

    // "&Ok" with the typed code and password (focus handling is the form's).
    // On a refusal no value of the new user is left in the session.
    LoginResult submit(const QString& code, const QString& password);

    // After the database was switched: the session user must exist in the
    // new database with the same password. False: show the login form.
    bool recheckAfterDatabaseSwitch();

private:
    void bootstrapFirstUser();
    void clearUser();

    TFSDM& sdm_;
};

// Batch tools act as a named user without a password (the operator owns
// the database): that user's rights, level and switches apply.
void UseBatchUser(TFSDM& sdm, const QString& code);

// Writes the access trace row of the session user ("P" login form shown,
// "A" logged in).
void AccessTrailWrite(TFSDM& sdm, const QString& status);

// Appends a form caption to "Users.Cfg" while FormNameRecordMode is on.
void RecordFormName(TFSDM& sdm, const QString& caption);

// Stores a user's password as a hash only (empty: no password).
void SetUserPassword(TFSDM& sdm, const QString& userCode, const QString& clear);

enum class PasswordChangeField { None, User, Old, New, Confirm };

struct PasswordChangeResult {
    bool changed = false;
    PasswordChangeField focus = PasswordChangeField::None;
};

// The change-password form's save: checks, question, new hash stored.
PasswordChangeResult ChangePassword(TFSDM& sdm, const QString& userCode, const QString& oldPassword,
                                    const QString& newPassword, const QString& confirmation);

// The system password ("Sistem" / "Sistem Şifresi"); always asks.
bool AskSystemPassword(TFSDM& sdm);
// A feature password ("Sistem" / feature); asks only when one is set.
bool AskFeaturePassword(TFSDM& sdm, const QString& feature);
// Stores a system or feature password ("Sistem" / key) as a hash; empty
// stays empty (no password).
void SetConfigPassword(TFSDM& sdm, const QString& key, const QString& clear);

// Plugs the system password prompt into the shared data module.
void installLoginHooks(TFSDM& sdm);

}  // namespace morvena
