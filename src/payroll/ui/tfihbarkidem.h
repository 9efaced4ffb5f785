#pragma once

#include "forms/ui/tfstdado.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace morvena {

// Notice and severance pay of a leaver: the cards listed, the chosen
// employee's figures worked out from a gross wage and the service, stored
// in the employee's row and printed.
class TFIhbarKidem : public TFStdAdo {
    Q_OBJECT
public:
    explicit TFIhbarKidem(TFSDM& sdm, QWidget* parent = nullptr);

    static const ScreenDef& screen();

    // "&Parametre": the constants behind their feature password.
    void editParameters();
    // "&Hesapla" on the list: the employee's row prepared, the calculator shown.
    void prepareEmployee();
    // "&Hesapla" on the calculator: computed and stored at once.
    void calculate();
    void printResult();

    // The calculator's inputs, for tests and scripts.
    QLineEdit* wageEdit() const { return wage_; }
    QDateEdit* exitEdit() const { return exit_; }
    QLabel* periodLabel() const { return period_; }
    QLabel* totalLabel() const { return total_; }

private:
    QWidget* buildCalculator();
    void showStored(int sicilId);

    int sicilId_ = 0;
    QLineEdit* wage_ = nullptr;
    QLineEdit* noticeExtra_ = nullptr;
    QLineEdit* severanceExtra_ = nullptr;
    QSpinBox* deductDays_ = nullptr;
    QDateEdit* exit_ = nullptr;
    QCheckBox* exitEmpty_ = nullptr;
    QCheckBox* ceiling_ = nullptr;
    QCheckBox* groupEntry_ = nullptr;
    QLabel* employee_ = nullptr;
    QLabel* period_ = nullptr;
    QLabel* results_ = nullptr;
    QLabel* total_ = nullptr;
};

}  // namespace morvena
