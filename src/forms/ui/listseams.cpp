/*
 * Holds the seams every new list form copies, built once on first use, with only openFile preset
 * to the desktop's default program.
 */
#include "forms/ui/listseams.h"

#include <QDesktopServices>
#include <QUrl>

namespace morvena {

ListFormSeams& defaultListFormSeams()
{
    static ListFormSeams seams = [] {
        ListFormSeams s;
        s.openFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
        return s;
    }();
    return seams;
}

}  // namespace morvena
