/*
 * Sets up the shuttle service screen: a static definition over PSERVIS, ordered by SERVISKODU,
 * with three columns. The constructor applies it and adds no further hooks or commands.
 */
#include "personnel/ui/tfpservis.h"

namespace morvena {

const ScreenDef& TFPSERVIS::screen()
{
    static const ScreenDef def{.table = QStringLiteral("PSERVIS"),
                                 .order = QStringLiteral("SERVISKODU"),
                                 .columns = {
                                     {.field = "SERVISKODU", .caption = "Servis Kodu", .width = 100},
                                     {.field = "ADI", .caption = "Adı", .width = 200},
                                     {.field = "ACIKLAMA", .caption = "Açıklama", .width = 300},
                                 }};
    return def;
}

TFPSERVIS::TFPSERVIS(TFSDM& sdm, QWidget* parent) : TFStdDev(sdm, QStringLiteral("FPSERVIS"), QStringLiteral("Personel Servis"), parent)
{
    applyScreen(screen());
}

}  // namespace morvena
