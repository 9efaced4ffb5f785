// The administration screens on the list forms: configuration, messages,
// users and rights, and how the main window opens forms.
#include "app/admin/firmaz.h"
#include "app/admin/tfconfig.h"
#include "app/admin/tfmesaj.h"
#include "app/admin/userforms.h"
#include "app/ui/shellcommands.h"
#include "app/ui/tfmain.h"
#include "core/login.h"
#include "core/passwords.h"
#include "core/sqlerror.h"
#include "core/ui/tflogin.h"
#include "forms/tddset.h"
#include "forms/ui/tfstddao.h"
#include "support/modal.h"
#include "support/testdb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace morvena;
using morvena::test::DbTest;

// Fixture users: GENEL is a group row (YGRUBU 1), and S and AYSE are users; S is current, so the
// forms act as S unless a test switches to AYSE at level 3.
class AdminTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO [USER] (KODU, ADI, YETKISI, YGRUBU, PERSONEL) VALUES ('GENEL', 'Genel', 7, 1, 1), "
                                 "('S', 'Supervisor', 7, 0, 1), ('AYSE', 'Ayşe', 3, 0, 1)"));
        sdm->session().CurrentUserCode = QStringLiteral("S");
    }
    // Looks in the form's named actions first, then among its child actions; a missing or disabled
    // action fails the test. ASSERT_* returns only from this helper, so the calling test carries
    // on.
    static void trigger(StdListForm& form, const char* name)
    {
        QAction* a = form.action(QString::fromLatin1(name));
        if (!a)
            a = form.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // A missing child is reported as a non-fatal failure and null is returned.
    template <typename W>
    static W* child(QWidget& form, const char* name)
    {
        W* w = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Letters as the keyboard sends them, so the editors write their fields.
    static void type(QWidget* w, const QString& text)
    {
        // Focus comes first, so the editor handles the keys as typing.
        w->setFocus();
        for (const QChar c : text) {
            // The key code is the upper-case letter, as a keyboard reports it, while the event
            // text carries the character itself, so lower case arrives as given.
            QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
    // where is a table name with an optional condition, e.g. "CONFIG WHERE …" gives "SELECT
    // COUNT(*) FROM CONFIG WHERE …".
    int count(const QString& where, const QVariantList& params = {})
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + where, params).toInt();
    }
};

// Sets an empty password key and caches a second key, then enters the password through the form
// and checks how it is stored.
TEST_P(AdminTest, ConfigurationMasksAndHashesPasswords)
{
    sdm->WriteConfig(QStringLiteral("Sistem"), QStringLiteral("Bordro Kilitleme Sifresi"), QString());
    sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("Yuvarlama"), QStringLiteral("1000"));
    // The read caches 1000, so the later direct update of the table can only be seen once closing
    // the form has emptied the cache.
    sdm->ReadConfig(QStringLiteral("Bordro"), QStringLiteral("Yuvarlama"), QString());  // cached
    auto form = std::make_unique<TFConfig>(*sdm);
    form->show();
    TDDSet& ds = form->listDataset();
    ds.fetchAll();
    // The row is found by key name; if several match, the last one wins, and -1 means none.
    int row = -1;
    for (int r = 0; r < ds.rowCount(); ++r)
        if (ds.rowValue(r, ds.fieldIndex(QStringLiteral("KEYNAME"))).toString() == u"Bordro Kilitleme Sifresi")
            row = r;
    ASSERT_GE(row, 0);
    ds.moveTo(row);
    // actYenile puts the selected row in the record editor, where the value field is masked
    // because the key is a password.
    trigger(*form, "actYenile");
    QLineEdit* value = child<QLineEdit>(*form, "DBVALUESTR");
    EXPECT_EQ(value->echoMode(), QLineEdit::Password);
    value->selectAll();
    type(value, QStringLiteral("KILIT"));
    trigger(*form, "actKaydet");
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'\n').toStdString();
    const QString stored = db().scalar(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE KEYNAME = 'Bordro Kilitleme Sifresi'")).toString();
    // The table holds a hash that verifies against the typed text, not the text itself.
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_TRUE(verifyPassword(stored, QStringLiteral("KILIT")));
    // The table is changed behind the form, so the cached 1000 is stale until the form closes.
    db().exec(QStringLiteral("UPDATE CONFIG SET VALUESTR = '5' WHERE KEYNAME = 'Yuvarlama'"));
    form->close();
    // Closing empties the cache: the next read sees the table.
    EXPECT_EQ(sdm->ReadConfig(QStringLiteral("Bordro"), QStringLiteral("Yuvarlama"), QString()), QStringLiteral("5"));
}

