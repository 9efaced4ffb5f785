// The simple dialog base: its buttons, the help seam, Enter, and the rights
// step that switches the save button and the data controls.
#include "dialogtest.h"
#include "forms/dialogs/tfhelp.h"
#include "forms/dialogs/tfsimple.h"
#include "forms/tddset.h"
#include "forms/tddsetmodel.h"
#include "support/testdb.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace morvena;
using namespace morvena::test;

namespace {

// A dialog as the derived ones build it: a data field, a plain field and a
// grid over a dataset.
class SampleDialog : public TFSimple {
public:
    // Only name is passed to markDataAware. The rights step disables name and the grid when saving
    // is denied and leaves note enabled.
    explicit SampleDialog(TFSDM& sdm) : TFSimple(sdm), dataset(sdm), model(dataset)
    {
        setObjectName(QStringLiteral("TFOrnek"));
        // The window title is the caption that rights rows match in USERD.FORM. It is also the
        // text shown in Panel2 and the text recorded to Users.Cfg when the dialog is shown.
        setWindowTitle(QStringLiteral("Banka Dosyası"));
        name = new QLineEdit;
        name->setObjectName(QStringLiteral("EAd"));
        markDataAware(name);
        note = new QLineEdit;
        note->setObjectName(QStringLiteral("EAciklama"));
        grid = new QTableView;
        grid->setObjectName(QStringLiteral("DBG"));
        grid->setModel(&model);
        // The fields go into clientPanel, the area the base class leaves for a derived dialog's
        // controls.
        auto* layout = new QVBoxLayout(clientPanel());
        layout->addWidget(name);
        layout->addWidget(note);
        layout->addWidget(grid);
    }
    bool allowPost = true;
    TDDSet dataset;
    TDDSetModel model;
    QLineEdit* name;
    QLineEdit* note;
    QTableView* grid;

protected:
    // The result of beforePost decides whether BtnPost closes the dialog. allowPost lets a test
    // refuse the save.
    bool beforePost() override { return allowPost; }
};

}  // namespace

class TFSimpleTest : public DbTest {
protected:
    // The user is ALI with rights code MUH. The USERD rows use MUH as KODU, so they apply to this
    // user.
    void SetUp() override
    {
        DbTest::SetUp();
        Session& s = sdm->session();
        s.CurrentUserCode = QStringLiteral("ALI");
        s.CurrentRightsCode = QStringLiteral("MUH");
    }
    QPushButton* button(QDialog& d, const char* name) { return d.findChild<QPushButton*>(QString::fromLatin1(name)); }
};

