#pragma once

#include "forms/ui/tfstddev.h"
#include "payroll/tfdm.h"

#include <QPointer>

namespace morvena {

class TFPBordro;

// The quick timesheet: the day lines of every payroll of a month of the
// active company in one grid, with the columns of VW_PUANTAJ. A day or hour typed is written to its line,
// checked and the payroll recalculated at once.
class TFPuantaj : public TFStdDev {
    Q_OBJECT
public:
    // With the payroll form it came from, whose pending edit is saved first
    // and whose list and differences follow the recalculation.
    TFPuantaj(TFSDM& sdm, TFPBordro* payrollForm, int year, int month, QWidget* parent = nullptr);
    explicit TFPuantaj(TFSDM& sdm, QWidget* parent = nullptr);
    ~TFPuantaj() override;

    static const ScreenDef& screen();

    // "Yeniden &Hesapla": the current line's payroll.
    void recalculateCurrent();

private:
    void writeLine(TDDSet& ds);
    // Writes (when given) and recalculates in one transaction; a check that
    // stops the save takes the line's edit back with it.
    // `adjust` puts into the report what the write changed before the
    // calculation read the payroll.
    void calculate(const std::function<void()>& write, const std::function<void(payroll::RecalcReport&)>& adjust = {});

    QPointer<TFPBordro> payrollForm_;
    payroll::TFDM tfdm_;
};

}  // namespace morvena
