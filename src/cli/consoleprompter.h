#pragma once

#include "core/prompter.h"

namespace morvena {

// The prompter of batch work: messages go to standard error, every
// confirmation counts as yes, nothing can be typed.
class ConsolePrompter final : public Prompter {
public:
    void showInfo(const QString& text) override;
    void showWarning(const QString& text) override;
    void showError(const QString& text) override;
    bool askYesNo(const QString& text) override;
    Answer askYesNoCancel(const QString& text) override;
    bool askText(const QString&, const QString&, QString&) override { return false; }
    bool askPassword(const QString&, const QString&, QString&) override { return false; }
    QString chooseFile(const QString&, const QString&, const QString&) override { return {}; }
    int errorCount() const { return errors_; }

private:
    int errors_ = 0;
};

}  // namespace morvena
