/*
 * Adds, changes and deletes USERD rights rows in bulk for the administration screens. Every insert
 * writes the nine right columns in the order of kRightColumns, so value lists built here must
 * follow that order. Duplicate checks compare captions through TRUPPER, the same comparison the
 * rights check uses, so a row skipped here is one the check already finds.
 */
#include "core/rightsadmin.h"

#include "core/codelist.h"
#include "core/codepage.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"

#include <QFile>
#include <QRegularExpression>

namespace morvena {

namespace {

const QString kRightColumns = QStringLiteral("LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, DETAY, RAPOR");
// Captions compare without regard to case, as the rights check reads them: a
// row the check obeys is one the commands see.
const QString kSameForm = QStringLiteral("TRUPPER(FORM) = TRUPPER(?)");

int insertRow(TFSDM& sdm, const QString& code, const QString& form, const QVariantList& rights)
{
    // Bound values follow the placeholders: code, caption, then the nine rights, eleven in all, so
    // rights must hold exactly nine values.
    QVariantList params{code, form};
    params += rights;
    return sdm.DB().exec(QStringLiteral("INSERT INTO USERD (KODU, FORM, ") + kRightColumns
                             + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         params);
}

}  // namespace

int addRightsRowsForUsers(TFSDM& sdm, const QString& caption, bool groups)
{
    // A user whose YGRUBU is null counts as a plain user, not a group.
    const QString which = groups ? QStringLiteral("YGRUBU <> 0") : QStringLiteral("(YGRUBU = 0 OR YGRUBU IS NULL)");
    // KODU IS NOT NULL keeps NULL codes out of the NOT IN list, where a single NULL would make the
    // test unknown for every user and add nothing. The caption is bound twice: as the new FORM and
    // for the duplicate check.
    return sdm.DB().exec(QStringLiteral("INSERT INTO USERD (KODU, FORM, ") + kRightColumns
                             + QStringLiteral(") SELECT KODU, ?, 1, 1, 1, 1, 1, 1, 1, 1, 1 FROM [USER] WHERE ") + which
                             + QStringLiteral(" AND KODU NOT IN (SELECT KODU FROM USERD WHERE KODU IS NOT NULL AND ") + kSameForm
                             + u')',
                         {caption, caption});
}

void setAllRights(TFSDM& sdm, int userdId, bool grant)
{
    // The same value is bound to all nine columns, so the row ends fully granted or fully denied.
    const int v = grant ? 1 : 0;
    sdm.DB().exec(QStringLiteral("UPDATE USERD SET LISTE = ?, EKLE = ?, YENILE = ?, SIL = ?, SEC = ?, COGALT = ?, YAZDIR = ?, "
                                 "DETAY = ?, RAPOR = ? WHERE USERDID = ?"),
                  {v, v, v, v, v, v, v, v, v, userdId});
}

int addModuleRowsFromForms(TFSDM& sdm, const QString& group)
{
    // A blank or whitespace-only group is refused before any statement runs.
    if (group.trimmed().isEmpty())
        throw UserError(QStringLiteral("Önce Bir Grup Adı Veriniz."));
    // GROUP BY CAPTION turns repeated captions in FORMLAR into one inserted row.
    return sdm.DB().exec(QStringLiteral("INSERT INTO USERD (FORM, KODU, ") + kRightColumns
                             + QStringLiteral(") SELECT CAPTION, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM FORMLAR WHERE CAPTION <> '' "
                                              "AND TRUPPER(CAPTION) NOT IN "
                                              "(SELECT TRUPPER(FORM) FROM USERD WHERE KODU = ? AND FORM IS NOT NULL) "
                                              "GROUP BY CAPTION"),
                         {group, group});
}

int addModuleRowsFromUsersCfg(TFSDM& sdm, const QString& group)
{
    QFile file(sdm.installDir().path(QStringLiteral("Users.Cfg")));
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("Modül Tanımlama Dosyası Users.Cfg Bulunamıyor, Çalışma Parametrelerinden Form Adı Kaydet "
                                       "Modunu Aktif hale getiriniz."));
    // Splitting on any run of CR and LF handles Windows and Unix line endings alike and drops
    // blank lines.
    const QStringList captions = decodeUtf8OrCp1254(file.readAll()).split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    const bool byLevel =
        sdm.ReadConfig(QStringLiteral("Yetkilendirme"), QStringLiteral("Hakların Sil haric hepsi TRUE gelsin"), QStringLiteral("1")) == u"1";
    const int level = int(sdm.SqlValue(QStringLiteral("SELECT YETKISI FROM [USER] WHERE KODU = ?"), {group}));
    QVariantList rights;
    // By level, e.g. level 3 gives LISTE, EKLE and YENILE but not SIL, and always the other five;
    // otherwise nine typed nulls, which isGranted reads as denied.
    if (byLevel)
        rights = {level > 0 ? 1 : 0, level > 1 ? 1 : 0, level > 2 ? 1 : 0, level > 3 ? 1 : 0, 1, 1, 1, 1, 1};
    else
        rights = QVariantList(9, QVariant(QMetaType(QMetaType::Int)));
    const QVariantList all(9, 1);
    int added = 0;
    for (const QString& line : captions) {
        const QString caption = line.trimmed();
        if (caption.isEmpty()
            || sdm.SqlValue(QStringLiteral("SELECT COUNT(*) FROM USERD WHERE KODU = ? AND ") + kSameForm, {group, caption}) > 0)
            continue;
        // A row that cannot be inserted is skipped; the others still go in.
        try {
            // The caption row and its Menu row are committed together.
            Transaction t(sdm.DB());
            // added counts only the caption rows, not their Menu rows.
            added += insertRow(sdm, group, caption, rights);
            insertRow(sdm, group, caption + QStringLiteral(" Menu"), all);
            t.commit();
        } catch (const SqlError&) {
        }
    }
    return added;
}

void deleteUserRights(TFSDM& sdm, const QString& userCode)
{
    sdm.DB().exec(QStringLiteral("DELETE FROM USERD WHERE KODU = ?"), {userCode});
}

QString companyListText(const QList<int>& companies)
{
    QStringList codes;
    for (int c : companies)
        codes << QString::number(c);
    return joinCodeList(codes);
}

}  // namespace morvena
