#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace morvena {
class Database;
class TFSDM;
}

namespace morvena::payroll {

// The legal constants of notice and severance pay ("HESAPLAMA" keys).
struct SeveranceSettings {
    double ceiling = 1770.62;      // "Kidem Tazminati Tavani"
    int yearDays = 365;            // "Kidem Tazminati Yillik Gun Sayisi"
    std::array<int, 4> noticeLimits{180, 540, 1080, 1081};  // service days; the fourth is not used
    std::array<int, 4> noticeDays{14, 28, 42, 56};
    double stampPerMille = 6.6;    // "Damga Vergisi Orani Binde"
    std::array<double, 4> taxLimits{7800, 19800, 44700, 44701};  // the fourth is not used
    std::array<double, 4> taxRates{15, 20, 27, 35};
    bool useCardExitDate = false;  // "Hesaplamada IstenAyrilis Tarihini Kullan"
    int decimals = 2;
};

// Reads the keys, writing the missing ones with their defaults. Numbers
// take "," or "." as the decimal separator.
SeveranceSettings readSeveranceSettings(TFSDM& sdm);

struct SeveranceInput {
    QDate start;         // entry, or group entry
    QDate exit;          // the last day worked
    double wage = 0;     // gross monthly wage W
    double noticeExtra = 0;     // IHBAREK
    double severanceExtra = 0;  // KIDEMEK
    int deductDays = 0;         // DUSGUN
    bool useCeiling = false;
    double taxBase = 0;         // the year's cumulative income-tax base before the notice pay
};

struct SeveranceResult {
    int serviceDays = 0;  // D, KIDEMGUN
    int years = 0, months = 0, days = 0;
    int noticeDays = 0;   // IHBARGUN
    double brutIhbar = 0, ihbarGelir = 0, ihbarDamga = 0, netIhbar = 0;
    double brutKidem = 0, kidemDamga = 0, netKidem = 0;
    double total() const { return netIhbar + netKidem; }  // TTAZMINAT
    QString periodText() const;  // "GUN SAYISI : 3 YIL- 0 AY- 1 GUN (1097 GUN)"
};

// Notice and severance pay of one leaver. Service runs from the start to the
// exit less the deducted days, both counted; whole years and months end the
// day before their anniversary. Throws UserError when there is no service.
SeveranceResult computeSeverance(const SeveranceInput& in, const SeveranceSettings& s);

// The income tax of a notice payment: the tax of the base with it less the
// tax of the base without it, over contiguous bands.
double noticeIncomeTax(double base, double amount, const SeveranceSettings& s);

// What the clerk gives for one employee; the rest comes from the card.
struct SeveranceRequest {
    int sicilId = 0;
    QDate typedExit;              // the form's exit date
    std::optional<double> wage;   // empty: refused
    double noticeExtra = 0, severanceExtra = 0;
    int deductDays = 0;
    bool useCeiling = false;
    bool groupEntry = false;      // service from the group entry date
    int baseYear = 0;             // year of the cumulative income-tax base
};

// The gross of the employee's latest payroll (latest year, then month).
std::optional<double> latestGross(Database& db, int sicilId);

// Checks the card and the request, computes and stores the employee's row
// in one statement set: all fields at once, or (refused, failed) nothing.
SeveranceResult calculateSeverance(Database& db, const SeveranceRequest& req, const SeveranceSettings& s);

// The table's key on SICILID where an older database lacks it (a
// database with duplicate rows keeps going without it).
void ensureSeveranceKey(Database& db);

}  // namespace morvena::payroll
