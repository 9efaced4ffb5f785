/*
 * Defines the blacklist screen over KARALISTE. It holds a personnel snapshot of names, identity
 * number, dates, department, contacts, wage and SSK number under an ordered LISTEID. The form
 * applies this definition and then hides the wage for users without the wage right.
 */
#include "personnel/ui/tfkaraliste.h"

#include "personnel/ui/screens.h"

namespace morvena {

const ScreenDef& TFKaraListe::screen()
{
    using C = ScreenColumn;
    // The static is built once, on the first call, and every later call returns the same object.
    static const ScreenDef def{
        .table = QStringLiteral("KARALISTE"),
        .order = QStringLiteral("LISTEID"),
        .columns = {
            {.field = "LISTEID", .caption = "No", .width = 50, .place = C::ListOnly},
            {.field = "SICILID", .caption = "Kayıt No", .width = 60},
            {.field = "SEBEBI", .caption = "Sebebi", .width = 200},
            {.field = "ADI", .caption = "Adı", .width = 110},
            {.field = "SOYADI", .caption = "Soyadı", .width = 110},
            {.field = "TCKIMLIKNO", .caption = "TC Kimlik No ", .width = 100},
            {.field = "ISEGIRIS", .caption = "İşe Giriş", .width = 80},
            {.field = "ISTENAYRILIS", .caption = "Ayrılış ", .width = 80},
            {.field = "DEPARTMAN", .caption = "Departman", .width = 90},
            {.field = "GOREVI", .caption = "Görevi", .width = 100},
            {.field = "DOGUMYERI", .caption = "Doğum Yeri", .width = 90},
            {.field = "FIRMAID", .caption = "Firması", .width = 60, .lookup = Lookup::Companies},
            {.field = "TELEFON", .caption = "Telefon", .width = 90},
            {.field = "CEP", .caption = "Cep", .width = 90},
            {.field = "ADRES", .caption = "Adres1", .width = 160},
            {.field = "ADRES2", .caption = "Adres2", .width = 160},
            {.field = "UCRET", .caption = "Ücret", .width = 90},
            {.field = "UCRETTIPI", .caption = "Ücret Tipi", .width = 60},
            {.field = "SSKNO", .caption = "SSK Sicil No", .width = 100},
        }};
    return def;
}

TFKaraListe::TFKaraListe(TFSDM& sdm, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FKaraListe"), QStringLiteral("Kara Listede Olan Personel Listesi"), parent)
{
    applyScreen(screen());
    // This runs after applyScreen and withholds only UCRET. The DBUCRET editor is masked only if
    // it exists by then.
    withholdWagesWithoutRight(*this, {QStringLiteral("UCRET")});
}

}  // namespace morvena
