/*
 * Sets up and fills the one-column database-name grid that the database choice dialogs share.
 */
#include "app/dialogs/databasegrid.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"

#include <QHeaderView>
#include <QTableWidget>

namespace morvena {

void setUpDatabaseGrid(QTableWidget* grid)
{
    grid->setObjectName(QStringLiteral("DBG"));
    grid->setHorizontalHeaderLabels({QStringLiteral("name")});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool loadDatabaseGrid(TFSDM& sdm, QTableWidget* grid, const std::function<QStringList()>& list)
{
    // The grid is emptied before listing, so a throwing list leaves no stale names behind.
    grid->setRowCount(0);
    QStringList names;
    try {
        // The busy scope ends with the try block, before the rows are built.
        BusyScope busy(sdm.prompter());
        names = list();
    } catch (const UserError& e) {
        sdm.ShowInfo(e.message());
        return false;
    }
    grid->setRowCount(int(names.size()));
    for (int i = 0; i < names.size(); ++i)
        grid->setItem(i, 0, new QTableWidgetItem(names.at(i)));
    // Making the first row current lets a choose button work without a click.
    if (!names.isEmpty())
        grid->setCurrentCell(0, 0);
    return true;
}

}  // namespace morvena
