#pragma once

#include "core/prompter.h"

#include <functional>

namespace morvena {

// The prompter of batch work: messages go to standard error, questions are
// answered by a rule (yes unless told otherwise), passwords are read from
// standard input one line each, nothing else can be typed.
class ConsolePrompter final : public Prompter {
public:
    void showInfo(const QString& text) override;
    void showWarning(const QString& text) override;
    void showError(const QString& text) override;
    bool askYesNo(const QString& text) override;
    Answer askYesNoCancel(const QString& text) override;
    bool askText(const QString&, const QString&, QString&) override { return false; }
    bool askPassword(const QString& caption, const QString& prompt, QString& value) override;
    QString chooseFile(const QString&, const QString&, const QString&) override { return {}; }
    int errorCount() const { return errors_; }
    // Decides each question; empty: yes.
    std::function<bool(const QString& question)> answer;

private:
    int errors_ = 0;
};

}  // namespace morvena
