/*
 * Binds the personnel screens' names to factories that build each form when the form opener asks
 * for it, each factory taking the data module and a parent widget. Most screens use the plain
 * generic factory. The company screen's factory also hooks the form's close, so that every company
 * list in the main window reloads after the company cards may have changed.
 */
#include "app/ui/personnelforms.h"

#include "app/ui/formopener.h"
#include "app/ui/periodstrip.h"
#include "app/ui/tfmain.h"
#include "personnel/ui/tfkaraliste.h"
#include "personnel/ui/tfmaliyettanim.h"
#include "personnel/ui/tfpekler.h"
#include "personnel/ui/tfpersonelmaliyet.h"
#include "personnel/ui/tfpfirma.h"
#include "personnel/ui/tfpservis.h"
#include "personnel/ui/tfpsiceski.h"
#include "personnel/ui/tfpsicil.h"
#include "personnel/ui/tfpunvan.h"
#include "personnel/ui/tftelkesinti.h"

namespace morvena {

namespace {

// Turns a form class into a factory. The lambda captures nothing, so this one template serves
// every class constructible from a TFSDM reference and a parent widget.
template <class Form>
FormOpener::Factory factory()
{
    return [](TFSDM& sdm, QWidget* parent) -> QWidget* { return new Form(sdm, parent); };
}

// After the company cards close, every company list reads them again: the
// period strip's and the drop-downs of the open forms.
void companiesChanged(TFMain& main)
{
    // The period's companies are reopened first, so the strip's refresh below reads the new list
    // rather than the old one.
    main.period().openCompanies();
    if (main.strip())
        main.strip()->refresh();
    // Only open forms that cast to StdListForm reload their lookups; other open widgets are
    // skipped.
    for (QWidget* w : main.forms().openForms())
        if (auto* form = qobject_cast<StdListForm*>(w))
            form->reloadLookups();
}

}  // namespace

void registerPersonnelForms(TFMain& main)
{
    FormOpener& forms = main.forms();
    // main is captured by reference and also serves as the connection's context object, so the
    // close hook is dropped if the main window is destroyed first.
    forms.registerForm(QStringLiteral("TFPFirma"), [&main](TFSDM& sdm, QWidget* parent) -> QWidget* {
        auto* form = new TFPFirma(sdm, parent);
        QObject::connect(form, &StdListForm::closed, &main, [&main] { companiesChanged(main); });
        return form;
    });
    forms.registerForm(QStringLiteral("TFPUNVAN"), factory<TFPUNVAN>());
    forms.registerForm(QStringLiteral("TFPEkler"), factory<TFPEkler>());
    forms.registerForm(QStringLiteral("TFPSICESKI"), factory<TFPSICESKI>());
    forms.registerForm(QStringLiteral("TFPSicil"), factory<TFPSicil>());
    forms.registerForm(QStringLiteral("TFKaraListe"), factory<TFKaraListe>());
    forms.registerForm(QStringLiteral("TFPSERVIS"), factory<TFPSERVIS>());
    forms.registerForm(QStringLiteral("TFMaliyetTanim"), factory<TFMaliyetTanim>());
    forms.registerForm(QStringLiteral("TFPersonelMaliyet"), factory<TFPersonelMaliyet>());
    forms.registerForm(QStringLiteral("TFTelKesinti"), factory<TFTelKesinti>());
}

}  // namespace morvena
