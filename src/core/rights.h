#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace morvena {

class TFSDM;

// The nine rights of a rights row (USERD), in column order.
enum class Right { Liste, Ekle, Yenile, Sil, Sec, Cogalt, Yazdir, Detay, Rapor };

// The level from which a right is granted when no rights row exists.
int rightLevel(Right r);
// Rights rows and user switches grant with 1 or -1 (older files kept
// booleans as -1); 0 and null deny.
bool isGranted(const QVariant& value);

// The rights of the session's rights code for one caption. Its rights row is
// read once, at the first question that needs it.
class CaptionRights {
public:
    CaptionRights(TFSDM& sdm, const QString& caption) : sdm_(sdm), caption_(caption) {}
    // As HasRight (level: the right's own), or with the given fallback level.
    bool allows(Right right);
    bool allows(Right right, int level);
    // The row's right, or the level without a row, whether or not the
    // security system is on.
    bool grantedOrLevel(Right right, int level);

private:
    const std::optional<QVariantList>& row();

    TFSDM& sdm_;
    QString caption_;
    bool read_ = false;
    std::optional<QVariantList> row_;
};

// The right that governs an item of a form's pop-up menu by position.
Right menuItemRight(int position);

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
