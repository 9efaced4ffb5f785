/*
 * Defines the screen for payroll additions and deductions over PEKLER, listed by group and then
 * code. It records per item which taxes and premiums apply and how the amount is set (coefficient,
 * fixed, net, salary-based or daily). The form only applies the definition, with no wage hiding or
 * save checks.
 */
#include "personnel/ui/tfpekler.h"

namespace morvena {

const ScreenDef& TFPEkler::screen()
{
    using C = ScreenColumn;
    static const ScreenDef def{
        .table = QStringLiteral("PEKLER"),
        .order = QStringLiteral("GRUP, EKKODU"),
        .columns = {
            {.field = "EKOTOID", .caption = "No", .width = 50, .place = C::ListOnly},
            {.field = "EKKODU", .caption = "Kodu", .width = 70},
            {.field = "EKADI", .caption = "Ek veya Kesinti Adı", .width = 200},
            {.field = "GRUP", .caption = "Grubu", .width = 100},
            {.field = "KVERGI", .caption = "Vergi ", .width = 50, .kind = FieldKind::Bit},
            {.field = "KDVERGI", .caption = "Damga", .width = 50, .kind = FieldKind::Bit},
            {.field = "KSSK", .caption = "SSK", .width = 50, .kind = FieldKind::Bit},
            {.field = "KISS", .caption = "İşsizlik", .width = 50, .kind = FieldKind::Bit},
            {.field = "KATSAYI", .caption = "Katsayı", .width = 60},
            {.field = "TUTAR", .caption = "Sabit Tutar", .width = 90},
            {.field = "NETTUTAR", .caption = "Sabit NetTutar", .width = 90},
            {.field = "MAASORAN", .caption = "Maaş Oranlı", .width = 80},
            {.field = "BRUTMU", .caption = "Net mi ?", .place = C::RecordOnly},
            {.field = "GUNLUK", .caption = "Güne Oranlı", .width = 70},
            {.field = "IPTAL", .caption = "İptal", .width = 50},
            {.field = "BANKAKODU", .caption = "BankaKodu", .width = 70},
            {.field = "SENDIKAAIDATI", .caption = "Sendika Aidatı", .place = C::RecordOnly},
        }};
    return def;
}

TFPEkler::TFPEkler(TFSDM& sdm, QWidget* parent) : TFStdDev(sdm, QStringLiteral("FPEkler"), QStringLiteral("Ek ve Kesinti Tanımları"), parent)
{
    // Unlike the wage screens, nothing is withheld here after the definition is applied.
    applyScreen(screen());
}

}  // namespace morvena
