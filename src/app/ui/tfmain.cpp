/*
 * Builds the program's main window and runs its start-up. The menu and tool bar are built from the
 * mainMenu() and toolBar() tables, and each action calls runCommand. runCommand checks rights,
 * runs the command through CommandRegistry, reports user errors, then calls updateCommands to
 * re-enable and re-hide actions. The centre is a stack that shows either the picture or the form
 * tabs. The first show runs firstShow through a zero timer: it does the login, the DEPT rule, the
 * active period, the switches and the schema steps. closeEvent asks before the program ends unless
 * an end is already under way.
 */
#include "app/ui/tfmain.h"

#include "app/menutable.h"
#include "app/ui/periodstrip.h"
#include "app/ui/splash.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "db/schemasteps.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace morvena {

namespace {

// Used as the window title.
const QString kMainCaption = QStringLiteral("Morvena İnsan Kaynakları Yönetimi");

// A status panel that refreshes the session line when clicked.
class StatusPanel : public QLabel {
public:
    StatusPanel(int width, std::function<void()> clicked, QWidget* parent) : QLabel(parent), clicked_(std::move(clicked))
    {
        setMinimumWidth(width);
    }

protected:
    // Any mouse button press runs the callback; a panel built with an empty callback ignores
    // presses.
    void mousePressEvent(QMouseEvent*) override
    {
        if (clicked_)
            clicked_();
    }

private:
    std::function<void()> clicked_;
};

// A menu item's name: its path without accelerators and blanks, so the
// menu language file has one stable key per item.
QString itemName(const QStringList& path)
{
    // Example: {"&Sistem", "Çıkış"} gives "mnuSistemÇıkış", because '&', '|' and spaces are
    // dropped and letters such as 'Ç' and 'ı' are kept.
    QString name = QStringLiteral("mnu");
    for (const QString& part : path)
        for (const QChar c : part)
            if (c.isLetterOrNumber())
                name += c;
    return name;
}

}  // namespace

// period_ is built from sdm; the strip follows a tool-bar break, so it sits on a row below the
// tool bar.
TFMain::TFMain(TFSDM& sdm, QWidget* parent) : QMainWindow(parent), sdm_(sdm), period_(sdm)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(kMainCaption);

    buildMenu();
    buildToolBar();
    forms_.registerCommands();
    strip_ = new PeriodStrip(period_, this);
    addToolBarBreak();
    addToolBar(strip_);
    // Applying a period in the strip rewrites the session status line.
    connect(strip_, &PeriodStrip::applied, this, [this] { sdm_.SessionStatusLine(); });

    // The picture is the stack's first page; formTabs adds the tab page later, on first use.
    centre_ = new QStackedWidget(this);
    picture_ = new QLabel(centre_);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setText(Session::ApplicationTitle);
    picture_->setStyleSheet(QStringLiteral("QLabel#Image1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b5783, "
                                           "stop:1 #10263d); color: #d8e4f0; font-size: 28pt; }"));
    centre_->addWidget(picture_);
    setCentralWidget(centre_);
    buildStatusBar();

    // Creation-time schema steps, the first batch before the second.
    db::SchemaSteps steps(sdm_);
    // The schema steps run after the whole window is built, the first batch before the second.
    steps.FirstCreationBatch();
    steps.SecondCreationBatch();
}

TFMain::~TFMain() = default;

