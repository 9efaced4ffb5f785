#pragma once

#include "app/activeperiod.h"
#include "app/commands.h"
#include "app/startswitches.h"
#include "app/ui/formopener.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class QLabel;
class QStackedWidget;
class QTabWidget;

namespace morvena {

class PeriodStrip;
class Splash;
class TFSDM;
struct MenuItem;

// The main window: menu, tool bar, the active-period strip, the picture,
// the status bar and the tab strip forms open into. Creating it runs the
// creation-time schema steps; showing it the first time logs the user in
// and starts the session.
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(TFSDM& sdm, QWidget* parent = nullptr);
    ~TFMain() override;

    TFSDM& sdm() { return sdm_; }
    CommandRegistry& commands() { return commands_; }
    FormOpener& forms() { return forms_; }
    ActivePeriod& period() { return period_; }
    PeriodStrip* strip() const { return strip_; }
    QLabel* statusPanel(int panel) const;
    const MenuSwitches& menuSwitches() const { return switches_; }

    // The modal login; true when somebody logged in. Set by the program
    // (the login form) and by tests.
    std::function<bool()> login;
    // Shown until the first show of the window.
    void setSplash(Splash* splash) { splash_ = splash; }

    // Runs a menu or tool-bar command with its condition and right checks.
    void runCommand(const QString& command, const QString& condition = {}, const QString& rights = {});
    // The menu action of a path ("&Sistem|Çıkış"), for tests and the rights.
    QAction* menuAction(const QString& path) const;
    QAction* toolAction(const QString& objectName) const;
    // Enables the commands that can run now; hides what the switches hide.
    void updateCommands();
    void applyMenuSwitches(const MenuSwitches& switches);

    // The menu of a path ("Raporlar", "Kullanıcı Raporları"), made when missing.
    QMenu* menuFor(const QStringList& path);

    // The bottom tab strip "PCForms", made when the first form opens in it.
    QTabWidget* formTabs();
    // Takes a closed form's tab away (the picture returns with the last one).
    void closeFormTab(QWidget* form);
    void setPicture(const QString& path);

    // "Çıkış": asks, then closes the window (which ends the program).
    void exitProgram();
    // Ends the program without a question (failed login, the DEPT rule).
    void endProgram();
    bool ended() const { return ended_; }

Q_SIGNALS:
    // Each step of the start after the first show, for the log and tests.
    void startStep(const QString& step);
    // The program is to end (the program's message loop quits on it).
    void programEnded();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenu();
    void buildToolBar();
    void buildStatusBar();
    void firstShow();
    bool rightsGiven(const QString& rights);

    TFSDM& sdm_;
    CommandRegistry commands_;
    FormOpener forms_{*this};
    ActivePeriod period_;
    MenuSwitches switches_;
    PeriodStrip* strip_ = nullptr;
    QStackedWidget* centre_ = nullptr;
    QLabel* picture_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    Splash* splash_ = nullptr;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QAction*> actions_;
    QHash<QAction*, const MenuItem*> items_;
    bool shown_ = false;
    bool ended_ = false;
    bool closing_ = false;
};

}  // namespace morvena
