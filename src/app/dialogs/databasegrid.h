#pragma once

#include <QStringList>
#include <functional>

class QTableWidget;

namespace morvena {

class TFSDM;

// A read-only one-column grid of database names ("DBG"), one row selected.
void setUpDatabaseGrid(QTableWidget* grid);

// Fills a one-column grid with the database names `list` returns, with the
// busy cursor up; a failure is shown and leaves the grid empty. False then.
bool loadDatabaseGrid(TFSDM& sdm, QTableWidget* grid, const std::function<QStringList()>& list);

}  // namespace morvena
