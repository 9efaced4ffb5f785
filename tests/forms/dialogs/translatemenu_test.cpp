// Menu captions from the per-language menu files.
#include "core/inifile.h"
#include "dialogtest.h"
#include "forms/dialogs/translatemenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

using namespace morvena;
using namespace morvena::test;

// Builds a main window FMain with the menu bar MM. Under the bar are Sistem, then Ayarlar and
// Çıkış, then Dil, then Türkçe, so the menu runs four levels deep.
class TranslateMenuTest : public PlainModuleTest {
protected:
    void SetUp() override
    {
        PlainModuleTest::SetUp();
        window.setObjectName(QStringLiteral("FMain"));
        QMenuBar* bar = window.menuBar();
        bar->setObjectName(QStringLiteral("MM"));
        QMenu* system = menu(bar->addMenu(QStringLiteral("&Sistem")), "mnuSistem");
        QMenu* settings = menu(system->addMenu(QStringLiteral("Ayarlar")), "mnuAyarlar");
        // The separator and the unnamed "isimsiz" action have no object name and get no key in the
        // language file.
        system->addSeparator();
        quit = action(system->addAction(QStringLiteral("Çıkış")), "mnuCikis");
        QMenu* language = menu(settings->addMenu(QStringLiteral("Dil")), "mnuDil");
        turkish = action(language->addAction(QStringLiteral("Türkçe")), "mnuTurkce");
        system->addAction(QStringLiteral("isimsiz"));
        systemMenu = system;
        settingsMenu = settings;
        languageMenu = language;
    }
    static QMenu* menu(QMenu* m, const char* name)
    {
        m->setObjectName(QString::fromLatin1(name));
        return m;
    }
    static QAction* action(QAction* a, const char* name)
    {
        a->setObjectName(QString::fromLatin1(name));
        return a;
    }
    // The captions come back in a fixed order, so a whole menu state compares as one list.
    QStringList captions() const
    {
        return {systemMenu->title(), settingsMenu->title(), quit->text(), languageMenu->title(), turkish->text()};
    }
    // The path that MenuLanguageFile is expected to give for the form FMain and the menu MM.
    QString file() const { return QDir(home.path()).filePath(QStringLiteral("Lng/VOVEVFMainMM.Ln2")); }

    QMainWindow window;
    QMenu* systemMenu = nullptr;
    QMenu* settingsMenu = nullptr;
    QMenu* languageMenu = nullptr;
    QAction* quit = nullptr;
    QAction* turkish = nullptr;
};

TEST_F(TranslateMenuTest, AFirstRunWritesTheCaptionsOfThreeLevelsForTheTranslator)
{
    // FRENCH has no stored captions. The run writes the current captions under a FRENCH section
    // for a translator and changes no caption.
    sdm->session().CurrentLanguage = QStringLiteral("FRENCH");
    const QStringList before = captions();
    TranslateMenu(*sdm, &window, QStringLiteral("MM"));

    EXPECT_EQ(MenuLanguageFile(*sdm, QStringLiteral("FMain"), QStringLiteral("MM")), file());
    IniFile ini(file());
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("FRENCH")});
    // The keys follow menu order, and the number of dots in front of each marks its depth.
    // mnuTurkce, at the fourth level, gets no key.
    EXPECT_EQ(ini.keys(QStringLiteral("FRENCH")),
              (QStringList{QStringLiteral("Menu mnuSistem"), QStringLiteral("..Menu mnuAyarlar"),
                           QStringLiteral("..Menu mnuCikis"), QStringLiteral("...Menu mnuDil")}));
    EXPECT_EQ(ini.value(QStringLiteral("FRENCH"), QStringLiteral("..Menu mnuCikis")), QStringLiteral("Çıkış"));
    EXPECT_EQ(captions(), before);
}

TEST_F(TranslateMenuTest, StoredCaptionsApplyDownToTheThirdLevel)
{
    IniFile ini(file());
    const QString en = QStringLiteral("ENGLISH");
    ini.setValue(en, QStringLiteral("Menu mnuSistem"), QStringLiteral("&System"));
    ini.setValue(en, QStringLiteral("..Menu mnuAyarlar"), QStringLiteral("Settings"));
    // An empty stored value, which leaves Çıkış as it is.
    ini.setValue(en, QStringLiteral("..Menu mnuCikis"), QString());
    ini.setValue(en, QStringLiteral("...Menu mnuDil"), QStringLiteral("Language"));
    ini.setValue(en, QStringLiteral("....Menu mnuTurkce"), QStringLiteral("Turkish"));
    // The GERMAN section must come through the rewrite of the file unchanged.
    ini.setValue(QStringLiteral("GERMAN"), QStringLiteral("Menu mnuSistem"), QStringLiteral("System (de)"));
    // The Lng folder is made before the save so the file has a folder to go into.
    QDir(home.path()).mkpath(QStringLiteral("Lng"));
    ASSERT_TRUE(ini.save());

    sdm->session().CurrentLanguage = en;
    TranslateMenu(*sdm, &window, QStringLiteral("MM"));
    // An empty value keeps the caption and is filled in for the translator;
    // the fourth level is never read.
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("&System"), QStringLiteral("Settings"), QStringLiteral("Çıkış"),
                                       QStringLiteral("Language"), QStringLiteral("Türkçe")}));
    IniFile after(file());
    ASSERT_TRUE(after.load());
    EXPECT_EQ(after.value(en, QStringLiteral("..Menu mnuCikis")), QStringLiteral("Çıkış"));
    EXPECT_EQ(after.value(QStringLiteral("GERMAN"), QStringLiteral("Menu mnuSistem")), QStringLiteral("System (de)"));
}

TEST_F(TranslateMenuTest, AnOwnerWithoutTheMenuIsLeftAlone)
{
    // MM2 is not a menu of the window, so no file is written and no caption changes.
    TranslateMenu(*sdm, &window, QStringLiteral("MM2"));
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(systemMenu->title(), QStringLiteral("&Sistem"));
}
