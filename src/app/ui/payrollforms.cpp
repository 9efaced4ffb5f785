/*
 * Registers three payroll forms with the main window's opener. TFPParametre and TFPuantaj are
 * always constructed. TFPBordro's factory returns nullptr when mayOpen is false, which
 * FormOpener::make treats as a refusal.
 */
#include "app/ui/payrollforms.h"

#include "app/ui/formopener.h"
#include "app/ui/tfmain.h"
#include "payroll/ui/tfpbordro.h"
#include "payroll/ui/tfpparametre.h"
#include "payroll/ui/tfpuantaj.h"

namespace morvena {

void registerPayrollForms(TFMain& main)
{
    FormOpener& forms = main.forms();
    forms.registerForm(QStringLiteral("TFPParametre"),
                       [](TFSDM& sdm, QWidget* parent) -> QWidget* { return new TFPParametre(sdm, parent); });
    // Without the wage right the form is not made at all.
    forms.registerForm(QStringLiteral("TFPBordro"), [](TFSDM& sdm, QWidget* parent) -> QWidget* {
        return TFPBordro::mayOpen(sdm) ? new TFPBordro(sdm, parent) : nullptr;
    });
    forms.registerForm(QStringLiteral("TFPuantaj"), [](TFSDM& sdm, QWidget* parent) -> QWidget* { return new TFPuantaj(sdm, parent); });
}

}  // namespace morvena
