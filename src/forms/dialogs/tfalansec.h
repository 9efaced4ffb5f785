#pragma once

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace morvena {

class Database;

// "Alan Seçimi": picks an ordered subset of field names. Entries may carry
// data that moves with them between the lists. The report design form
// fills it from a table and takes the SELECT it builds.
class TFAlanSec : public QDialog {
    Q_OBJECT
public:
    explicit TFAlanSec(QWidget* parent = nullptr);

    void addCandidate(const QString& text, const QVariant& data = {});
    void addChosen(const QString& text, const QVariant& data = {});
    QStringList candidates() const;
    QStringList chosen() const;
    QVariantList chosenData() const;

    // The fields of a table (or view) as candidates and sort choices. False,
    // leaving the lists empty, when the catalogue does not know the table.
    bool loadTableFields(Database& db, const QString& table);
    const QString& tableName() const { return table_; }

    // "&Aktar": the statement for the report designer's editor.
    QString selectText() const;
    static QString buildSelect(const QStringList& fields, const QString& table, bool allFields,
                               const QString& sortField);

protected:
    void showEvent(QShowEvent* event) override;

    QListWidget* srcList_;
    QListWidget* dstList_;
    QLabel* sortLabel_;
    QComboBox* sort_;
    QCheckBox* all_;

private:
    void moveSelected(QListWidget* from, QListWidget* to);
    void moveAll(QListWidget* from, QListWidget* to);
    void selectAfterMove(QListWidget* list, int index);
    void moveChosen(int step);
    void setButtons();

    QPushButton* include_;
    QPushButton* includeAll_;
    QPushButton* exclude_;
    QPushButton* excludeAll_;
    QPushButton* up_;
    QPushButton* down_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QString table_;
};

}  // namespace morvena
