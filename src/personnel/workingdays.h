#pragma once

#include "core/formseams.h"

#include <QVariant>
#include <optional>
#include <vector>

namespace morvena {

class Database;

// One month of the working-days table (VIZITEGUN).
struct WorkingDay {
    int year = 0;
    int month = 0;
    int days = 0;
    double earnings = 0;
};

// "Çalışma Günleri Ekle": every month with a payroll is read again from it
// (SSKESASGUN days, SSKMATRAH earnings); months entered by hand stay. One
// transaction.
void rebuildWorkingDays(Database& db, const QVariant& sicilId);

// The months the sick-leave papers and the exit certificate cover: newest
// first, until 120 days are reached, the month that reaches them included.
// Months without days do not count. Nothing is deleted.
std::vector<WorkingDay> sickLeaveWindow(Database& db, const QVariant& sicilId);

// The days worked from the start of the year two before the active one.
int threeYearDays(Database& db, const QVariant& sicilId, int activeYear);

enum class SickLeavePaper { Employee, Parents, SpouseAndChildren };

// The layouts and their datasets:
//  sick-leave papers "Vizite.FRF", "ViziteY1.FRF" (parents), "ViziteY2.FRF"
//  (spouse and children): "Sicil" the card row, "CalismaGunleri" the window
//  (SICILID, YIL, AY, GUN, KAZANC, newest first).
PrintRequest sickLeavePrint(Database& db, const QVariant& sicilId, SickLeavePaper paper);

// The net wage the exit certificate shows: the card's wage when it is net,
// nothing when it is gross (the screen then asks for it).
std::optional<double> netWageOnCard(Database& db, const QVariant& sicilId);

//  exit certificate "HRPIAB.FRF": "Sicil" and "CalismaGunleri" as above, the
//  window rows with TGUN (threeYearDays) and NETUCRET (`netWage` as given).
//  Nothing for a card without an exit date.
std::optional<PrintRequest> exitCertificatePrint(Database& db, const QVariant& sicilId, int activeYear, const QString& netWage);

}  // namespace morvena