// AYSE at level 3 opens the attendance parameters from the menu; the list shows only its own
// section's rows, and a save is refused when a row's section falls outside the list.
TEST_P(AdminTest, AttendanceParametersSaveOnlyRowsOfTheirSections)
{
    sdm->session().CurrentUserCode = QStringLiteral("AYSE");
    sdm->session().CurrentUserLevel = 3;
    sdm->WriteConfig(QStringLiteral("PDKS"), QStringLiteral("PDKS SicilNo Kullan"), QStringLiteral("1"));
    sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("Yuvarlama"), QStringLiteral("1000"));
    TFMain main(*sdm);
    registerShellCommands(main);
    main.updateCommands();
    // Both refusals below must give this same text.
    const QString refused = QStringLiteral("Kayıt yapılamadı : Bu kayıt listenin koşuluna uymuyor; bu listeden yalnızca listede "
                                           "gösterilen türden kayıtlar yazılabilir.");
    bool opened = false;
    // The callback gets the form the menu command opens; opened proves that it ran.
    test::onModal<TFConfig>([&](TFConfig* form) {
        opened = true;
        // Only the PDKS row written above is listed; the Bordro row is filtered out.
        EXPECT_EQ(form->listDataset().rowCount(), 1);
        // A new row starts in the list's section; moved to another workstation's, it is refused and kept.
        trigger(*form, "actEkle");
        QLineEdit* section = child<QLineEdit>(*form, "DBSECTIONSTR");
        EXPECT_EQ(section->text(), QStringLiteral("PDKS"));
        section->selectAll();
        // selectAll and then typing replace the section the new row was given.
        type(section, QStringLiteral("PC02-Sistem"));
        type(child<QLineEdit>(*form, "DBKEYNAME"), QStringLiteral("Hesap Makinesi Programi"));
        type(child<QLineEdit>(*form, "DBVALUESTR"), QStringLiteral("xterm"));
        trigger(*form, "actKaydet");
        // The row is refused before it is written; the form stays on the record page with
        // everything typed kept, so the user can correct it.
        EXPECT_EQ(prompter.errors, QStringList{refused});
        EXPECT_EQ(form->currentPage(), StdListForm::RecordPage);
        EXPECT_EQ(section->text(), QStringLiteral("PC02-Sistem"));
        EXPECT_EQ(child<QLineEdit>(*form, "DBVALUESTR")->text(), QStringLiteral("xterm"));
        // Put back in a section of the list, the same row is saved.
        section->selectAll();
        // "PDKS Veritabani" is accepted even though it is not exactly "PDKS".
        type(section, QStringLiteral("PDKS Veritabani"));
        trigger(*form, "actKaydet");
        // Still one error: the second save raised none.
        EXPECT_EQ(prompter.errors.size(), 1);
        EXPECT_EQ(count(QStringLiteral("CONFIG WHERE SECTIONSTR = 'PDKS Veritabani' AND VALUESTR = 'xterm'")), 1);
        // A saved row edited out of the list's sections is refused too.
        trigger(*form, "actYenile");
        section->selectAll();
        type(section, QStringLiteral("Bordro"));
        trigger(*form, "actKaydet");
        EXPECT_EQ(prompter.errors, QStringList(2, refused));
        // No question was asked, so the list condition is checked before any password.
        EXPECT_EQ(prompter.questions, QStringList());  // refused for the condition, before any password
        prompter.answers = {Answer::Yes};  // the changes are dropped
        // cancelRecord asks whether to drop the changes, and the queued Yes drops them.
        form->cancelRecord();
        form->close();
    });
    main.menuAction(QStringLiteral("PDKS|Veritabanı Parametreleri"))->trigger();
    EXPECT_TRUE(opened);
    // Only the row put back in its section reached the table.
    EXPECT_EQ(count(QStringLiteral("CONFIG WHERE VALUESTR = 'xterm'")), 1);
}

