#pragma once

#include <QString>
#include <QStringList>

namespace morvena {

class TFSDM;

// The commands of the user, group and rights screens that change rights
// rows (USERD) in bulk. Names come from the program and the tables, values
// are bound.

// "Kullanıcıları Ekle" / "Grupları Ekle": a granting row for the caption for
// every user (or group) that has none yet. Returns the rows added.
int addRightsRowsForUsers(TFSDM& sdm, const QString& caption, bool groups);

// "Kullanıcıya Tüm Yetkileri Ver" / "… Al": all nine rights of one row.
void setAllRights(TFSDM& sdm, int userdId, bool grant);

// "Modülleri Ekle": a denying row per caption of the user-defined forms
// (FORMLAR) the group has no row for. Returns the rows added.
int addModuleRowsFromForms(TFSDM& sdm, const QString& group);

// "Tüm Modülleri Ekle" of the older group form: for every caption recorded
// in "Users.Cfg", the group's row (rights by its level when CONFIG
// "Yetkilendirme" / "Hakların Sil haric hepsi TRUE gelsin" is "1") and the
// " Menu" row with every right. Throws UserError when the file is missing.
int addModuleRowsFromUsersCfg(TFSDM& sdm, const QString& group);

// Deleting a user takes its rights rows along.
void deleteUserRights(TFSDM& sdm, const QString& userCode);

// The user's companies as stored (",1,3,") from the ticked numbers.
QString companyListText(const QList<int>& companies);

}  // namespace morvena
