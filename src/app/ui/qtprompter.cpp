/*
 * Carries out the prompter's requests with Qt dialogs, each parented to whichever window is active
 * or, failing that, the main window given to setMainWindow. Status text and pictures go to the
 * main window only and are dropped when it is unset or gone. The busy cursor is reference-counted,
 * so nested busy calls set and restore it only once.
 */
#include "app/ui/qtprompter.h"

#include "app/ui/tfmain.h"
#include "core/session.h"
#include "core/ui/tfsifregir.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

namespace morvena {

void QtPrompter::setMainWindow(QMainWindow* w) { main_ = w; }

// The result is null when no window is active and the main window was never set or has been
// destroyed (the QPointer then reads null). The dialogs are then shown without a parent.
QWidget* QtPrompter::parent() const { return QApplication::activeWindow() ? QApplication::activeWindow() : main_.data(); }

void QtPrompter::showInfo(const QString& text)
{
    QMessageBox::information(parent(), Session::ApplicationTitle, text);
}

void QtPrompter::showWarning(const QString& text)
{
    QMessageBox::warning(parent(), Session::ApplicationTitle, text);
}

void QtPrompter::showError(const QString& text)
{
    QMessageBox::critical(parent(), Session::ApplicationTitle, text);
}

void QtPrompter::showPlain(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, Session::ApplicationTitle, text, QMessageBox::Ok, parent());
    box.exec();
}

bool QtPrompter::askYesNo(const QString& text)
{
    return QMessageBox::question(parent(), Session::ApplicationTitle, text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

bool QtPrompter::askWarningDefaultNo(const QString& title, const QString& text)
{
    // Unlike askYesNo, the title comes from the caller and No is the default button, so pressing
    // Enter declines.
    return QMessageBox::warning(parent(), title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

Answer QtPrompter::askYesNoCancel(const QString& text)
{
    switch (QMessageBox::question(parent(), Session::ApplicationTitle, text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Cancel, and closing the box with Escape, both map to Answer::Cancel.
    default: return Answer::Cancel;
    }
}

bool QtPrompter::askText(const QString& caption, const QString& prompt, QString& value)
{
    bool ok = false;
    const QString v = QInputDialog::getText(parent(), caption, prompt, QLineEdit::Normal, value, &ok);
    // value is left untouched when the dialog is cancelled, so the caller keeps its previous text.
    if (ok)
        value = v;
    return ok;
}

bool QtPrompter::askPassword(const QString& caption, const QString& prompt, QString& value)
{
    return TFSifreGir::ask(parent(), caption, prompt, value);
}

void QtPrompter::showPicture(const QString& path)
{
    // Only a main window that is a TFMain can show pictures; with any other window, or none, the
    // request is ignored.
    if (auto* main = qobject_cast<TFMain*>(main_.data()))
        main->setPicture(path);
}

QString QtPrompter::chooseFile(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent(), caption, folder, filter);
}

QString QtPrompter::chooseSaveFile(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent(), caption, folder, filter);
}

void QtPrompter::showStatus(int panel, const QString& text)
{
    if (!main_ || !main_->statusBar())
        return;
    // Panels are found by object name, so panel 2 updates the status-bar label named "Panel2"; a
    // missing label is skipped silently.
    const QString name = QStringLiteral("Panel%1").arg(panel);
    if (auto* label = main_->statusBar()->findChild<QLabel*>(name))
        label->setText(text);
}

void QtPrompter::setBusy(bool busy)
{
    if (busy) {
        // Example: busy, busy, not busy, not busy sets the wait cursor on the first call and
        // restores it on the fourth. Further not-busy calls at depth zero do nothing.
        if (busyDepth_++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace morvena
