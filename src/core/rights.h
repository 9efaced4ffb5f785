#pragma once

#include <QString>
#include <QVariant>

namespace morvena {

class TFSDM;

// The nine rights of a rights row (USERD), in column order.
enum class Right { Liste, Ekle, Yenile, Sil, Sec, Cogalt, Yazdir, Detay, Rapor };

// The level from which a right is granted when no rights row exists.
int rightLevel(Right r);
// Rights rows and user switches grant with 1 or -1 (older files kept
// booleans as -1); 0 and null deny.
bool isGranted(const QVariant& value);

// A right on a form caption for the session's rights code. Always true while
// the security system is off; a rights row wins over the level.
bool HasRight(TFSDM& sdm, const QString& caption, Right right);

// An item of a form's pop-up menu by its position (0 first), governed by the
// caption + " Menu" row: LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR,
// RAPOR, DETAY, and RAPOR for every later item; level 2 without the row.
bool MenuItemAllowed(TFSDM& sdm, const QString& caption, int position);

// Opening a form: for listing the list right, otherwise the update right or,
// failing that, the select right. Records the caption to "Users.Cfg" while
// FormNameRecordMode is on.
bool OpenAllowed(TFSDM& sdm, const QString& caption, bool listing);

// A switch of the session user's row (UCRETY, IKPY, PERSONEL, MUHASEBE,
// QALGIRISIZNI, RAPORLAR), read at each use so a change applies at once.
bool UserFlag(TFSDM& sdm, const QString& column);

}  // namespace morvena
