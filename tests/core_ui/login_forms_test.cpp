// The login, change-password and password-prompt forms driven by keys and
// clicks, offscreen, with the scripted prompter answering.
#include "core/passwords.h"
#include "core/ui/tflogin.h"
#include "core/ui/tfsifred.h"
#include "core/ui/tfsifregir.h"
#include "support/testdb.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace morvena;
using morvena::test::DbTest;

class LoginFormTest : public DbTest {
protected:
    // Looks a child up by its object name and records a test failure when none is found, still
    // returning whatever the lookup gave.
    template <typename W>
    W* child(QWidget& form, const char* name)
    {
        W* w = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The focus checks and key clicks below need an active window; the test stops here if the
    // window never becomes active.
    void showActive(QWidget& form)
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void type(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }
    void enter(QWidget* w, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, Qt::Key_Return, m); }
    // These four fields are what a refused or cancelled login must leave empty or zero.
    void expectNoUserInSession()
    {
        const Session& s = sdm->session();
        EXPECT_EQ(s.CurrentUserCode, QString());
        EXPECT_EQ(s.CurrentRightsCode, QString());
        EXPECT_EQ(s.CurrentUserLevel, 0);
        EXPECT_FALSE(s.LoggedIn);
    }
};

TEST_P(LoginFormTest, FirstStartLogsInAsSupervisorByKeyboard)
{
    // With no users in the table, the first login adds the typed code as a user, as the info
    // message below confirms.
    TFLogin form(*sdm);
    showActive(form);
    auto* code = child<QLineEdit>(form, "EdtKodu");
    auto* password = child<QLineEdit>(form, "EdtSifre");
    EXPECT_EQ(code->text(), QString());
    EXPECT_EQ(form.focusWidget(), code);

    // Letters are upper-cased as they are typed, so "s" shows as "S".
    type(code, QStringLiteral("s"));
    EXPECT_EQ(code->text(), QStringLiteral("S"));
    enter(code);  // moves on
    EXPECT_EQ(form.focusWidget(), password);
    EXPECT_TRUE(form.isVisible());
    enter(password);  // logs in

    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("İlk Kullanıcı Kodu S Olarak Eklenmiştir !")});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(sdm->session().CurrentUserCode, QStringLiteral("S"));
    EXPECT_EQ(sdm->session().CurrentUserLevel, 7);
    EXPECT_TRUE(sdm->session().LoggedIn);

    // Shown again: the code field offers the last user, and the session is cleared.
    showActive(form);
    // Showing the form again offers the last user code, empties the password and clears the
    // session user.
    EXPECT_EQ(code->text(), QStringLiteral("S"));
    EXPECT_EQ(password->text(), QString());
    expectNoUserInSession();
}

