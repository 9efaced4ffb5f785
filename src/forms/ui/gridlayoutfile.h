#pragma once

#include "core/inifile.h"

#include <QString>

namespace morvena {

class ListGrid;

// The column layouts of a form's grids in its grid layout file: one section
// per view ("DBG", "RDBD", "DBD") holding the fields the layout was made
// for, the header state (order, widths, visibility) and the sort order.
class GridLayoutFile {
public:
    explicit GridLayoutFile(const QString& path);

    bool exists() const;
    void store(const QString& view, const ListGrid& grid, const QString& sort = {});
    bool save() const { return ini_.save(); }
    // False when the file has no layout for these fields.
    bool restore(const QString& view, ListGrid& grid) const;
    QString sort(const QString& view) const;
    bool remove() const;

private:
    QString path_;
    IniFile ini_;
};

}  // namespace morvena