// With a system password set, saving the calculator program key of a workstation section, new or
// changed, asks for it; other rows are saved without asking.
TEST_P(AdminTest, ProgramRowsOfAWorkstationNeedTheSystemPassword)
{
    sdm->session().CurrentUserCode = QStringLiteral("AYSE");
    sdm->session().CurrentUserLevel = 3;
    SetConfigPassword(*sdm, QStringLiteral("Sistem Şifresi"), QStringLiteral("SIFRE"));
    sdm->WriteConfig(QStringLiteral("PC02-Sistem"), QStringLiteral("Hesap Makinesi Programi"), QStringLiteral("galculator"));
    sdm->WriteConfig(QStringLiteral("Bordro"), QStringLiteral("Yuvarlama"), QStringLiteral("1000"));
    TFConfig form(*sdm);
    form.show();
    TDDSet& ds = form.listDataset();
    // Moves to the first row with that section and returns moveTo's result, or false when no row
    // matches.
    auto goTo = [&ds](const QString& section) {
        for (int r = 0; r < ds.rowCount(); ++r)
            if (ds.rowValue(r, ds.fieldIndex(QStringLiteral("SECTIONSTR"))).toString() == section)
                return ds.moveTo(r);
        return false;
    };
    auto value = [this](const QString& section) {
        return db().scalar(QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR = ?"), {section}).toString();
    };
    const QString question = QStringLiteral("Please Enter System Password|");
    QLineEdit* valueEdit = child<QLineEdit>(form, "DBVALUESTR");

    // Another workstation's calculator: a wrong or cancelled password saves nothing and keeps the typing.
    trigger(form, "actEkle");
    type(child<QLineEdit>(form, "DBSECTIONSTR"), QStringLiteral("PC03-Sistem"));
    type(child<QLineEdit>(form, "DBKEYNAME"), QStringLiteral("Hesap Makinesi Programi"));
    type(valueEdit, QStringLiteral("xterm"));
    // Three answers are queued (wrong, empty as a cancel, then correct), and each save attempt
    // uses one.
    prompter.texts = {QStringLiteral("YANLIS"), QString(), QStringLiteral("SIFRE")};
    // The wrong and the cancelled password are both refused: the page and the typed value stay,
    // and nothing is written.
    for (int attempt = 0; attempt < 2; ++attempt) {
        trigger(form, "actKaydet");
        EXPECT_EQ(form.currentPage(), StdListForm::RecordPage);
        EXPECT_EQ(valueEdit->text(), QStringLiteral("xterm"));
        EXPECT_EQ(count(QStringLiteral("CONFIG WHERE SECTIONSTR = 'PC03-Sistem'")), 0);
    }
    trigger(form, "actKaydet");
    EXPECT_EQ(value(QStringLiteral("PC03-Sistem")), QStringLiteral("xterm"));
    // One question for each save attempt, one no-rights info for each refusal, and no errors,
    // because refusals are shown as infos.
    EXPECT_EQ(prompter.questions, QStringList(3, question));
    EXPECT_EQ(prompter.infos, QStringList(2, QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !")));
    EXPECT_EQ(prompter.errors, QStringList());

    // Changing one is asked as well.
    ASSERT_TRUE(goTo(QStringLiteral("PC02-Sistem")));
    // A change to an existing workstation row is asked for the password as well.
    trigger(form, "actYenile");
    valueEdit->selectAll();
    type(valueEdit, QStringLiteral("xterm"));
    prompter.texts = {QStringLiteral("YANLIS")};
    trigger(form, "actKaydet");
    // The wrong password leaves galculator stored.
    EXPECT_EQ(value(QStringLiteral("PC02-Sistem")), QStringLiteral("galculator"));
    EXPECT_EQ(prompter.questions, QStringList(4, question));
    // The Yes drops the unsaved edit, so the next move starts from a clean record.
    prompter.answers = {Answer::Yes};  // the change is dropped
    form.cancelRecord();

    // Other rows are saved without the question.
    ASSERT_TRUE(goTo(QStringLiteral("Bordro")));
    trigger(form, "actYenile");
    valueEdit->selectAll();
    type(valueEdit, QStringLiteral("500"));
    trigger(form, "actKaydet");
    EXPECT_EQ(value(QStringLiteral("Bordro")), QStringLiteral("500"));
    // The fifth question is the one for the dropped PC02 change; the Bordro save added none.
    EXPECT_EQ(prompter.questions.size(), 5);  // only the question of the dropped change
}

// The stored program line holds two touch commands joined by ";"; started without a shell, the
// first word is the program and the rest are its arguments, so touch creates "ilk;touch" and
// "ikinci" but no "ilk".
TEST_P(AdminTest, TheCalculatorIsStartedWithoutAShell)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("ilk")), second = dir.filePath(QStringLiteral("ikinci"));
    sdm->session().ComputerName = QStringLiteral("PC01");
    sdm->WritePcConfig(QStringLiteral("Sistem"), QStringLiteral("Hesap Makinesi Programi"),
                       QStringLiteral("touch ") + first + QStringLiteral(";touch ") + second);
    TFMain main(*sdm);
    registerShellCommands(main);
    ASSERT_TRUE(main.commands().run(QStringLiteral("calculator")));
    // One program with the rest as its arguments: the ";" is part of a file name.
    for (int i = 0; i < 100 && !QFileInfo::exists(second); ++i)
        QTest::qWait(50);
    // run returns before the program ends, so the loop above waits up to 100 × 50 ms, 5 s, for the
    // second file.
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_TRUE(QFileInfo::exists(first + QStringLiteral(";touch")));
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(prompter.errors, QStringList());
}

// A message with no recipient is refused with an info; a chosen recipient gets one unread row from
// S; "everybody" writes one row for each row of the user table.
TEST_P(AdminTest, MessagesToOneAndToEverybody)
{
    TFMesaj form(*sdm);
    form.show();
    trigger(form, "actEkle");
    EXPECT_EQ(form.action(QStringLiteral("actKaydet"))->text(), QStringLiteral("&Gönder"));
    // The spaces around the text are trimmed before it is stored, as the count after the second
    // save checks.
    type(child<QPlainTextEdit>(form, "DBMESAJ"), QStringLiteral("  Toplantı 10:00  "));
    trigger(form, "actKaydet");
    EXPECT_EQ(prompter.infos.last(), QStringLiteral("Lütfen Mesajı ALacak Olanın Adını Giriniz."));
    QComboBox* to = child<QComboBox>(form, "DBALAN");
    to->setCurrentIndex(to->findData(QStringLiteral("AYSE")));
    // setCurrentIndex emits no activated signal, so it is emitted by hand to act as the user's
    // choice and fill ALAN.
    Q_EMIT to->activated(to->currentIndex());  // as a choice of the user
    trigger(form, "actKaydet");
    EXPECT_EQ(count(QStringLiteral("MESAJ WHERE ALAN = 'AYSE' AND GONDEREN = 'S' AND OKUNDU = 0 AND MESAJ = 'Toplantı 10:00'")), 1);

    trigger(form, "actEkle");
    type(child<QPlainTextEdit>(form, "DBMESAJ"), QStringLiteral("Herkese duyuru"));
    form.everybodyBox()->setChecked(true);
    trigger(form, "actKaydet");
    // Every row of the user table, the group and the sender too.
    EXPECT_EQ(count(QStringLiteral("MESAJ WHERE MESAJ = 'Herkese duyuru'")), 3);
    // After sending to everybody, the form goes back to the list page.
    EXPECT_EQ(form.currentPage(), StdListForm::ListPage);
    // The sender's own unread list now holds the copy sent to himself.
    EXPECT_EQ(form.listDataset().rowCount(), 1);
    trigger(form, "actYenile");
    // On a received message the save command becomes "&Okudum" and marks the message read instead
    // of sending it.
    EXPECT_EQ(form.action(QStringLiteral("actKaydet"))->text(), QStringLiteral("&Okudum"));
    trigger(form, "actKaydet");
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("MESAJ WHERE ALAN = 'S' AND OKUNDU = 1")), 1);
    // Read messages leave the unread list; ticking showReadBox brings them back.
    EXPECT_EQ(form.listDataset().rowCount(), 0);
    form.showReadBox()->setChecked(true);
    EXPECT_EQ(form.listDataset().rowCount(), 1);
}