void TFMain::buildMenu()
{
    // "MM": the menu language files are named after it.
    menuBar()->setObjectName(QStringLiteral("MM"));
    // A path "&Sistem|Çıkış" becomes action "Çıkış" in menu "&Sistem"; a one-part path becomes an
    // action placed directly on the menu bar.
    for (const MenuItem& item : mainMenu()) {
        const QStringList path = QString::fromUtf8(item.path).split(u'|');
        QAction* action = nullptr;
        if (path.size() == 1) {
            action = menuBar()->addAction(path.first());
        } else {
            action = menuFor(path.mid(0, path.size() - 1))->addAction(path.last());
        }
        // A shortcut string that starts with its terminating zero means no shortcut.
        if (*item.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        action->setObjectName(itemName(path));
        // actions_ is keyed by the raw table path for menuAction; items_ maps each action back to
        // its table row for updateCommands.
        actions_.insert(QString::fromUtf8(item.path), action);
        items_.insert(action, &item);
        // item is captured by reference, so the row mainMenu() yields must live as long as the
        // action. The company condition is built when the action fires, so it uses the company
        // active at that moment.
        connect(action, &QAction::triggered, this, [this, &item] {
            runCommand(QString::fromUtf8(item.command), menuCondition(item.condition, sdm_.session().ActiveCompanyId),
                       QString::fromLatin1(item.rights));
        });
    }
}

// Makes missing parents first through recursion. For example, {"Raporlar", "Kullanıcı Raporları"}
// builds "Raporlar" on the menu bar, then adds the sub-menu to it. A repeated key returns the menu
// already made.
QMenu* TFMain::menuFor(const QStringList& path)
{
    const QString key = path.join(u'|');
    if (QMenu* m = menus_.value(key))
        return m;
    QMenu* menu = path.size() == 1 ? menuBar()->addMenu(path.last()) : menuFor(path.mid(0, path.size() - 1))->addMenu(path.last());
    menu->setObjectName(itemName(path));
    // The menu's own action in its parent gets the same name, so both can be found under one name.
    menu->menuAction()->setObjectName(menu->objectName());
    menus_.insert(key, menu);
    return menu;
}

void TFMain::buildToolBar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Araçlar"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ToolButton& b : toolBar()) {
        QAction* action = bar->addAction(QString::fromUtf8(b.caption));
        action->setObjectName(QString::fromLatin1(b.objectName));
        // Tool-bar commands pass no rights string, so rightsGiven lets them through.
        connect(action, &QAction::triggered, this, [this, &b] {
            runCommand(QString::fromUtf8(b.command), menuCondition(b.condition, sdm_.session().ActiveCompanyId));
        });
    }
}

// Both panels refresh the status line when clicked; Panel1 has stretch 1 and takes the width
// Panel0's 500 leaves.
void TFMain::buildStatusBar()
{
    const auto refresh = [this] { sdm_.SessionStatusLine(); };
    auto* panel0 = new StatusPanel(500, refresh, this);
    panel0->setObjectName(QStringLiteral("Panel0"));
    auto* panel1 = new StatusPanel(100, refresh, this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    statusBar()->addWidget(panel0);
    statusBar()->addWidget(panel1, 1);
    statusBar()->setToolTip(QStringLiteral("Yenilemek İçin Tıklayınız"));
}

// Only 0 and 1 find a panel; any other number gives null.
QLabel* TFMain::statusPanel(int panel) const { return statusBar()->findChild<QLabel*>(QStringLiteral("Panel%1").arg(panel)); }

QAction* TFMain::menuAction(const QString& path) const { return actions_.value(path); }

// Searches every child action by name, not only the tool bar's.
QAction* TFMain::toolAction(const QString& objectName) const { return findChild<QAction*>(objectName); }

bool TFMain::rightsGiven(const QString& rights)
{
    // A comma list of user-flag columns; empty parts are skipped, so an empty string grants
    // access. The first missing flag warns once and refuses.
    for (const QString& column : rights.split(u',', Qt::SkipEmptyParts))
        if (!UserFlag(sdm_, column)) {
            sdm_.ShowWarning(QStringLiteral("Giriş Yetkiniz Yok..."));
            return false;
        }
    return true;
}

// A refusal, a SilentAbort and a UserError all still reach updateCommands. Any other exception
// leaves this method without that refresh.
void TFMain::runCommand(const QString& command, const QString& condition, const QString& rights)
{
    try {
        if (!rightsGiven(rights))
            return;
        commands_.run(command, condition);
    } catch (const SilentAbort&) {
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
    updateCommands();
}

void TFMain::updateCommands()
{
    for (auto it = items_.constBegin(); it != items_.constEnd(); ++it) {
        // Enabled follows command availability; visibility follows the item's rule against the
        // current switches.
        it.key()->setEnabled(commands_.available(QString::fromUtf8(it.value()->command)));
        it.key()->setVisible(menuItemVisible(it.value()->rule, switches_));
    }
    // Tool-bar actions are only enabled or disabled, never hidden.
    for (const ToolButton& b : toolBar())
        if (QAction* a = toolAction(QString::fromLatin1(b.objectName)))
            a->setEnabled(commands_.available(QString::fromUtf8(b.command)));
    // A menu whose every item is hidden is hidden too; sub-menus first.
    QStringList paths = menus_.keys();
    // Paths with more '|' come first, so "A|B" is settled before "A", and A sees B's final
    // visibility. A menu with no actions ends up hidden.
    std::sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) { return a.count(u'|') > b.count(u'|'); });
    for (const QString& path : std::as_const(paths)) {
        QMenu* menu = menus_.value(path);
        bool any = false;
        for (QAction* a : menu->actions())
            any = any || a->isVisible();
        menu->menuAction()->setVisible(any);
    }
}

// The switches are stored before the refresh, because updateCommands reads switches_.
void TFMain::applyMenuSwitches(const MenuSwitches& switches)
{
    switches_ = switches;
    updateCommands();
}

