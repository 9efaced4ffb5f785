/*
 * A Prompter that answers yes to every yes/no and yes/no/cancel question and drops every message.
 */
#pragma once

#include "core/prompter.h"

namespace morvena::bench {

// Confirms every question and keeps quiet, as a batch run would.
class QuietPrompter final : public Prompter {
public:
    void showInfo(const QString&) override {}
    void showWarning(const QString&) override {}
    void showError(const QString&) override {}
    bool askYesNo(const QString&) override { return true; }
    Answer askYesNoCancel(const QString&) override { return Answer::Yes; }
    // Text and password prompts are declined and leave the text unset; chooseFile returns an empty
    // path.
    bool askText(const QString&, const QString&, QString&) override { return false; }
    bool askPassword(const QString&, const QString&, QString&) override { return false; }
    QString chooseFile(const QString&, const QString&, const QString&) override { return {}; }
};

}  // namespace morvena::bench
