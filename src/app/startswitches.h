#pragma once

#include <QString>

namespace morvena {

class TFSDM;
class ActivePeriod;

// The menu switches of the configuration, read once per start.
struct MenuSwitches {
    bool shiftMenu = true;        // "Shift Zamanlari Menusu Gorunurlugu"
    bool humanResources = true;   // "Insan Kaynaklari Menusu Gorunurlugu"
    bool costMenu = false;        // "Sicilde Maliyet Menusu Gorunsun"
    bool vorsal = false;          // cost items follow the user's IKPY instead
    bool userMayPlan = false;     // IKPY of the session user (read when vorsal is on)
    bool salaryReports = false;   // "Kestrana Raporlari"
};

// Reads the session switches, the menu switches and the lock values of the
// active period in the order of the start, after the login and the active
// period.
MenuSwitches readStartSwitches(TFSDM& sdm, ActivePeriod& period);

// The birthday question of the start: true when it was asked and answered yes.
bool birthdayCheck(TFSDM& sdm);

}  // namespace morvena
