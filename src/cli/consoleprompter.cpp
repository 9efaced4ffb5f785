/*
 * Answers the program's questions in batch runs without a screen. Every message becomes one
 * standard-error line with a Turkish prefix for its kind, and errors are counted for errorCount.
 * Yes/No questions are settled by the answer rule, or Yes when it is empty, and the choice is
 * echoed. Passwords are read one line at a time from standard input.
 */
#include "cli/consoleprompter.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace morvena {

namespace {
void line(const char* kind, const QString& text)
{
    std::fprintf(stderr, "%s%s\n", kind, text.toUtf8().constData());
}
}  // namespace

void ConsolePrompter::showInfo(const QString& text) { line("", text); }
void ConsolePrompter::showWarning(const QString& text) { line("uyarı: ", text); }

void ConsolePrompter::showError(const QString& text)
{
    // The count goes up before printing, so the message is counted even if the output fails.
    ++errors_;
    line("hata: ", text);
}

bool ConsolePrompter::askYesNo(const QString& text)
{
    // Without a rule every question is answered Yes; the question and the chosen answer are
    // echoed, e.g. "? Devam? -> Evet".
    const bool yes = !answer || answer(text);
    line("? ", text + (yes ? QStringLiteral(" -> Evet") : QStringLiteral(" -> Hayır")));
    return yes;
}

Answer ConsolePrompter::askYesNoCancel(const QString& text)
{
    // Cancel is never returned; the question follows the Yes/No rule.
    return askYesNo(text) ? Answer::Yes : Answer::No;
}

bool ConsolePrompter::askPassword(const QString& caption, const QString& prompt, QString& value)
{
    std::string typed;
    // At end of input or on a read failure, false is returned and value is left unchanged.
    if (!std::getline(std::cin, typed)) {
        line("hata: ", prompt + QStringLiteral(": standart girişten okunamadı"));
        return false;
    }
    // A trailing '\r' from CRLF input is removed, so it does not become part of the password.
    if (!typed.empty() && typed.back() == '\r')
        typed.pop_back();
    value = QString::fromStdString(typed);
    return true;
}

}  // namespace morvena
