/*
 * Declares the Qt implementation of the prompter interface, holding a guarded pointer to the main
 * window and a depth counter for the busy cursor. Dialogs work without a main window, but status
 * and picture requests have no effect until setMainWindow has been given a live window.
 */
#pragma once

#include "core/prompter.h"

#include <QPointer>
#include <QWidget>

class QMainWindow;

namespace morvena {

// The program's prompter: message boxes titled with the application title,
// input dialogs, the override cursor, and the main window's status bar.
class QtPrompter final : public Prompter {
public:
    void setMainWindow(QMainWindow* w);

    void showInfo(const QString& text) override;
    void showWarning(const QString& text) override;
    void showError(const QString& text) override;
    void showPlain(const QString& text) override;
    bool askYesNo(const QString& text) override;
    Answer askYesNoCancel(const QString& text) override;
    bool askWarningDefaultNo(const QString& title, const QString& text) override;
    bool askText(const QString& caption, const QString& prompt, QString& value) override;
    bool askPassword(const QString& caption, const QString& prompt, QString& value) override;
    QString chooseFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString chooseSaveFile(const QString& caption, const QString& folder, const QString& filter) override;
    void showStatus(int panel, const QString& text) override;
    void showPicture(const QString& path) override;
    void setBusy(bool busy) override;

private:
    QWidget* parent() const;
    // QPointer clears itself when the window is destroyed, so later calls see null instead of a
    // dangling pointer.
    QPointer<QMainWindow> main_;
    // Number of setBusy(true) calls not yet matched by setBusy(false); it never goes below zero.
    int busyDepth_ = 0;
};

}  // namespace morvena
