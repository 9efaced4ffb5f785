#pragma once

#include <QDialog>

class QFileSystemModel;
class QTreeView;

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

// "Raporlar": the report tree of the "Raporlar" folder; groups are
// sub-folders, reports are definition files. "&Raporla" runs the chosen
// one through the query form, "&Tasarla" opens the report design form.
class TFRaporlar : public QDialog {
    Q_OBJECT
public:
    TFRaporlar(TFSDM& sdm, QWidget* parent = nullptr);

    QTreeView* tree() const { return tree_; }
    QString currentPath() const;
    void select(const QString& path);
    void runReport();  // "&Raporla"
    void design();     // "&Tasarla"
    void addGroup();   // "Grup Ekle"

private:
    TFSDM& sdm_;
    QString root_;
    QFileSystemModel* model_;
    QTreeView* tree_;
};

}  // namespace morvena::reports
