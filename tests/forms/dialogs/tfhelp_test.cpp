// The help window: the manual and the user's notes of a form, read from and
// written to the "Help" folder.
#include "core/codepage.h"
#include "dialogtest.h"
#include "forms/dialogs/tfhelp.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace morvena;
using namespace morvena::test;

// Runs on a module without a database. Each test opens the help window through TFHelp::showHelp
// and reaches its pages, actions and buttons by object name.
class TFHelpTest : public PlainModuleTest {
protected:
    void TearDown() override
    {
        // TFHelp keeps one shared window behind instance(). Deleting it here keeps one test's
        // window, with its form name and page texts, out of the next test.
        delete TFHelp::instance();
        PlainModuleTest::TearDown();
    }
    // Help files sit in the "Help" folder of the installation folder and are named after the form.
    // The notes file adds "Ek" to the form name, so "TFPSicil" has the notes file "TFPSicilEk".
    QString helpPath(const QString& name) const { return QDir(home.path()).filePath(QStringLiteral("Help/") + name); }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        // The folder is made first, so writing works before any window has created it.
        QDir(home.path()).mkpath(QStringLiteral("Help"));
        QFile f(helpPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString readFile(const QString& name) const
    {
        QFile f(helpPath(name));
        // "<yok>" marks a missing file, so a test can tell a file that was never written from an
        // empty one.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<yok>");
    }
    // The page pointers are looked up again on every call, so they always belong to the window
    // that showHelp returned.
    TFHelp* open(const QString& formName)
    {
        TFHelp* w = TFHelp::showHelp(*sdm, formName);
        manual = w->findChild<QPlainTextEdit*>(QStringLiteral("HelpText"));
        notes = w->findChild<QPlainTextEdit*>(QStringLiteral("KullaniciText"));
        return w;
    }
    // The action must exist under that object name. Triggering it stands in for choosing the popup
    // menu item.
    void trigger(TFHelp* w, const char* action) { w->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
    // A real mouse click, so closing goes through the button's own handling and its question about
    // changed notes.
    void clickClose(TFHelp* w) { QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("BtnClose")), Qt::LeftButton); }

    QPlainTextEdit* manual = nullptr;
    QPlainTextEdit* notes = nullptr;
    // The texts the prompter should record: kSave before each save from the popup, and kClose when
    // closing with changed notes.
    const QString kSave = QStringLiteral("Değişiklikler Kaydedilecektir; Emin misiniz ?");
    const QString kClose = QStringLiteral("Kullanıcı Notlarında Yaptığınız Değişiklikler Kaydedilecektir; Emin misiniz ?");
};