QTabWidget* TFMain::formTabs()
{
    // Built on first use. Every call also brings the tab page to the front of the stack.
    if (!tabs_) {
        tabs_ = new QTabWidget(centre_);
        tabs_->setObjectName(QStringLiteral("PCForms"));
        tabs_->setTabPosition(QTabWidget::South);
        tabs_->setTabsClosable(true);
        centre_->addWidget(tabs_);
        // The tab is removed only when close() succeeds.
        connect(tabs_, &QTabWidget::tabCloseRequested, this, [this](int i) {
            // The form runs its own closing steps and may refuse.
            if (QWidget* w = tabs_->widget(i); w && w->close())
                closeFormTab(w);
        });
    }
    centre_->setCurrentWidget(tabs_);
    return tabs_;
}

void TFMain::closeFormTab(QWidget* form)
{
    // Does nothing before the tab strip exists. A form that is not in the strip is left alone, but
    // the empty-strip check still runs.
    if (!tabs_)
        return;
    const int i = tabs_->indexOf(form);
    if (i >= 0) {
        tabs_->removeTab(i);
        // deleteLater lets a form that asks to be closed from inside its own handler finish that
        // handler before it is deleted.
        form->deleteLater();
    }
    if (tabs_->count() == 0)
        centre_->setCurrentWidget(picture_);
}

void TFMain::setPicture(const QString& path)
{
    const QPixmap pixmap(path);
    // A file that cannot be read as an image keeps the current picture or title text.
    if (pixmap.isNull())
        return;
    // The title text is cleared so the pixmap shows alone.
    picture_->setText(QString());
    picture_->setPixmap(pixmap);
}

void TFMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Later shows, for example after a restore, run nothing more.
    if (shown_)
        return;
    shown_ = true;
    // After the window is on screen, as the message loop would deliver it.
    QTimer::singleShot(0, this, &TFMain::firstShow);
}

// Each step emits startStep first. Any failure to log in, including an unset login, ends the
// program before the rest runs.
void TFMain::firstShow()
{
    if (splash_) {
        splash_->close();
        splash_->deleteLater();
        splash_ = nullptr;
    }
    Q_EMIT startStep(QStringLiteral("login"));
    // The login schema steps run before the login form opens.
    db::SchemaSteps(sdm_).LoginSchemaSteps();
    if (!login || !login()) {
        endProgram();
        return;
    }
    Session& s = sdm_.session();
    // A user code containing "DEPT" anywhere, such as "DEPT01", gets only the working-days form
    // and then the end of the program. The match is case-sensitive.
    if (s.CurrentUserCode.contains(QLatin1String("DEPT"))) {
        Q_EMIT startStep(QStringLiteral("workingDays"));
        if (commands_.available(QStringLiteral("modal:TFCalisma")))
            commands_.run(QStringLiteral("modal:TFCalisma"));
        else
            sdm_.ShowInfo(QStringLiteral("Çalışma programları formu bu kurulumda bulunmuyor; program kapanacak."));
        endProgram();
        return;
    }
    Q_EMIT startStep(QStringLiteral("activePeriod"));
    // The active period is applied before the switches are read, because readStartSwitches is
    // passed period_.
    strip_->apply();
    Q_EMIT startStep(QStringLiteral("switches"));
    applyMenuSwitches(readStartSwitches(sdm_, period_));
    Q_EMIT startStep(QStringLiteral("birthdays"));
    // When birthdayCheck is true, the mail form opens as a modal step.
    if (birthdayCheck(sdm_))
        commands_.run(QStringLiteral("modal:TFMail"));
    Q_EMIT startStep(QStringLiteral("showTimeSteps"));
    db::SchemaSteps(sdm_).ShowTimeSteps();
    sdm_.SessionStatusLine();
    Q_EMIT startStep(QStringLiteral("ready"));
}

void TFMain::exitProgram()
{
    // Answering No leaves the window open.
    if (!sdm_.AskYesNo(QStringLiteral("Program Kapanacaktır ; Emin  misiniz ? ")))
        return;
    endProgram();
}

void TFMain::endProgram()
{
    // The flags are set before close(), so closeEvent passes the close through without asking.
    // programEnded is emitted after that.
    ended_ = true;
    closing_ = true;
    close();
    Q_EMIT programEnded();
}

void TFMain::closeEvent(QCloseEvent* e)
{
    // The close is passed through during an end, before the first show, or after an end. Any other
    // close is ignored and becomes the Yes/No question; Yes comes back through endProgram.
    if (closing_ || !shown_ || ended_) {
        QMainWindow::closeEvent(e);
        return;
    }
    e->ignore();
    exitProgram();
}

}  // namespace morvena
