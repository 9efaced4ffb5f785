#pragma once

#include <QString>
#include <QStringList>

namespace morvena {

enum class Answer { Yes, No, Cancel };

// The only way domain code talks to the user. The program installs a widget
// implementation; tests install a scripted one; batch tools answer by rule.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual void showInfo(const QString& text) = 0;
    virtual void showWarning(const QString& text) = 0;
    virtual void showError(const QString& text) = 0;
    // A box without icon (used where the system shows a bare message).
    virtual void showPlain(const QString& text) { showInfo(text); }
    virtual bool askYesNo(const QString& text) = 0;
    virtual Answer askYesNoCancel(const QString& text) = 0;
    // A warning question under its own title whose default button is "No":
    // Enter keeps what it guards.
    virtual bool askWarningDefaultNo(const QString& /*title*/, const QString& text) { return askYesNo(text); }
    // Returns false when the user cancelled; value holds the typed text.
    virtual bool askText(const QString& caption, const QString& prompt, QString& value) = 0;
    virtual bool askPassword(const QString& caption, const QString& prompt, QString& value) = 0;
    // Empty result: cancelled.
    virtual QString chooseFile(const QString& caption, const QString& folder, const QString& filter) = 0;
    // A file to write; empty result: cancelled.
    virtual QString chooseSaveFile(const QString& caption, const QString& folder, const QString& filter)
    {
        return chooseFile(caption, folder, filter);
    }

    // Status bar panel; silently ignored where there is no status bar.
    virtual void showStatus(int panel, const QString& text) {}
    // Main window picture; empty path clears it.
    virtual void showPicture(const QString& path) {}
    // Hour-glass cursor around long helpers.
    virtual void setBusy(bool busy) {}
    // Progress of long runs: position of total; total 0 ends the bar.
    virtual void progress(int position, int total, const QString& text) {}
};

// A prompter that shows nothing and answers "no" (used until a real one is
// set), or "yes" to every question, as a batch run would.
class SilentPrompter final : public Prompter {
public:
    explicit SilentPrompter(bool answerYes = false) : yes_(answerYes) {}
    void showInfo(const QString&) override {}
    void showWarning(const QString&) override {}
    void showError(const QString&) override {}
    bool askYesNo(const QString&) override { return yes_; }
    Answer askYesNoCancel(const QString&) override { return yes_ ? Answer::Yes : Answer::Cancel; }
    bool askText(const QString&, const QString&, QString&) override { return false; }
    bool askPassword(const QString&, const QString&, QString&) override { return false; }
    QString chooseFile(const QString&, const QString&, const QString&) override { return {}; }

private:
    bool yes_;
};

// Keeps the busy cursor up for a scope.
class BusyScope {
public:
    explicit BusyScope(Prompter& p) : p_(p) { p_.setBusy(true); }
    ~BusyScope() { p_.setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Prompter& p_;
};

}  // namespace morvena
