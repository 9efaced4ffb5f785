/*
 * Builds the user, group and rights definition forms, each in a TFStdDev and a TFStdAdo variant.
 * Every constructor gives its base an object name and a title, then passes itself to one shared
 * setup function, so both variants of a form get their common content from one place. The user
 * setup receives the class name of the group form with the same base, and the group setup gets a
 * flag that is false for the TFStdDev variant and true for the TFStdAdo one.
 */
#include "app/admin/userforms.h"

#include "app/admin/adminsetup.h"
#include "core/formseams.h"
#include "core/tfsdm.h"

#include <QAction>
#include <QMenuBar>

namespace morvena {

TFUserDevP::TFUserDevP(TFSDM& sdm, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FUserDevP"), QStringLiteral("Kullanıcı Tanımları"), parent)
{
    setUpUserForm(*this, QStringLiteral("TFUserGrupDev"));
}

TFUser::TFUser(TFSDM& sdm, QWidget* parent) : TFStdAdo(sdm, QStringLiteral("FUser"), QStringLiteral("Kullanici Tanimlari"), parent)
{
    setUpUserForm(*this, QStringLiteral("TFUserGrup"));
    // The older form calls the group command "Grup Yetki Tanımları".
    if (QAction* a = findChild<QAction*>(QStringLiteral("BtnGrubu")))
        a->setText(QStringLiteral("Grup Yetki Tanımları"));
}

TFUserGrupDev::TFUserGrupDev(TFSDM& sdm, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FUserGrupDev"), QStringLiteral("Grup Tanımları"), parent)
{
    setUpGroupForm(*this, false);
}

TFUserGrup::TFUserGrup(TFSDM& sdm, QWidget* parent)
    : TFStdAdo(sdm, QStringLiteral("FUserGrup"), QStringLiteral("Grup Tanımları"), parent)
{
    setUpGroupForm(*this, true);
}

TFYetkiTDev::TFYetkiTDev(TFSDM& sdm, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FYetkiTDev"), QStringLiteral("Yetki Tanımlama"), parent)
{
    setUpRightsForm(*this);
}

TFYetkiT::TFYetkiT(TFSDM& sdm, QWidget* parent) : TFStdAdo(sdm, QStringLiteral("FYetkiT"), QStringLiteral("Yetki Tanımlama"), parent)
{
    setUpRightsForm(*this);
    QAction* users = menuBar()->addAction(QStringLiteral("Kullanıcı Tanımları Formu"));
    users->setObjectName(QStringLiteral("BtnKullaniciFormu"));
    connect(users, &QAction::triggered, this, [this] {
        // The level is checked each time the action is triggered, not at construction: a user of
        // level 4 or lower gets the warning and no form opens.
        if (sdm_.session().CurrentUserLevel < 5) {
            sdm_.ShowWarning(QStringLiteral("Yetki Seviyeniz 4 ten büyük olmalıdır"));
            return;
        }
        openForm(sdm_, {.className = QStringLiteral("TFUser"), .modal = true});
    });
}

}  // namespace morvena
