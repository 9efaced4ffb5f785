#pragma once

#include <QToolBar>

class QComboBox;
class QLabel;
class QPushButton;

namespace morvena {

class ActivePeriod;

// The strip that shows and selects the active company and period: the
// user's code, the company, month and year boxes bound to the user's DONEM
// row, and the button that unlocks the boxes and applies the choice.
class PeriodStrip : public QToolBar {
    Q_OBJECT
public:
    PeriodStrip(ActivePeriod& period, QWidget* parent = nullptr);

    // Shows the DONEM row and the company list as they are now.
    void refresh();
    // The button: toggles the boxes and applies the choice.
    void toggle();
    // Applies the boxes' choice without toggling.
    void apply();

    QComboBox* companyBox() const { return company_; }
    QComboBox* monthBox() const { return month_; }
    QComboBox* yearBox() const { return year_; }
    QPushButton* button() const { return button_; }

Q_SIGNALS:
    void applied();

private:
    ActivePeriod& period_;
    QLabel* user_;
    QComboBox* company_;
    QComboBox* month_;
    QComboBox* year_;
    QPushButton* button_;
    bool refreshing_ = false;
};

}  // namespace morvena