// A new user's password is kept only as SIFREHASH with SIFRESI null, with the defaults PERSONEL 1,
// RAPORLAR 1, YETKISI 7 and YGRUBU 0, and the plain password appears in no log column.
TEST_P(AdminTest, UsersGetHashedPasswordsAndRightsCommandsWork)
{
    TFUserDevP users(*sdm);
    users.show();
    EXPECT_EQ(users.listDataset().rowCount(), 2);  // the group row is not a user
    trigger(users, "actEkle");
    type(child<QLineEdit>(users, "DBKODU"), QStringLiteral("CAN"));
    type(child<QLineEdit>(users, "DBADI"), QStringLiteral("Can"));
    child<QLineEdit>(users, "EdtSifresi")->setText(QStringLiteral("GIZLI"));
    trigger(users, "actKaydet");
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'\n').toStdString();
    const ResultSet r = db().query(QStringLiteral("SELECT SIFRESI, SIFREHASH, PERSONEL, RAPORLAR, YETKISI, YGRUBU FROM [USER] WHERE KODU = 'CAN'"));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_TRUE(r.value(0, 0).isNull());
    EXPECT_TRUE(verifyPassword(r.value(0, 1).toString(), QStringLiteral("GIZLI")));
    EXPECT_EQ(r.value(0, 2).toInt(), 1);
    EXPECT_EQ(r.value(0, 3).toInt(), 1);
    EXPECT_EQ(r.value(0, 4).toInt(), 7);
    EXPECT_EQ(r.value(0, 5).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("[LOG] WHERE ICERIK1 LIKE '%GIZLI%' OR DEGISIKLIK LIKE '%GIZLI%'")), 0);
    // Printing the users is refused.
    users.seams().listReport(users);
    // The print command on the user list is refused with an info.
    EXPECT_EQ(prompter.infos.last(), QStringLiteral("Güvenlik Açısından Bu Bilgiler Yazdırılamaz"));

    TFYetkiTDev rights(*sdm);
    // Mode 0 with a condition and its two parameters, so the rights list covers both the form's
    // rows and its menu rows; the title is built from the first parameter.
    rights.setMode(0, QStringLiteral("(FORM = ? OR FORM = ?)"), {QStringLiteral("Sicil Kartları"), QStringLiteral("Sicil Kartları Menu")});
    rights.show();
    EXPECT_EQ(rights.windowTitle(), QStringLiteral("Sicil Kartları Yetkileri"));
    // One confirmation for each of the two add commands.
    prompter.answers = {Answer::Yes, Answer::Yes};
    rights.findChild<QAction*>(QStringLiteral("BtnKullanicilariEkle"))->trigger();
    rights.findChild<QAction*>(QStringLiteral("BtnGruplariEkle"))->trigger();
    // Every row of [USER] got a rights row for the form with the delete right set, four in all,
    // and the list shows each of them.
    EXPECT_EQ(count(QStringLiteral("USERD WHERE FORM = 'Sicil Kartları' AND SIL = 1")), 4);  // S, AYSE, CAN and GENEL
    EXPECT_EQ(rights.listDataset().rowCount(), 4);
    rights.findChild<QAction*>(QStringLiteral("BtnTumYetkileriAl"))->trigger();
    // Only the current row loses its rights, so exactly one row has both SIL and LISTE at 0.
    EXPECT_EQ(count(QStringLiteral("USERD WHERE SIL = 0 AND LISTE = 0")), 1);
}

