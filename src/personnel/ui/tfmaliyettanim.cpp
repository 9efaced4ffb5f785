/*
 * Defines the standing cost definition screen over PSICILMLYTTANIM, ordered by PSICILTNMID. Its
 * rows are the source that transferFixedCosts copies into PMALIYET. The form shows card fields
 * looked up by SICILID and offers the three working modes. It refuses a save whose amounts do not
 * fit the mode by running checkCostDefinition before each post.
 */
#include "personnel/ui/tfmaliyettanim.h"

#include "core/sqlerror.h"
#include "forms/tddset.h"
#include "personnel/definitions.h"
#include "personnel/ui/screens.h"

namespace morvena {

const ScreenDef& TFMaliyetTanim::screen()
{
    static const ScreenDef def{
        .table = QStringLiteral("PSICILMLYTTANIM"),
        .order = QStringLiteral("PSICILTNMID"),
        .columns = {
            {.field = "PSICILTNMID", .caption = "TanimID", .width = 60, .place = ScreenColumn::ListOnly},
            {.field = "SICILID", .caption = "SicilID", .width = 60},
            cardColumn("SICILNO", "Sicil No", 80),
            cardColumn("ADI", "Adı", 110),
            cardColumn("SOYADI", "Soyadı", 110),
            cardColumn("ISEGIRIS", "İşe Giriş", 80),
            cardColumn("ISTENAYRILIS", "Ayrılış ", 80),
            {.field = "BASTARIH", .caption = "IlkTarih", .width = 80},
            {.field = "BITTARIH", .caption = "SonTarih", .width = 80},
            {.field = "ISLEM", .caption = "İşlem2", .width = 120, .lookup = Lookup::CostKinds},
            {.field = "DTURU", .caption = "Döviz Türü", .width = 60},
            {.field = "DBORC", .caption = "Dvz. Borç", .width = 90},
            {.field = "DALACAK", .caption = "Dvz. Alacak", .width = 90},
            {.field = "BORC", .caption = "Borç", .width = 90},
            {.field = "ALACAK", .caption = "Alacak", .width = 90},
            {.field = "CSEKLI", .caption = "Çalışma Şekli", .width = 90,
             .values = {QStringLiteral("Borc"), QStringLiteral("Alacak"), QStringLiteral("BorcAlacak")}},
        }};
    return def;
}

TFMaliyetTanim::TFMaliyetTanim(TFSDM& sdm, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FMaliyetTanim"), QStringLiteral("Sabit Maliyetleri Tanımlama Formu"), parent)
{
    applyScreen(screen());
    // The hook runs before each post, and a thrown UserError stops the save. The aggregate fills
    // CostDefinition in field order: DBORC is the currency debit, DALACAK the currency credit,
    // BORC the debit and ALACAK the credit.
    listDataset().beforePost = [](TDDSet& d) {
        const CostDefinition def{d.value(QStringLiteral("CSEKLI")).toString(), d.value(QStringLiteral("DBORC")).toDouble(),
                                 d.value(QStringLiteral("DALACAK")).toDouble(), d.value(QStringLiteral("BORC")).toDouble(),
                                 d.value(QStringLiteral("ALACAK")).toDouble()};
        if (const QString refusal = checkCostDefinition(def); !refusal.isEmpty())
            throw UserError(refusal);
    };
}

}  // namespace morvena
