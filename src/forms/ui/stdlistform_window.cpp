// The form as a window: its opening size, its place on the screen and the
// geometry each user leaves it with; as a tab: its own keys first.
#include "core/inifile.h"
#include "core/installdir.h"
#include "core/tfsdm.h"
#include "forms/ui/stdlistform.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

namespace morvena {

namespace {

const QString kGeometryKey = QStringLiteral("Geometri");
constexpr int kMinWidth = 640;
constexpr int kMinHeight = 480;

// Eats the key press that follows a shortcut the form has already run; it
// comes at once, so the eater goes with the next turn of the event loop.
class KeyPressEater : public QObject {
public:
    KeyPressEater(QKeyCombination keys, QObject* parent) : QObject(parent), keys_(keys)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->keyCombination() != keys_)
            return false;
        qApp->removeEventFilter(this);
        return true;
    }

private:
    QKeyCombination keys_;
};

}  // namespace

bool StdListForm::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride && !isWindow()) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QKeyCombination keys(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key()));
        if (runOwnShortcut(QKeySequence(keys))) {
            // Accepted: no shortcut of the main window runs, and the key
            // press that follows must not reach the focused editor either.
            new KeyPressEater(k->keyCombination(), this);
            e->accept();
            return true;
        }
    }
    return QMainWindow::event(e);
}

void StdListForm::keepShortcutsInside()
{
    for (QShortcut* s : findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        if (s->context() == Qt::WindowShortcut)
            s->setContext(Qt::WidgetWithChildrenShortcut);
    for (QAction* a : findChildren<QAction*>())
        if (!a->shortcuts().isEmpty() && a->shortcutContext() == Qt::WindowShortcut)
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

bool StdListForm::runOwnShortcut(const QKeySequence& keys)
{
    for (QShortcut* s : findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        if (s->isEnabled() && s->key() == keys) {
            Q_EMIT s->activated();
            return true;
        }
    for (QAction* a : findChildren<QAction*>())
        if (a->isEnabled() && a->shortcuts().contains(keys)) {
            a->trigger();
            return true;
        }
    return false;
}

QString StdListForm::geometryFilePath() const
{
    const QString user = sdm_.session().CurrentUserCode;
    const QString folder = user.isEmpty() ? QStringLiteral("Tnm") : QStringLiteral("Tnm/") + SafeFileName(user);
    return sdm_.installDir().path(folder + QStringLiteral("/Pencereler.ini"));
}

void StdListForm::placeWindow()
{
    // A tab of the main window, or a form the user maximised, is not placed.
    if (placed_ || !isWindow() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    placed_ = true;
    IniFile ini(geometryFilePath());
    ini.load();
    const QString saved = ini.value(formName(), kGeometryKey);
    if (!saved.isEmpty() && restoreGeometry(QByteArray::fromBase64(saved.toLatin1())))
        return;

    const QScreen* s = screen();
    const QRect available = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    // Wide enough for every column of the list, frames and scroll bar included.
    int columns = 0;
    for (const ListGrid::Column& c : DBG_->shownColumns())
        columns += c.width > 0 ? c.width : DBG_->horizontalHeader()->defaultSectionSize();
    constexpr int kMargins = 32;  // page and layout margins around the grid
    const int chrome = DBG_->verticalHeader()->sizeHint().width() + DBG_->verticalScrollBar()->sizeHint().width()
                       + 2 * DBG_->frameWidth() + kMargins;
    int w = qMax(qMax(kMinWidth, designedSize_.width()), columns + chrome);
    int h = designedSize_.height() > 0 ? designedSize_.height() : qMax(kMinHeight, available.height() * 2 / 3);
    // The window's frame counts against the screen too.
    w = qMin(w, available.width() - (frameGeometry().width() - width()));
    h = qMin(h, available.height() - (frameGeometry().height() - height()));
    resize(w, h);
    // Centred on the main window (the parent), else on the screen.
    const QRect anchor = parentWidget() ? parentWidget()->window()->frameGeometry() : available;
    QRect frame(QPoint(0, 0), frameGeometry().size());
    frame.moveCenter(anchor.center());
    frame.moveLeft(qBound(available.left(), frame.left(), qMax(available.left(), available.right() - frame.width() + 1)));
    frame.moveTop(qBound(available.top(), frame.top(), qMax(available.top(), available.bottom() - frame.height() + 1)));
    move(frame.topLeft());
}

void StdListForm::rememberGeometry()
{
    if (!isWindow() || !placed_)
        return;
    IniFile ini(geometryFilePath());
    ini.load();
    ini.setValue(formName(), kGeometryKey, QString::fromLatin1(saveGeometry().toBase64()));
    // A layout that cannot be kept costs the user nothing but the place.
    ini.save();
}

}  // namespace morvena