// Lower-case typing in the user form's password box is shown upper-cased with Turkish casing;
// logging in with the same lower-case typing succeeds, so both boxes turn it into the same text.
TEST_P(AdminTest, APasswordSetOnTheUserFormIsTypedTheSameAtTheLogin)
{
    {
        TFUserDevP users(*sdm);
        users.show();
        trigger(users, "actEkle");
        type(child<QLineEdit>(users, "DBKODU"), QStringLiteral("CAN"));
        QLineEdit* password = child<QLineEdit>(users, "EdtSifresi");
        QTest::keyClicks(password, QStringLiteral("gizli"));
        // Turkish casing maps i to the dotted capital İ, giving "GİZLİ".
        EXPECT_EQ(password->text(), QStringLiteral("GİZLİ"));
        EXPECT_EQ(password->displayText(), QStringLiteral("*****"));
        trigger(users, "actKaydet");
        EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'\n').toStdString();
    }
    TFLogin login(*sdm);
    login.show();
    // The key clicks below need the login window to be active, so the test waits for that first.
    login.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
    QLineEdit* code = child<QLineEdit>(login, "EdtKodu");
    QLineEdit* password = child<QLineEdit>(login, "EdtSifre");
    QTest::keyClicks(code, QStringLiteral("can"));
    QTest::keyClick(code, Qt::Key_Return);
    QTest::keyClicks(password, QStringLiteral("gizli"));
    QTest::keyClick(password, Qt::Key_Return);
    // No info means the login raised no complaint.
    EXPECT_EQ(prompter.infos, QStringList());
    EXPECT_TRUE(sdm->session().LoggedIn);
    EXPECT_EQ(sdm->session().CurrentUserCode, QStringLiteral("CAN"));
}

