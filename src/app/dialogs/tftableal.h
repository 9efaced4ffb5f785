#pragma once

#include "core/database.h"

#include <QDialog>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace morvena {

class TFSDM;

// Copies one table of another company (a database of the server's list,
// or a desktop file) into the company we work on.
class TFTableAl : public QDialog {
    Q_OBJECT
public:
    explicit TFTableAl(TFSDM& sdm, QWidget* parent = nullptr);

private:
    bool serverMode() const;
    void loadDatabases();
    void databaseChosen();
    void openFileClicked();
    void loadTables(const ConnectionParams& source);
    void copyClicked();
    void updateButtons();

    TFSDM& sdm_;
    QListWidget* databases_;
    QPushButton* openFile_;
    QLabel* file_;
    QListWidget* tables_;
    QPushButton* copy_;
    QPushButton* close_;
    std::optional<ConnectionParams> source_;
};

}  // namespace morvena
