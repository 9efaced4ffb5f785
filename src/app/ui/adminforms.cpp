/*
 * Registers the administration forms with a FormOpener under their class names, so commands naming
 * those classes can build them. Most forms go through the factory template, which constructs the
 * form with the data module and the parent widget. The company declaration form comes from
 * makeCompanyDeclarationFields instead.
 */
#include "app/ui/adminforms.h"

#include "app/admin/firmaz.h"
#include "forms/ui/tfstddao.h"
#include "forms/ui/tfstdexceloku.h"
#include "app/admin/tfconfig.h"
#include "app/admin/tfdilceviri.h"
#include "app/admin/tflog.h"
#include "app/admin/tfmesaj.h"
#include "app/admin/userforms.h"
#include "app/ui/formopener.h"

namespace morvena {

namespace {

// Each instantiation gives a capture-free lambda. Form must have a constructor taking (TFSDM&,
// QWidget*).
template <class Form>
FormOpener::Factory factory()
{
    return [](TFSDM& sdm, QWidget* parent) -> QWidget* { return new Form(sdm, parent); };
}

}  // namespace

void registerAdminForms(FormOpener& forms)
{
    forms.registerForm(QStringLiteral("TFConfig"), factory<TFConfig>());
    forms.registerForm(QStringLiteral("TFLog"), factory<TFLog>());
    forms.registerForm(QStringLiteral("TFMesaj"), factory<TFMesaj>());
    forms.registerForm(QStringLiteral("TFDilCeviri"), factory<TFDilCeviri>());
    forms.registerForm(QStringLiteral("TFUserDevP"), factory<TFUserDevP>());
    forms.registerForm(QStringLiteral("TFUser"), factory<TFUser>());
    forms.registerForm(QStringLiteral("TFUserGrupDev"), factory<TFUserGrupDev>());
    forms.registerForm(QStringLiteral("TFUserGrup"), factory<TFUserGrup>());
    forms.registerForm(QStringLiteral("TFYetkiTDev"), factory<TFYetkiTDev>());
    forms.registerForm(QStringLiteral("TFYetkiT"), factory<TFYetkiT>());
    forms.registerForm(QStringLiteral("TFStdExcelOku"), factory<TFStdExcelOku>());
    // A nullptr from makeCompanyDeclarationFields is treated by FormOpener::make as a refusal, and
    // nothing is shown.
    forms.registerForm(QStringLiteral("TFFirmaZ"), [](TFSDM& sdm, QWidget* parent) -> QWidget* {
        return makeCompanyDeclarationFields(sdm, parent);
    });
}

}  // namespace morvena
