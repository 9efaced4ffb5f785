#pragma once

#include "core/prompter.h"

#include <QMap>
#include <QStringList>
#include <deque>
#include <functional>

namespace morvena::test {

// Records what the program shows and answers questions from queues.
class ScriptedPrompter : public Prompter {
public:
    QStringList infos, warnings, errors, plains, questions;
    QStringList questionTitles;  // of the questions that have their own title
    QMap<int, QStringList> statuses;  // by panel
    QStringList pictures;
    std::deque<Answer> answers;       // for askYesNo / askYesNoCancel
    std::deque<QString> texts;        // for askText / askPassword; a null QString cancels
    std::deque<QString> files;        // for chooseFile / chooseSaveFile; none left cancels
    // Called as each box or question comes, before it is recorded.
    std::function<void(const QString&)> onBox;
    int busyDepth = 0;
    int maxBusyDepth = 0;

    void showInfo(const QString& t) override { box(t), infos << t; }
    void showWarning(const QString& t) override { box(t), warnings << t; }
    void showError(const QString& t) override { box(t), errors << t; }
    void showPlain(const QString& t) override { box(t), plains << t; }
    bool askYesNo(const QString& t) override { return box(t), next(t) == Answer::Yes; }
    Answer askYesNoCancel(const QString& t) override { return box(t), next(t); }
    bool askWarningDefaultNo(const QString& title, const QString& t) override
    {
        questionTitles << title;
        return askYesNo(t);
    }
    bool askText(const QString& caption, const QString& prompt, QString& value) override;
    bool askPassword(const QString& caption, const QString& prompt, QString& value) override;
    QString chooseFile(const QString&, const QString&, const QString&) override
    {
        if (files.empty())
            return {};
        QString f = files.front();
        files.pop_front();
        return f;
    }
    void showStatus(int panel, const QString& t) override { statuses[panel] << t; }
    void showPicture(const QString& p) override { pictures << p; }
    void setBusy(bool b) override
    {
        busyDepth += b ? 1 : -1;
        maxBusyDepth = std::max(maxBusyDepth, busyDepth);
    }

    // Every box shown, in no particular order of kind.
    int boxCount() const { return int(infos.size() + warnings.size() + errors.size() + plains.size()); }
    void clear();

private:
    Answer next(const QString& question);
    void box(const QString& t)
    {
        if (onBox)
            onBox(t);
    }
};

}  // namespace morvena::test
