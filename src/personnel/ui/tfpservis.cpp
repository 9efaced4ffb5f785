#include "personnel/ui/tfpservis.h"

namespace morvena {

const ScreenSpec& TFPSERVIS::screen()
{
    static const ScreenSpec spec{.table = QStringLiteral("PSERVIS"),
                                 .order = QStringLiteral("SERVISKODU"),
                                 .columns = {
                                     {.field = "SERVISKODU", .caption = "Servis Kodu", .width = 100},
                                     {.field = "ADI", .caption = "Adı", .width = 200},
                                     {.field = "ACIKLAMA", .caption = "Açıklama", .width = 300},
                                 }};
    return spec;
}

TFPSERVIS::TFPSERVIS(TFSDM& sdm, QWidget* parent) : TFStdDev(sdm, QStringLiteral("FPSERVIS"), QStringLiteral("Personel Servis"), parent)
{
    applyScreen(screen());
}

}  // namespace morvena
