/*
 * Saves and restores a grid's header layout per view in an IniFile section, with the field list it
 * was made for so a layout for other fields is refused. store changes only the loaded file; save
 * writes it out.
 */
#include "forms/ui/gridlayoutfile.h"

#include "forms/tddset.h"
#include "forms/ui/listgrid.h"

#include <QFile>
#include <QHeaderView>

namespace morvena {

namespace {

// Field names in dataset order joined by commas; empty when the grid has no dataset.
QString fieldList(const ListGrid& grid)
{
    QStringList names;
    if (const TDDSet* ds = grid.dataset())
        for (int i = 0; i < ds->fieldCount(); ++i)
            names << ds->field(i).name;
    return names.join(u',');
}

}  // namespace

GridLayoutFile::GridLayoutFile(const QString& path) : path_(path), ini_(path) { ini_.load(); }

bool GridLayoutFile::exists() const { return QFile::exists(path_); }

void GridLayoutFile::store(const QString& view, const ListGrid& grid, const QString& sort)
{
    ini_.setValue(view, QStringLiteral("Alanlar"), fieldList(grid));
    ini_.setValue(view, QStringLiteral("Durum"), QString::fromLatin1(grid.horizontalHeader()->saveState().toBase64()));
    ini_.setValue(view, QStringLiteral("Sıralama"), sort);
}

bool GridLayoutFile::restore(const QString& view, ListGrid& grid) const
{
    const QString state = ini_.value(view, QStringLiteral("Durum"));
    // A layout made for other fields (the table changed) is left alone.
    if (state.isEmpty() || ini_.value(view, QStringLiteral("Alanlar")) != fieldList(grid))
        return false;
    // Secret columns are hidden again, since the saved state may show them.
    const bool restored = grid.horizontalHeader()->restoreState(QByteArray::fromBase64(state.toLatin1()));
    grid.hideSecrets();
    return restored;
}

QString GridLayoutFile::sort(const QString& view) const { return ini_.value(view, QStringLiteral("Sıralama")); }

// A missing file counts as removed.
bool GridLayoutFile::remove() const { return !exists() || QFile::remove(path_); }

}  // namespace morvena
