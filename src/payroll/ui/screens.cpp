/*
 * Returns the screen definitions of five payroll forms as pointers in a fixed order, so callers
 * can walk every payroll screen.
 */
#include "payroll/ui/screens.h"

#include "payroll/ui/tfihbar.h"
#include "payroll/ui/tfihbarkidem.h"
#include "payroll/ui/tfpbordro.h"
#include "payroll/ui/tfpparametre.h"
#include "payroll/ui/tfpuantaj.h"

namespace morvena {

QList<const ScreenDef*> payrollScreens()
{
    return {&TFPParametre::screen(), &TFPBordro::screen(), &TFPuantaj::screen(), &TFIhbar::screen(), &TFIhbarKidem::screen()};
}

}  // namespace morvena
