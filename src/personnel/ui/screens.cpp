/*
 * Collects the personnel screen definitions and two helpers that the individual screens share.
 * cardColumn builds a column that shows a field from the card looked up by the row's SICILID.
 * withholdWagesWithoutRight hides wage fields for users who lack the wage right.
 */
#include "personnel/ui/screens.h"

#include "personnel/ui/tfkaraliste.h"
#include "personnel/ui/tfmaliyettanim.h"
#include "personnel/ui/tfpekler.h"
#include "personnel/ui/tfpersonelmaliyet.h"
#include "personnel/ui/tfpfirma.h"
#include "personnel/ui/tfpservis.h"
#include "personnel/ui/tfpsiceski.h"
#include "personnel/ui/tfpsicil.h"
#include "personnel/ui/tfpunvan.h"

#include "core/rights.h"
#include "forms/screendef.h"
#include "forms/ui/listgrid.h"

#include <QLineEdit>

namespace morvena {

ScreenColumn cardColumn(const char* field, const char* caption, int width)
{
    // The row's SICILID is matched against PSICIL.SICILID, and the shown value is the PSICIL field
    // with the same name.
    return {.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .width = width, .keyField = QStringLiteral("SICILID"),
            .table = QStringLiteral("PSICIL"), .key = QStringLiteral("SICILID"), .result = QString::fromLatin1(field)};
}

bool withholdWagesWithoutRight(StdListForm& form, const QStringList& fields)
{
    const bool visible = UserFlag(form.sdm(), QStringLiteral("UCRETY"));
    // When the user may see wages, an empty list is passed, which clears any withheld fields.
    form.listGrid()->setWithheldFields(visible ? QStringList() : fields);
    for (const QString& f : fields)
        if (auto* e = form.findChild<QLineEdit*>(QStringLiteral("DB") + f))
            e->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
    return visible;
}

QList<const ScreenDef*> personnelScreens()
{
    // The list holds nine screens in this order, each a static definition owned by its form class.
    return {&TFPFirma::screen(),      &TFPUNVAN::screen(),       &TFPEkler::screen(),          &TFPSICESKI::screen(),
            &TFKaraListe::screen(),   &TFPSERVIS::screen(),      &TFMaliyetTanim::screen(),    &TFPersonelMaliyet::screen(), &TFPSicil::screen()};
}

}  // namespace morvena
