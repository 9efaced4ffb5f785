#pragma once

#include "forms/ui/listgrid.h"

#include <QWidget>
#include <functional>

class QLabel;
class QHBoxLayout;
class QPushButton;

namespace morvena {

class TDDSet;
class TFSDM;

// What a detail list of a record page shows: the rows of `table` whose
// `key` equals the master row's.
struct DetailDef {
    QString table;
    QString key = QStringLiteral("SICILID");
    QString order = {};
    QList<ListGrid::Column> columns = {};
    // Extra SELECT columns ("T.*, <expr> AS X"); empty reads every field.
    QString selectColumns = {};
};

// A detail list on a tab of the record page: its dataset follows the
// master's current row (bound, never pasted), opens only while the tab is
// shown and closes when it is hidden. New rows get the master's key, then
// the owner's defaults; an info line under the grid shows what the owner
// works out (a balance, a total).
class DetailTab : public QWidget {
    Q_OBJECT
public:
    DetailTab(TFSDM& sdm, TDDSet& master, DetailDef def, QWidget* parent = nullptr);
    ~DetailTab() override;

    TDDSet& dataset() { return *ds_; }
    ListGrid* grid() const { return grid_; }
    QLabel* infoLine() const { return info_; }
    const DetailDef& def() const { return def_; }
    // A button of the tab's own (beside "Ekle", "Sil").
    QPushButton* addButton(const QString& name, const QString& text, const std::function<void()>& run);

    std::function<void(TDDSet&)> onNewRow;
    std::function<QString(TDDSet&)> info;

    // Reads the rows of the master's current row again (when shown).
    void reopen();
    void closeRows();
    void refreshInfo();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void addRow();
    void deleteRow();

    TFSDM& sdm_;
    TDDSet& master_;
    DetailDef def_;
    TDDSet* ds_;
    ListGrid* grid_;
    QLabel* info_;
    QHBoxLayout* buttons_;
};

}  // namespace morvena