// The language box offers nine codes after its first item; a level of 8 is refused both when typed
// and when set straight on the dataset.
TEST_P(AdminTest, UserFormEditsLevelLanguageAndGroupCard)
{
    TFUserDevP users(*sdm);
    users.show();
    auto* language = child<QComboBox>(users, "DBDIL");
    QStringList offered;
    // The loop starts at 1 to skip the first item, so only language codes are collected.
    for (int i = 1; i < language->count(); ++i)
        offered << language->itemData(i).toString();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("TURKISH"), QStringLiteral("ENGLISH"), QStringLiteral("GERMAN"),
                                    QStringLiteral("RUSSIAN"), QStringLiteral("FRENCH"), QStringLiteral("ARABIC"),
                                    QStringLiteral("OTHER1"), QStringLiteral("OTHER2"), QStringLiteral("OTHER3")}));

    TDDSet& ds = users.listDataset();
    ASSERT_EQ(ds.value(QStringLiteral("KODU")).toString(), QStringLiteral("AYSE"));
    trigger(users, "actYenile");
    auto* level = child<QLineEdit>(users, "DBYETKISI");
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("8"));
    // The editor refuses the 8 and keeps 3; the 5 typed next is accepted.
    EXPECT_EQ(level->text(), QStringLiteral("3"));  // refused, the old level stays
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("5"));
    language->setCurrentIndex(language->findData(QStringLiteral("ARABIC")));
    Q_EMIT language->activated(language->currentIndex());  // as a choice of the user
    // The click turns the group flag on, so the saved YGRUBU is no longer 0.
    child<QCheckBox>(users, "DBYGRUBU")->click();
    trigger(users, "actKaydet");
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("[USER] WHERE KODU = 'AYSE' AND YETKISI = 5 AND DIL = 'ARABIC' AND YGRUBU <> 0")), 1);

    // A level out of range that did not come through the editor is not saved either.
    ds.moveTo(1);
    // Row 0 was AYSE and row 1 is S, as the two asserts confirm.
    ASSERT_EQ(ds.value(QStringLiteral("KODU")).toString(), QStringLiteral("S"));
    ds.edit();
    ds.setValue(QStringLiteral("YETKISI"), 8);
    // The dataset checks the level itself, so post throws UserError without the editor; cancel
    // then drops the edit and S keeps 7.
    EXPECT_THROW(ds.post(), UserError);
    ds.cancel();
    EXPECT_EQ(count(QStringLiteral("[USER] WHERE KODU = 'S' AND YETKISI = 7")), 1);
}

// Each form's rights command opens its own rights form listing the rows of its own form-name
// family in any letter case: the newer user form gets the Turkish spellings, the older one the
// ASCII spelling, the FIRMAZ form its menu row, and "Başka" appears nowhere.
TEST_P(AdminTest, RightsHandOverOpensTheCallersFamilyWithRowsInAnyCase)
{
    db().exec(QStringLiteral("INSERT INTO USERD (KODU, FORM, LISTE) VALUES ('S', 'Kullanıcı Tanımları', 1), "
                             "('AYSE', 'Kullanıcı Tanımları menu', 1), ('GENEL', 'KULLANICI TANIMLARI MENU', 1), "
                             "('S', 'Kullanici Tanimlari Menu', 1), ('S', 'FIRMAZ menu', 1), ('S', 'Başka', 1)"));
    TFMain main(*sdm);
    registerShellCommands(main);
    TFUserDevP banded(*sdm);
    TFUser older(*sdm);
    // makeCompanyDeclarationFields returns an owning pointer with no parent, so it is held here
    // and deleted when the test ends.
    std::unique_ptr<TFStdDao> dao(makeCompanyDeclarationFields(*sdm, nullptr));
    const struct {
        StdListForm* from;
        const char* action;
        const char* rightsForm;
        QStringList rows;
    } cases[] = {
        {&banded, "actYetki", "TFYetkiTDev",
         {QStringLiteral("KULLANICI TANIMLARI MENU"), QStringLiteral("Kullanıcı Tanımları"), QStringLiteral("Kullanıcı Tanımları menu")}},
        {&older, "actYetkiAdo", "TFYetkiT", {QStringLiteral("Kullanici Tanimlari Menu")}},
        {dao.get(), "actYetkiAdo", "TFYetkiT", {QStringLiteral("FIRMAZ menu")}},
    };
    for (const auto& c : cases) {
        c.from->show();
        // An empty password is accepted because no system password is set.
        prompter.texts = {QStringLiteral("")};  // no system password set
        QString opened, title;
        QStringList rows;
        // Queued before the trigger, this runs inside the rights form's modal loop, records the
        // form and closes it so trigger can return.
        QTimer::singleShot(0, [&] {
            auto* rights = qobject_cast<StdListForm*>(QApplication::activeModalWidget());
            if (!rights)
                return;
            opened = rights->objectName();
            title = rights->windowTitle();
            TDDSet& ds = rights->listDataset();
            for (int r = 0; r < ds.rowCount(); ++r)
                rows << ds.rowValue(r, ds.fieldIndex(QStringLiteral("FORM"))).toString();
            rights->close();
        });
        trigger(*c.from, c.action);
        // The object name is the class name without its leading "T", e.g. TFYetkiTDev gives
        // FYetkiTDev.
        EXPECT_EQ(opened, QString::fromLatin1(c.rightsForm).mid(1)) << c.action;
        // The title is the caller's caption followed by " Yetkileri".
        EXPECT_EQ(title, c.from->caption() + QStringLiteral(" Yetkileri"));
        // Sorting makes the check independent of row order; c.rows is already written in sorted
        // order.
        rows.sort();
        EXPECT_EQ(rows, c.rows) << c.action;
        c.from->close();
    }
}