TEST_P(LoginFormTest, RefusalsKeepTheFormOpenWithTheRightFieldFocused)
{
    // Typed letters turn upper case with Turkish rules: "gizli" is "GİZLİ".
    db().exec(QStringLiteral("INSERT INTO [USER] (KODU, SIFREHASH, PERSONEL, YETKISI) VALUES ('AHMET', ?, 1, 5)"),
              {hashPassword(QStringLiteral("GİZLİ"))});
    // VELI has PERSONEL 0; the third step below checks that this user is refused.
    db().exec(QStringLiteral("INSERT INTO [USER] (KODU, PERSONEL, YETKISI) VALUES ('VELI', 0, 5)"));
    TFLogin form(*sdm);
    showActive(form);
    auto* code = child<QLineEdit>(form, "EdtKodu");
    auto* password = child<QLineEdit>(form, "EdtSifre");

    // An unknown code is refused with a message, and the focus goes back to the code field.
    type(code, QStringLiteral("yok"));
    enter(code);
    type(password, QStringLiteral("x"));
    enter(password);
    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("Kullanıcı Kodunuz Bulunamadı.")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), code);
    expectNoUserInSession();

    prompter.clear();
    code->clear();
    type(code, QStringLiteral("ahmet"));
    EXPECT_EQ(code->text(), QStringLiteral("AHMET"));
    enter(code);
    password->clear();
    // "yanlis" becomes "YANLİS" under Turkish rules, and the field shows only stars.
    type(password, QStringLiteral("yanlis"));
    EXPECT_EQ(password->text(), QStringLiteral("YANLİS"));
    EXPECT_EQ(password->displayText(), QStringLiteral("******"));
    enter(password);
    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("Şifreniz Hatalı")});
    EXPECT_TRUE(form.isVisible());
    // A wrong password keeps the focus in the password field with its text selected.
    EXPECT_EQ(form.focusWidget(), password);
    EXPECT_EQ(password->selectedText(), QStringLiteral("YANLİS"));  // typing replaces it
    expectNoUserInSession();

    // Without the login switch the right password is not enough.
    prompter.clear();
    // setText, unlike typing, does not move the focus, so it stays in the password field where the
    // last Enter left it.
    code->setText(QStringLiteral("VELI"));
    password->clear();
    child<QPushButton>(form, "BtnOk")->click();  // focus is in the password field, not the code
    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("Giriş Yetkiniz Yok...")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), code);
    expectNoUserInSession();

    prompter.clear();
    // AHMET's hash was made from "GİZLİ", so typing "gizli" matches once it is upper-cased; no
    // message appears and the dialog is accepted.
    code->setText(QStringLiteral("AHMET"));
    password->setFocus();
    type(password, QStringLiteral("gizli"));
    enter(password);
    EXPECT_EQ(prompter.infos, QStringList());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(sdm->session().CurrentUserCode, QStringLiteral("AHMET"));
}

TEST_P(LoginFormTest, OnlyALoginOrAConfirmedCancelClosesTheForm)
{
    TFLogin form(*sdm);
    showActive(form);
    auto* code = child<QLineEdit>(form, "EdtKodu");
    auto* password = child<QLineEdit>(form, "EdtSifre");

    // "&Ok" while the code field has the focus only moves on.
    type(code, QStringLiteral("ali"));
    // With the focus in the code field, BtnOk only moves on to the password field and shows no
    // box.
    child<QPushButton>(form, "BtnOk")->click();
    EXPECT_EQ(form.focusWidget(), password);
    EXPECT_EQ(prompter.boxCount(), 0);

    // Escape, Alt+F4 and other keys are swallowed; closing is refused.
    QTest::keyClick(&form, Qt::Key_Escape);
    QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(password, Qt::Key_Escape);
    form.close();
    EXPECT_TRUE(form.isVisible());

    // "&Cancel" asks; no keeps the form, yes ends it without a login.
    sdm->session().CurrentUserLevel = 4;
    // The answers are taken in order: the first Cancel gets No and the second gets Yes, and both
    // ask the same question.
    prompter.answers = {Answer::No, Answer::Yes};
    auto* cancel = child<QPushButton>(form, "BtnCancel");
    cancel->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(sdm->session().CurrentUserLevel, 0);
    cancel->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(prompter.questions, QStringList(2, QStringLiteral("Program Kapanacaktır ; Emin misiniz ?")));
    expectNoUserInSession();
}

