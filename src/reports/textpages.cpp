/*
 * Lays out text reports for printing. chooseOrientation offers to switch orientation from the
 * widest of the first 16 lines. pageLineCount scales the configured line count down by the A4 side
 * ratio in landscape. paginateText cuts lines into pages. It treats the first dash underline and
 * the line above it as a heading, repeats that heading at the top of each later page, and closes
 * pages with a rule and a page number. The last page is padded to the full length.
 */
#include "reports/textpages.h"

#include "core/prompter.h"

namespace morvena::reports {

namespace {

// Nothing but blanks and `mark`, with at least one `mark`; the underline
// also needs a blank between its columns.
bool onlyBlanksAnd(const QString& line, QChar mark, bool needBlank)
{
    // With needBlank set, a solid "-----" is rejected while "---- ----" passes. An empty line
    // always fails, because it has no mark.
    if (!line.contains(mark) || (needBlank && !line.contains(QLatin1Char(' '))))
        return false;
    for (QChar c : line)
        if (c != mark && c != QLatin1Char(' '))
            return false;
    return true;
}

QString pageNumber(int n, bool last)
{
    // Every page number but the last gets a trailing blank.
    return QStringLiteral(" Sayfa : ") + QString::number(n) + (last ? QString() : QStringLiteral(" "));
}

}  // namespace

Orientation chooseOrientation(const QStringList& lines, Orientation current, int landscapeLimit, int fontSize,
                              Prompter& prompter)
{
    qsizetype width = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(16, lines.size()); ++i)
        width = std::max(width, lines[i].size());
    const QString w = QString::number(width) + QStringLiteral(" : ");
    // A width exactly equal to the limit triggers neither question.
    if (current == Orientation::Portrait && width > landscapeLimit) {
        if (prompter.askYesNo(w + QStringLiteral("Rapor genişliği çok fazla, yatay baskı yapılsın mı ?")))
            return Orientation::Landscape;
    } else if (current == Orientation::Landscape && width < landscapeLimit && fontSize < 10) {
        if (prompter.askYesNo(w + QStringLiteral("Rapor genişliği dikey baskı için uygun , dikey baskı yapılsın mı ? ")))
            return Orientation::Portrait;
    }
    return current;
}

int pageLineCount(int setting, Orientation orientation)
{
    // Integer division truncates, so a setting of 66 gives 66 * 210 / 297 = 46 lines in landscape.
    return orientation == Orientation::Landscape ? setting * 210 / 297 : setting;
}

QList<TextPage> paginateText(const QStringList& lines, int linesPerPage)
{
    // Room for the footer, the repeated heading and at least a line.
    const int perPage = std::max(linesPerPage, 10);
    QList<TextPage> pages;
    TextPage page;
    bool bold = true;
    bool haveHeading = false;
    PageLine heading1, heading2;
    int number = 1;

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& text = lines[i];
        // Once a heading exists, a page closes at perPage - 3 lines plus blank, rule and number,
        // making perPage lines (57 + 3 = 60 for 60). The next page starts with three blanks and
        // the two heading lines.
        if (haveHeading && page.size() >= perPage - 3) {
            page << PageLine{} << PageLine{QStringLiteral(" ___________")} << PageLine{pageNumber(number++, false)};
            pages << page;
            page = {PageLine{}, PageLine{}, PageLine{}, heading1, heading2};
        } else if (!haveHeading && page.size() >= perPage) {
            pages << page;
            page.clear();
            ++number;
        }
        bool lineBold = bold;
        // Only the first underline counts. The line above it becomes the first heading, and lines
        // after it print normal until an "=" line.
        if (!haveHeading && onlyBlanksAnd(text, QLatin1Char('-'), true)) {
            haveHeading = true;
            heading1 = PageLine{i > 0 ? lines[i - 1] : QString(), true};
            heading2 = PageLine{text, true};
            lineBold = true;
            bold = false;
        } else if (onlyBlanksAnd(text, QLatin1Char('='), false)) {
            bold = lineBold = true;
        }
        page << PageLine{text, lineBold};
    }
    // The last page is filled and closed with its number.
    if (page.size() > perPage - 2) {
        pages << page;
        page.clear();
        ++number;
    }
    // Padding to perPage - 2 plus the two footer lines makes the last page exactly perPage lines.
    while (page.size() < perPage - 2)
        page << PageLine{};
    page << PageLine{QStringLiteral(" ___________")} << PageLine{pageNumber(number, true)};
    pages << page;
    return pages;
}

}  // namespace morvena::reports