// Forms opened without the modal flag become tabs, and a second open selects the existing tab; the
// menu opens the configuration modally after the system password, and table lists modally too.
TEST_P(AdminTest, FormsOpenAsTabsOnceOrModally)
{
    // One log row whose DEGISIKLIK holds no statement, so actSqlRapor stays disabled.
    db().exec(QStringLiteral("INSERT INTO [LOG] (TARIH, SAAT, [TABLE], [USER], ISLEM, KAYITNO, DEGISIKLIK) VALUES "
                             "('2024-05-02', '10:00:00', 'PSICIL', 'S (PC1)', 'YENILE', '7', 'ADI')"));
    TFMain main(*sdm);
    registerShellCommands(main);
    // Logging in means logging in as S with an empty password.
    main.login = [this] { return Login(*sdm).submit(QStringLiteral("S"), QString()).ok; };
    main.updateCommands();
    main.resize(1280, 800);
    main.show();
    // When the variable is set, each tab is saved as a screenshot named after the form and the
    // engine; otherwise nothing is written.
    const QString shots = qEnvironmentVariable("MORVENA_SCREENSHOT_DIR");
    const QString engine = QString::fromStdString(test::engineTestName({GetParam(), 0}));
    // Opened without the modal flag, the administration screens become tabs, each once.
    const QStringList names = {QStringLiteral("TFConfig"), QStringLiteral("TFUserDevP"), QStringLiteral("TFMesaj"),
                               QStringLiteral("TFLog")};
    for (const QString& name : names) {
        // The false is the modal flag.
        main.forms().OpenForm(name, 0, false);
        QCoreApplication::processEvents();
        if (!shots.isEmpty())
            main.grab().save(shots + u'/' + name + u'-' + engine + QStringLiteral(".png"));
    }
    // Opening TFLog a second time adds no tab.
    main.forms().OpenForm(QStringLiteral("TFLog"), 0, false);

    QTabWidget* tabs = main.findChild<QTabWidget*>(QStringLiteral("PCForms"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->currentIndex(), 3);  // the second open brings the log tab forward
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(tabs->widget(i)->objectName(), names[i].mid(1));  // a form is named like its class, less the "T"
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Konfigürasyon Tablosu"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Log Listesi"));
    auto* log = qobject_cast<StdListForm*>(tabs->widget(3));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->listDataset().rowCount(), count(QStringLiteral("[LOG]")));
    EXPECT_FALSE(log->action(QStringLiteral("actEkle"))->isEnabled());  // read-only
    EXPECT_FALSE(log->findChild<QAction*>(QStringLiteral("actSqlRapor"))->isEnabled());  // the row holds no statement
    // Tabs are closed from last to first, so the index of each tab not yet closed stays the same.
    for (int i = tabs->count() - 1; i >= 0; --i)
        tabs->widget(i)->close();
    // The closed tabs are removed only once events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->count(), 0);

    // "Konfigürasyon Tablosu" asks the system password and opens modally.
    prompter.texts = {QStringLiteral("")};
    bool opened = false;
    test::onModal<TFConfig>([&opened](TFConfig* form) {
        opened = true;
        form->close();
    });
    main.menuAction(QStringLiteral("&Sistem|&Kuruluş|Konfigürasyon Tablosu"))->trigger();
    // If it fails, every prompter list is printed to show which prompt stopped the opening.
    EXPECT_TRUE(opened) << prompter.errors.join(u'|').toStdString() << prompter.warnings.join(u'|').toStdString()
                        << prompter.questions.join(u'|').toStdString() << prompter.infos.join(u'|').toStdString();
    EXPECT_TRUE(main.menuAction(QStringLiteral("&Sistem|Log"))->isEnabled());

    // A table list: a bare list of the table, shown modally.
    QString title;
    test::onModal<TFStdDev>([&title](TFStdDev* list) {
        title = list->windowTitle();
        list->close();
    });
    // A table list's title starts with the table name and " Listesi".
    main.menuAction(QStringLiteral("Tanımlar|Sosyal Yardımlar"))->trigger();
    EXPECT_TRUE(title.startsWith(QStringLiteral("SYARDIM Listesi"))) << title.toStdString();
    // A name from outside must be a table of the database.
    EXPECT_THROW(main.forms().OpenTableList(QStringLiteral("PSICIL; DROP TABLE PSICIL")), UserError);
    // The name with an appended statement is not a table, so nothing was run and PSICIL is still
    // there.
    EXPECT_TRUE(db().tableExists(QStringLiteral("PSICIL")));
}

