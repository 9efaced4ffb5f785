#pragma once

#include "reports/orientation.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace morvena {
class Prompter;
}

namespace morvena::reports {

// The widest of the first 16 lines decides: a report wider than the limit
// offers landscape; in landscape a narrower one (font under 10) offers
// portrait back.
Orientation chooseOrientation(const QStringList& lines, Orientation current, int landscapeLimit, int fontSize,
                              Prompter& prompter);

// "Windows Çıktısında Satır Sayısı" as it holds for the orientation.
int pageLineCount(int setting, Orientation orientation);

struct PageLine {
    QString text;
    bool bold = false;
};
using TextPage = QList<PageLine>;

// Text lines cut into printed pages of `linesPerPage` lines: the column
// titles over the first "-" underline are repeated (bold) on every page,
// each page ends with its number, the last one filled to the end.
QList<TextPage> paginateText(const QStringList& lines, int linesPerPage);

}  // namespace morvena::reports
