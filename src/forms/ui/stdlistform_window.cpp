// The form as a window: its opening size, its place on the screen and the
// geometry each user leaves it with.
#include "core/inifile.h"
#include "core/installdir.h"
#include "core/tfsdm.h"
#include "forms/ui/stdlistform.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

namespace morvena {

namespace {

const QString kGeometryKey = QStringLiteral("Geometri");
constexpr int kMinWidth = 640;
constexpr int kMinHeight = 480;

}  // namespace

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
    QDir().mkpath(QFileInfo(ini.path()).absolutePath());
    // A layout that cannot be kept costs the user nothing but the place.
    ini.save();
}

}  // namespace morvena