TEST_P(TFSimpleTest, TheRightsStepSwitchesSavingAndTheDataControls)
{
    // ekle is the EKLE value of the user's rights row, or -1 for no row. level is the user's
    // level. allowed is the expected state of saving and the data controls.
    struct Case {
        const char* name;
        const char* config;
        bool security;
        int ekle;  // -1: no rights row
        int level;
        bool allowed;
    };
    // A configuration value of "0", or security turned off, skips the step and allows everything.
    // With a rights row, EKLE decides whatever the level is. Without a row, level 0 is denied and
    // level 1 is allowed.
    const Case cases[] = {
        {"switched off in the configuration", "0", true, 0, 0, true},
        {"security system off", "1", false, 0, 0, true},
        {"the rights row wins over the level", "1", true, 0, 5, false},
        {"the rights row allows", "1", true, 1, 0, true},
        {"without a row level 0 may not save", "1", true, -1, 0, false},
        {"without a row level 1 may save", "1", true, -1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.clear();
        // USERD is emptied on each round, so only this case's row counts.
        db().exec(QStringLiteral("DELETE FROM USERD"));
        if (c.ekle >= 0)
            db().exec(QStringLiteral("INSERT INTO USERD (KODU, FORM, EKLE) VALUES ('MUH', 'Banka Dosyası', ?)"), {c.ekle});
        sdm->WriteConfig(QStringLiteral("Sipmle Formlar"), QStringLiteral("Yetkilendirme"), QString::fromLatin1(c.config));
        sdm->session().SecurityActive = c.security;
        sdm->session().CurrentUserLevel = c.level;

        SampleDialog d(*sdm);
        // DoubleClicked is set before show. This lets the test see the step change it to
        // NoEditTriggers when saving is denied and leave it alone when allowed.
        d.grid->setEditTriggers(QAbstractItemView::DoubleClicked);
        d.show();
        EXPECT_EQ(button(d, "BtnPost")->isEnabled(), c.allowed);
        EXPECT_EQ(d.name->isEnabled(), c.allowed);
        EXPECT_EQ(d.grid->isEnabled(), c.allowed);
        EXPECT_EQ(d.grid->editTriggers(),
                  c.allowed ? QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked)
                            : QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
        EXPECT_TRUE(d.note->isEnabled());
        EXPECT_TRUE(button(d, "BtnVazgec")->isEnabled());
        // The step posts a status line naming the user and the form only when it ran, that is with
        // configuration "1" and security on. Otherwise statuses.value(0) is an empty list.
        const bool stepRan = QByteArray(c.config) == "1" && c.security;
        EXPECT_EQ(prompter.statuses.value(0),
                  stepRan ? QStringList{QStringLiteral("User : ALI    Form : Banka Dosyası  ve  Banka Dosyası Menu ")}
                          : QStringList{});
    }
}

// Older files keep -1 for yes, and captions compare without case.
TEST_P(TFSimpleTest, OlderRightsRowsWithMinusOneAllow)
{
    db().exec(QStringLiteral("INSERT INTO USERD (KODU, FORM, EKLE) VALUES ('MUH', 'BANKA DOSYASI', -1)"));
    sdm->WriteConfig(QStringLiteral("Sipmle Formlar"), QStringLiteral("Yetkilendirme"), QStringLiteral("1"));
    sdm->session().SecurityActive = true;
    SampleDialog d(*sdm);
    d.show();
    EXPECT_TRUE(button(d, "BtnPost")->isEnabled());
}

TEST_P(TFSimpleTest, ButtonsTitleHelpAndTheRecordedCaption)
{
    // With FormNameRecordMode on, showing the dialog writes its caption as a line into Users.Cfg
    // in the installation folder.
    sdm->session().FormNameRecordMode = true;
    SampleDialog d(*sdm);
    QStringList helped;
    // setHelp replaces the default help. The hook receives the object name "TFOrnek", not the
    // title.
    d.setHelp([&helped](const QString& formName) { helped << formName; });
    // Before show, Panel2 holds "Adı". Show replaces it with the window title.
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Panel2"))->text(), QStringLiteral("Adı"));
    d.show();
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Panel2"))->text(), QStringLiteral("Banka Dosyası"));
    QFile cfg(sdm->installDir().path(QStringLiteral("Users.Cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(cfg.readAll()), QStringLiteral("Banka Dosyası\n"));

    QTest::mouseClick(button(d, "BtnHelp"), Qt::LeftButton);
    EXPECT_EQ(helped, QStringList{QStringLiteral("TFOrnek")});

    // A refused beforePost keeps the dialog open. An allowed one closes it with Accepted.
    d.allowPost = false;
    QTest::mouseClick(button(d, "BtnPost"), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    d.allowPost = true;
    QTest::mouseClick(button(d, "BtnPost"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // The dialog is shown again so that Vazgec can be checked to reject.
    d.show();
    QTest::mouseClick(button(d, "BtnVazgec"), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_P(TFSimpleTest, TheDefaultHelpIsTheHelpWindowOfTheForm)
{
    SampleDialog d(*sdm);
    d.show();
    QTest::mouseClick(button(d, "BtnHelp"), Qt::LeftButton);
    // Without setHelp, BtnHelp opens the shared TFHelp window, not modal, for the dialog's object
    // name. The window is deleted so it does not outlive the test.
    TFHelp* help = TFHelp::instance();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(help->formName(), QStringLiteral("TFOrnek"));
    delete help;
}

TEST_P(TFSimpleTest, EnterMovesToTheNextControlOutsideGrids)
{
    SampleDialog d(*sdm);
    d.show();
    d.activateWindow();
    // The focus checks need the window to be active; otherwise focusWidget would not follow the
    // key clicks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));

    d.name->setFocus();
    // Return and keypad Enter both move focus along the order name, note, grid.
    QTest::keyClick(d.name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.note);
    QTest::keyClick(d.note, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.grid);
    // In the grid Enter belongs to the grid.
    QTest::keyClick(d.grid, Qt::Key_Return);
    // In the grid, focus stays put and the dialog is not accepted.
    EXPECT_EQ(QApplication::focusWidget(), d.grid);
    EXPECT_TRUE(d.isVisible());
}

// Each TEST_P of the fixture runs once per database engine.
MORVENA_ON_BOTH_ENGINES(TFSimpleTest);