TEST_P(LoginFormTest, ChangePasswordFormStoresOnlyTheHashOfTheUpperCaseText)
{
    // The row keeps an old plain-text password in SIFRESI; "eski" typed into the form becomes
    // "ESKİ" and matches it.
    db().exec(QStringLiteral("INSERT INTO [USER] (KODU, SIFRESI, PERSONEL) VALUES ('ALI', 'ESKİ', 1)"));
    sdm->session().CurrentUserCode = QStringLiteral("ALI");
    TFSifreD form(*sdm);
    showActive(form);
    auto* user = child<QLineEdit>(form, "EdtKullanici");
    auto* old = child<QLineEdit>(form, "EdtEskiSifre");
    auto* fresh = child<QLineEdit>(form, "EdtYeniSifre");
    auto* confirm = child<QLineEdit>(form, "EdtKontrol");
    EXPECT_EQ(user->text(), QStringLiteral("ALI"));
    // The user field is filled from the session user, and the focus starts on the old password.
    EXPECT_EQ(form.focusWidget(), old);

    type(old, QStringLiteral("eski"));
    enter(old);
    EXPECT_EQ(form.focusWidget(), fresh);
    type(fresh, QStringLiteral("yeni1"));
    enter(fresh);
    EXPECT_EQ(form.focusWidget(), confirm);
    // Shift+Enter moves the focus back one field, from the confirmation to the new password.
    enter(confirm, Qt::ShiftModifier);
    EXPECT_EQ(form.focusWidget(), fresh);
    // keyClicks sends its keys to the given widget, so "yeni2" goes into the confirmation even
    // though the focus is on the new password.
    type(confirm, QStringLiteral("yeni2"));
    for (QLineEdit* e : {old, fresh, confirm})
        EXPECT_EQ(e->displayText(), QString(e->text().size(), u'*'));

    // A wrong confirmation keeps the form open on the confirmation field.
    auto* save = child<QPushButton>(form, "BtnKaydet");
    save->click();
    EXPECT_EQ(prompter.infos,
              QStringList{QStringLiteral("Kontrol Amacıyla Girdiğiniz Yeni Şifre Yanlış; Lütfen Düzeltiniz.")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), confirm);

    prompter.clear();
    confirm->clear();
    type(confirm, QStringLiteral("yeni1"));
    // A question is asked before saving; the scripted Yes lets the save go ahead.
    prompter.answers = {Answer::Yes};
    save->click();
    EXPECT_EQ(prompter.infos, QStringList{QStringLiteral("Şifreniz Başarı ile Değiştirildi")});
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const ResultSet r = db().query(QStringLiteral("SELECT SIFRESI, SIFREHASH FROM [USER] WHERE KODU = 'ALI'"));
    // After the save the plain password column is NULL, and SIFREHASH holds a hash that verifies
    // against the upper-cased "YENİ1".
    EXPECT_TRUE(r.value(0, 0).isNull());
    EXPECT_TRUE(isPasswordHash(r.value(0, 1).toString()));
    EXPECT_TRUE(verifyPassword(r.value(0, 1).toString(), QStringLiteral("YENİ1")));
}

TEST_P(LoginFormTest, PasswordPromptReturnsWhatWasTypedWhenSaved)
{
    // ask runs a modal loop and returns only when the form closes, so the answer is queued on a
    // zero timer; the timer fires inside that loop and works on the active modal widget.
    auto answer = [](const char* button, const QString& text) {
        QTimer::singleShot(0, [=] {
            QWidget* form = QApplication::activeModalWidget();
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->objectName(), QStringLiteral("TFSifreGir"));
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Please Enter System Password"));
            auto* edit = form->findChild<QLineEdit*>(QStringLiteral("EdtSifre"));
            QTest::keyClicks(edit, text);
            EXPECT_EQ(edit->displayText(), QString(text.size(), u'*'));
            form->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
    };
    QString value;
    answer("BtnKaydet", QStringLiteral("Sir1"));
    EXPECT_TRUE(TFSifreGir::ask(nullptr, QStringLiteral("Please Enter System Password"), QString(), value));
    EXPECT_EQ(value, QStringLiteral("Sir1"));  // not upper-cased
    value.clear();
    // BtnVazgec ends the prompt with false and leaves value as it was, here empty.
    answer("BtnVazgec", QStringLiteral("x"));
    EXPECT_FALSE(TFSifreGir::ask(nullptr, QStringLiteral("Please Enter System Password"), QString(), value));
    EXPECT_EQ(value, QString());
}

MORVENA_ON_BOTH_ENGINES(LoginFormTest);
