/*
 * Answers the program's questions from queues filled by the test, front first, and records each
 * question's text; clear() empties the records but leaves the queued answers, texts and files in
 * place.
 */
#include "support/scriptedprompter.h"

namespace morvena::test {

Answer ScriptedPrompter::next(const QString& question)
{
    questions << question;
    // An empty queue answers Cancel, which askYesNo reads as no.
    if (answers.empty())
        return Answer::Cancel;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

bool ScriptedPrompter::askText(const QString& caption, const QString& prompt, QString& value)
{
    // Text questions are recorded as "caption|prompt"; askPassword draws on the same queue.
    questions << caption + u'|' + prompt;
    if (texts.empty())
        return false;
    const QString t = texts.front();
    texts.pop_front();
    // A null queued string stands for the user cancelling, and value is left as it was.
    if (t.isNull())
        return false;
    value = t;
    return true;
}

bool ScriptedPrompter::askPassword(const QString& caption, const QString& prompt, QString& value)
{
    return askText(caption, prompt, value);
}

void ScriptedPrompter::clear()
{
    infos.clear();
    warnings.clear();
    errors.clear();
    plains.clear();
    questions.clear();
    questionTitles.clear();
    statuses.clear();
    pictures.clear();
}

}  // namespace morvena::test