// S may only see company 2, so the declaration fields list shows only that company and an edit
// saves to PFIRMA; with security on and LISTE 0 for FIRMAZ, the command warns and opens nothing.
TEST_P(AdminTest, CompanyDeclarationFieldsOnlyForAllowedCompaniesAndTheListRight)
{
    db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI, UNVAN) VALUES (1, 'ACME', 'Acme A.Ş.'), (2, 'BETA', 'Beta Ltd.')"));
    db().exec(QStringLiteral("UPDATE [USER] SET FIRMA = ',2,' WHERE KODU = 'S'"));
    TFMain main(*sdm);
    registerShellCommands(main);
    main.updateCommands();
    QAction* command = main.menuAction(QStringLiteral("E-Bildirge|E-Bildirge Parametreleri|Firma Zorunlu Bilgileri"));
    ASSERT_TRUE(command->isEnabled());

    QList<int> shown;
    test::onModal<TFStdDao>([&shown](TFStdDao* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("FIRMAZ"));
        TDDSet& ds = form->listDataset();
        for (int r = 0; r < ds.rowCount(); ++r)
            shown << ds.rowValue(r, ds.fieldIndex(QStringLiteral("FIRMAID"))).toInt();
        ds.edit();
        // Posting from the modal form's dataset writes company 2's row in PFIRMA.
        ds.setValue(QStringLiteral("SSKSICILNO"), QStringLiteral("2123401010101234567890112"));
        ds.post();
        form->close();
    });
    command->trigger();
    EXPECT_EQ(shown, QList<int>{2});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SSKSICILNO FROM PFIRMA WHERE FIRMAID = 2")).toString(),
              QStringLiteral("2123401010101234567890112"));

    // Without the list right the form does not open.
    sdm->session().SecurityActive = true;
    sdm->session().CurrentRightsCode = QStringLiteral("S");
    db().exec(QStringLiteral("INSERT INTO USERD (KODU, FORM, LISTE) VALUES ('S', 'FIRMAZ', 0)"));
    bool opened = false;
    // The timer scans the top-level widgets instead of waiting for a modal form, since the form is
    // expected not to open.
    QTimer guard;  // dies with the test, unlike a single shot
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&opened] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFStdDao*>(w) && w->isVisible()) {
                opened = true;
                w->close();
            }
    });
    guard.start(0);
    command->trigger();
    // Lets the timer fire even though no modal loop ran.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    // Exactly one warning, naming FIRMAZ.
    ASSERT_EQ(prompter.warnings.size(), 1);
    EXPECT_TRUE(prompter.warnings.first().contains(QStringLiteral("FIRMAZ Formunu Açma Yetkisi Yok")));
}

// Runs each test of the fixture on both database engines.
MORVENA_ON_BOTH_ENGINES(AdminTest);
