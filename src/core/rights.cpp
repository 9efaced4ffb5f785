/*
 * Answers rights questions for the session. A USERD row is looked up by the session's rights code
 * and a form caption, and each of its nine columns is read as granted or not. Without a row, the
 * user's level is compared with a required level. CaptionRights caches the row, so several
 * questions on one caption cost one query, and every check lets everything through while security
 * is off.
 */
#include "core/rights.h"

#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"

#include <QStringList>
#include <optional>

namespace morvena {

namespace {

// The nine rights (in the order of Right) of the session's rights code for
// a caption. Captions compare as a case-insensitive Turkish collation would,
// so "Menu" and "MENU" rows are one.
std::optional<QVariantList> rightsRow(TFSDM& sdm, const QString& caption)
{
    // ORDER BY USERDID with LIMIT 1 makes the lowest-id row win when one code has several rows for
    // the same caption.
    const ResultSet r = sdm.DB().query(
        QStringLiteral("SELECT LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, DETAY, RAPOR FROM USERD "
                       "WHERE KODU = ? AND TRUPPER(FORM) = TRUPPER(?) ORDER BY USERDID LIMIT 1"),
        {sdm.session().CurrentRightsCode, caption});
    if (r.isEmpty())
        return std::nullopt;
    QVariantList row;
    for (int c = 0; c < r.columnCount(); ++c)
        row << r.value(0, c);
    return row;
}

bool granted(const QVariantList& row, Right right) { return isGranted(row.value(int(right))); }

}  // namespace

const std::optional<QVariantList>& CaptionRights::row()
{
    // read_ is kept apart from row_ because an empty optional is a valid answer, so a caption
    // without a row is not queried again.
    if (!read_) {
        row_ = rightsRow(sdm_, caption_);
        read_ = true;
    }
    return row_;
}

bool CaptionRights::grantedOrLevel(Right right, int level)
{
    if (const auto& r = row())
        return granted(*r, right);
    // Without a row the level decides: a level-3 user asked against level 4 is refused.
    return sdm_.session().CurrentUserLevel >= level;
}

// With security off this returns before row() runs, so no query is made.
bool CaptionRights::allows(Right right, int level) { return !sdm_.session().SecurityActive || grantedOrLevel(right, level); }

bool CaptionRights::allows(Right right) { return allows(right, rightLevel(right)); }

Right menuItemRight(int position)
{
    static const Right byPosition[] = {Right::Liste, Right::Ekle,   Right::Yenile, Right::Sil,  Right::Sec,
                                       Right::Cogalt, Right::Yazdir, Right::Rapor,  Right::Detay};
    // Positions 7 and 8 give Rapor then Detay, the reverse of their column order; negative or
    // later positions fall back to Rapor.
    return position >= 0 && position < int(std::size(byPosition)) ? byPosition[position] : Right::Rapor;
}

int rightLevel(Right r)
{
    switch (r) {
    case Right::Liste:
        return 1;
    case Right::Yenile:
        return 3;
    case Right::Sil:
        return 4;
    default:
        return 2;
    }
}

bool isGranted(const QVariant& value)
{
    if (value.isNull())
        return false;
    const int v = value.toInt();
    // Only 1 and -1 grant; any other number, such as 2, denies.
    return v == 1 || v == -1;
}

bool HasRight(TFSDM& sdm, const QString& caption, Right right) { return CaptionRights(sdm, caption).allows(right); }

bool MenuItemAllowed(TFSDM& sdm, const QString& caption, int position)
{
    return CaptionRights(sdm, caption + QStringLiteral(" Menu")).allows(menuItemRight(position), 2);
}

bool OpenAllowed(TFSDM& sdm, const QString& caption, bool listing)
{
    // The caption is recorded before the security check, so recording happens even while security
    // is off.
    RecordFormName(sdm, caption);
    if (!sdm.session().SecurityActive)
        return true;
    if (listing)
        return CaptionRights(sdm, caption).grantedOrLevel(Right::Liste, 1);
    if (const auto row = rightsRow(sdm, caption))
        return granted(*row, Right::Yenile) || granted(*row, Right::Sec);
    return sdm.session().CurrentUserLevel >= 3;
}

bool UserFlag(TFSDM& sdm, const QString& column)
{
    static const QStringList allowed = {QStringLiteral("UCRETY"),   QStringLiteral("IKPY"),
                                        QStringLiteral("PERSONEL"), QStringLiteral("MUHASEBE"),
                                        QStringLiteral("QALGIRISIZNI"), QStringLiteral("RAPORLAR")};
    const QString name = column.toUpper();
    // The column name is spliced into the statement, so only the listed names, compared in upper
    // case, get that far.
    if (!allowed.contains(name))
        throw UserError(QStringLiteral("Tanımsız kullanıcı yetkisi: ") + column);
    const ResultSet r = sdm.DB().query(QStringLiteral("SELECT %1 FROM [USER] WHERE KODU = ?").arg(name),
                                       {sdm.session().CurrentUserCode});
    return !r.isEmpty() && isGranted(r.value(0, 0));
}

}  // namespace morvena
