#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

namespace morvena {

class StdListForm;

// The user, group and rights screens exist twice (the banded-grid ones and
// the older ones); both are set up by these functions.

// Users: the rows of USER that are not groups, their switches, the
// password typed in upper case as at the login and stored as a hash only,
// the companies list, the group button, rights rows deleted with the user,
// printing refused.
void setUpUserForm(StdListForm& form, const QString& groupFormClass);

// Groups: the group rows and, on the detail page, their rights rows.
// `fromUsersCfg` adds the older form's commands ("Tüm Modülleri Ekle" from
// Users.Cfg, give / take all rights of the row); otherwise "Modülleri Ekle".
void setUpGroupForm(StdListForm& form, bool fromUsersCfg);

// Rights of one form caption (the opener's condition names it).
void setUpRightsForm(StdListForm& form);

}  // namespace morvena
