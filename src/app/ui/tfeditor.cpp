/*
 * Provides a single plain-text editor window with open, save and save-as, reused across showEditor
 * calls and deleted when closed. Files are read as UTF-8 or Windows-1254 and always written as
 * UTF-8 through a QSaveFile. Callbacks registered with whenClosed run once, when a close of the
 * window is accepted.
 */
#include "app/ui/tfeditor.h"

#include "core/codepage.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSaveFile>

namespace morvena {

TFEditor::TFEditor(QWidget* parent) : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Feditor"));
    setWindowTitle(QStringLiteral("Editör"));
    // Deletion on close is what empties the static QPointer in showEditor, so the next call builds
    // a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Memo1"));
    text_->setFont(QFont(QStringLiteral("Monospace")));
    setCentralWidget(text_);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Dosya"));
    file->addAction(QStringLiteral("&Aç..."), QKeySequence::Open, this, [this] {
        const QString p = QFileDialog::getOpenFileName(this, QStringLiteral("Aç"), path_);
        if (!p.isEmpty() && !openFile(p))
            QMessageBox::warning(this, windowTitle(), QStringLiteral("Dosya açılamadı: ") + p);
    });
    file->addAction(QStringLiteral("&Kaydet"), QKeySequence::Save, this, [this] {
        QString p = path_;
        // Save with no file yet behaves like save-as. Cancelling the dialog leaves p empty, so
        // nothing is written or reported.
        if (p.isEmpty())
            p = QFileDialog::getSaveFileName(this, QStringLiteral("Kaydet"));
        if (!p.isEmpty() && !saveFile(p))
            QMessageBox::warning(this, windowTitle(), QStringLiteral("Dosya kaydedilemedi: ") + p);
    });
    file->addAction(QStringLiteral("&Farklı Kaydet..."), QKeySequence::SaveAs, this, [this] {
        const QString p = QFileDialog::getSaveFileName(this, QStringLiteral("Farklı Kaydet"), path_);
        if (!p.isEmpty() && !saveFile(p))
            QMessageBox::warning(this, windowTitle(), QStringLiteral("Dosya kaydedilemedi: ") + p);
    });
    resize(800, 600);
}

TFEditor* TFEditor::showEditor(QWidget* parent)
{
    // Only one editor exists at a time. Later calls reuse it whatever parent they pass, because
    // the parent matters only when the window is first created.
    static QPointer<TFEditor> editor;
    if (!editor)
        editor = new TFEditor(parent);
    editor->show();
    editor->raise();
    editor->activateWindow();
    return editor;
}

void TFEditor::whenClosed(const std::function<void()>& then)
{
    if (then)
        whenClosed_.push_back(then);
}

void TFEditor::closeEvent(QCloseEvent* e)
{
    QMainWindow::closeEvent(e);
    if (!e->isAccepted())
        return;
    // The callbacks are moved out before any of them runs, so a callback that registers another
    // one does not disturb this pass. clear then leaves the moved-from vector definitely empty.
    const std::vector<std::function<void()>> waiting = std::move(whenClosed_);
    whenClosed_.clear();
    for (const auto& then : waiting)
        then();
}

bool TFEditor::openFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Old templates and definitions are Windows-1254.
    text_->setPlainText(decodeUtf8OrCp1254(f.readAll()));
    path_ = path;
    setWindowTitle(QStringLiteral("Editör - ") + path);
    return true;
}

bool TFEditor::saveFile(const QString& path)
{
    // Written aside and moved in place, so a failed save keeps the old file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Text is always written as UTF-8, so a Windows-1254 file opened here is saved back as UTF-8.
    f.write(text_->toPlainText().toUtf8());
    if (!f.commit())
        return false;
    // The path and title change only after commit succeeds, so a failed save keeps the previous
    // file name.
    path_ = path;
    setWindowTitle(QStringLiteral("Editör - ") + path);
    return true;
}

}  // namespace morvena
