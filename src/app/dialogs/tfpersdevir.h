#pragma once

#include "core/database.h"

#include <QDialog>
#include <optional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace morvena {

class TFSDM;

// Carries an old company's definitions and personnel over into the empty
// company we work on, or only the cumulative tax bases of the cards.
class TFPersDevir : public QDialog {
    Q_OBJECT
public:
    explicit TFPersDevir(TFSDM& sdm, QWidget* parent = nullptr);

private:
    bool serverMode() const;
    void openFileClicked();
    // The old company's connection; empty (after the message) when none is chosen.
    std::optional<ConnectionParams> oldCompany();
    void carryOverClicked();
    void cumulativeClicked();

    TFSDM& sdm_;
    QListWidget* companies_;
    QPushButton* openFile_;
    QLabel* file_;
    QProgressBar* progress_;
    QLabel* current_;
    QListWidget* copied_;
    QPushButton* carryOver_;
    QPushButton* cumulative_;
    QPushButton* close_;
    QString filePath_;
};

}  // namespace morvena