TEST_F(TFHelpTest, ShowsTheManualAndTheNotesOfTheForm)
{
    // The manual has Windows line ends. The page shows "Sicil kartı\nikinci satır", with the "\r"
    // dropped.
    writeFile(QStringLiteral("TFPSicil"), QByteArray("Sicil kartı\r\nikinci satır"));
    // Notes written by older installations are Windows-1254.
    writeFile(QStringLiteral("TFPSicilEk"), encodeText(QStringLiteral("Şube notu"), CodePage::Cp1254));

    TFHelp* w = open(QStringLiteral("TFPSicil"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LDosya"))->text(), QStringLiteral("TFPSicil"));
    EXPECT_EQ(manual->toPlainText(), QStringLiteral("Sicil kartı\nikinci satır"));
    EXPECT_TRUE(manual->isReadOnly());
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Şube notu"));
    // A fresh window starts on the Manual tab, which is tab 0.
    EXPECT_EQ(w->findChild<QTabWidget*>()->currentIndex(), 0);
    EXPECT_EQ(w->findChild<QTabWidget*>()->tabText(0), QStringLiteral("Manual"));
    EXPECT_EQ(w->findChild<QTabWidget*>()->tabText(1), QStringLiteral("User Notes"));

    // The same window serves the next form; files it lacks leave pages empty.
    w->findChild<QTabWidget*>()->setCurrentIndex(1);
    // Opening another form returns the same window and goes back to tab 0, even though the test
    // left it on tab 1.
    EXPECT_EQ(open(QStringLiteral("TFYok")), w);
    EXPECT_EQ(manual->toPlainText(), QString());
    EXPECT_EQ(notes->toPlainText(), QString());
    EXPECT_EQ(w->findChild<QTabWidget*>()->currentIndex(), 0);
    // No question came up, because the notes were never changed.
    EXPECT_TRUE(prompter.questions.isEmpty());
}

TEST_F(TFHelpTest, SavingFromThePopupAsksFirst)
{
    TFHelp* w = open(QStringLiteral("TFMesaj"));
    // Opening the window makes the Help folder even before anything is saved.
    EXPECT_TRUE(QFileInfo(QDir(home.path()).filePath(QStringLiteral("Help"))).isDir());
    // MIYazilabilir makes the manual editable. Without it the manual stays read-only.
    trigger(w, "MIYazilabilir");
    EXPECT_FALSE(manual->isReadOnly());
    manual->setPlainText(QStringLiteral("Mesaj listesi"));
    notes->setPlainText(QStringLiteral("Benim notum"));

    // Answering No to the save question writes neither the manual nor the notes file.
    prompter.answers = {Answer::No};
    trigger(w, "MIKaydet");
    EXPECT_EQ(readFile(QStringLiteral("TFMesaj")), QStringLiteral("<yok>"));
    EXPECT_EQ(readFile(QStringLiteral("TFMesajEk")), QStringLiteral("<yok>"));

    prompter.answers = {Answer::Yes};
    trigger(w, "MIKaydet");
    // Each trigger of MIKaydet asks kSave once, whatever the answer turns out to be.
    EXPECT_EQ(prompter.questions, (QStringList{kSave, kSave}));
    // Yes writes both pages: the manual under the form name and the notes under the name plus
    // "Ek".
    EXPECT_EQ(readFile(QStringLiteral("TFMesaj")), QStringLiteral("Mesaj listesi"));
    EXPECT_EQ(readFile(QStringLiteral("TFMesajEk")), QStringLiteral("Benim notum"));
}

TEST_F(TFHelpTest, CloseAsksAboutChangedNotesAndEscapeWritesNothing)
{
    // Unchanged notes close at once.
    TFHelp* w = open(QStringLiteral("TFLog"));
    // The notes were not changed, so Close hides the window without asking.
    clickClose(w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(prompter.questions.isEmpty());

    open(QStringLiteral("TFLog"));
    // Typing into the notes marks them as changed, so the next Close has to ask.
    QTest::keyClicks(notes, QStringLiteral("not"));
    prompter.answers = {Answer::No};
    clickClose(w);
    // No keeps the window open and writes nothing.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(readFile(QStringLiteral("TFLogEk")), QStringLiteral("<yok>"));
    prompter.answers = {Answer::Yes};
    clickClose(w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(prompter.questions, (QStringList{kClose, kClose}));
    EXPECT_EQ(readFile(QStringLiteral("TFLogEk")), QStringLiteral("not"));
    // The manual is written only by "Kaydet".
    EXPECT_EQ(readFile(QStringLiteral("TFLog")), QStringLiteral("<yok>"));

    // The recorded questions are cleared, so the Escape step can check that nothing is asked.
    prompter.clear();
    open(QStringLiteral("TFLog"));
    // Reopening reads back the notes saved by the Yes answer.
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("not"));
    QTest::keyClicks(notes, QStringLiteral(" yeni"));
    // Escape hides the window without asking and drops the typed " yeni", leaving the file at
    // "not".
    QTest::keyClick(notes, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(prompter.questions.isEmpty());
    EXPECT_EQ(readFile(QStringLiteral("TFLogEk")), QStringLiteral("not"));
}

TEST_F(TFHelpTest, ChangedNotesAreSettledBeforeAnotherFormsHelp)
{
    TFHelp* w = open(QStringLiteral("TFBir"));
    QTest::keyClicks(notes, QStringLiteral("bir"));
    // Asking for another form while the notes are changed asks first. No keeps the window on TFBir
    // with the typed text.
    prompter.answers = {Answer::No};
    open(QStringLiteral("TFIki"));
    EXPECT_EQ(w->formName(), QStringLiteral("TFBir"));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("bir"));

    prompter.answers = {Answer::Yes};
    open(QStringLiteral("TFIki"));
    // Yes saves TFBir's notes and then switches the form. TFIki gets no notes file because nothing
    // was typed for it.
    EXPECT_EQ(w->formName(), QStringLiteral("TFIki"));
    EXPECT_EQ(readFile(QStringLiteral("TFBirEk")), QStringLiteral("bir"));
    EXPECT_EQ(readFile(QStringLiteral("TFIkiEk")), QStringLiteral("<yok>"));
}

TEST_F(TFHelpTest, AFormNameNeverLeavesTheHelpFolder)
{
    // The form name carries "../" parts, yet helpFile and notesFile both resolve directly inside
    // Help.
    TFHelp* w = open(QStringLiteral("../../Database.Ini/x"));
    const QString helpFolder = QDir(home.path()).filePath(QStringLiteral("Help"));
    EXPECT_EQ(QFileInfo(w->helpFile()).absolutePath(), helpFolder);
    EXPECT_EQ(QFileInfo(w->notesFile()).absolutePath(), helpFolder);
    trigger(w, "MIYazilabilir");
    manual->setPlainText(QStringLiteral("kılavuz"));
    prompter.answers = {Answer::Yes};
    trigger(w, "MIKaydet");
    EXPECT_TRUE(QFile::exists(w->helpFile()));
    // No Database.Ini entry appears beside Help after the save.
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("Database.Ini"))));
    // After the save, Help is the only entry in the home folder.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Help")});
}
