#include "cli/consoleprompter.h"

#include <cstdio>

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
    ++errors_;
    line("hata: ", text);
}

bool ConsolePrompter::askYesNo(const QString& text)
{
    line("? ", text + QStringLiteral(" -> Evet"));
    return true;
}

Answer ConsolePrompter::askYesNoCancel(const QString& text)
{
    line("? ", text + QStringLiteral(" -> Evet"));
    return Answer::Yes;
}

}  // namespace morvena
