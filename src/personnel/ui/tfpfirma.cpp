/*
 * Defines the company card screen over PFIRMA, ordered by FIRMAID, with most fields shown only on
 * the record page under group captions. The constructor limits the list to the user's companies
 * through eFilter. It also installs a beforeDelete hook that asks companyDeleteRefusal about the
 * current FIRMAID and throws any refusal text as a UserError. The session's RemoteCompanyActive
 * flag decides whether the UZAK editor and its label are visible and whether a consolidation
 * command is added. That command opens TFKonsolide as a modal form, but only once the selected
 * card has a remote connection entered.
 */
#include "personnel/ui/tfpfirma.h"

#include "core/companyrestriction.h"
#include "core/formseams.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "personnel/definitions.h"

#include <QAction>
#include <QLabel>

namespace morvena {

// The definition is a static local, so it is built once. KAPSAM and the two hazard fields carry
// fixed value lists: TEHLIKESINIFI takes the strings 1 to 12, and TEHLIKEDURUMU takes three
// levels.
const ScreenDef& TFPFirma::screen()
{
    using C = ScreenColumn;
    static const ScreenDef def{
        .table = QStringLiteral("PFIRMA"),
        .order = QStringLiteral("FIRMAID"),
        .columns = {
            {.field = "FIRMAID", .caption = "No", .width = 50, .place = C::ListOnly},
            {.field = "KISAADI", .caption = "Kısa Adı", .listCaption = "Kodu", .width = 90},
            {.field = "UNVAN", .caption = "Ünvanı", .listCaption = "Firma Ünvanı", .width = 260},
            {.field = "YETKILI", .caption = "Yetkili", .listCaption = "Yetkilisi", .width = 140},
            {.field = "GM", .caption = "GM", .group = "Yetkili Kişiler", .place = C::RecordOnly},
            {.field = "MM", .caption = "MM", .group = "Yetkili Kişiler", .place = C::RecordOnly},
            {.field = "PM", .caption = "PM", .group = "Yetkili Kişiler", .place = C::RecordOnly},
            {.field = "ADRES1", .caption = "Adres I", .width = 200},
            {.field = "ADRES2", .caption = "Adres II", .place = C::RecordOnly},
            {.field = "ADRES3", .caption = "Adres III", .place = C::RecordOnly},
            {.field = "PKODU", .caption = "PKodu", .place = C::RecordOnly},
            {.field = "ILCE", .caption = "İlçe", .width = 90},
            {.field = "IL", .caption = "İl", .width = 90},
            {.field = "ILKODU", .caption = "İl Kodu", .width = 50},
            {.field = "TEL1", .caption = "Tel I", .width = 100},
            {.field = "TEL2", .caption = "Tel 2", .place = C::RecordOnly},
            {.field = "TEL3", .caption = "Cep", .place = C::RecordOnly},
            {.field = "FAX", .caption = "Fax", .place = C::RecordOnly},
            {.field = "EMAIL", .caption = "EMail", .place = C::RecordOnly},
            {.field = "WEB", .caption = "Web", .place = C::RecordOnly},
            {.field = "VD", .caption = "Vergi Dairesi", .width = 110},
            {.field = "VDNO", .caption = "VD No", .width = 100},
            {.field = "TICSICILNO", .caption = "Tic Sicil No", .place = C::RecordOnly},
            {.field = "NACEKODU", .caption = "Nace Kodu", .place = C::RecordOnly},
            {.field = "KURULUS", .caption = "Kuruluş", .place = C::RecordOnly},
            {.field = "KAPSAM", .caption = "Kapsamı", .place = C::RecordOnly, .values = {QStringLiteral("Kamu"), QStringLiteral("Özel")}},
            {.field = "CALISMAALANI", .caption = "Çalışma Alanı", .place = C::RecordOnly},
            {.field = "ISKOLU", .caption = "İş Kolu", .place = C::RecordOnly},
            {.field = "SSKSICILNO", .caption = "Sicil No", .group = "SSK Bilgileri", .width = 180},
            {.field = "SSKCD", .caption = "CD", .group = "SSK Bilgileri", .width = 40},
            {.field = "SSKMUDURLUK", .caption = "Müdürlük", .group = "SSK Bilgileri", .place = C::RecordOnly},
            {.field = "BOLGECAL", .caption = "Müdürlük", .group = "Bölge Çalışma  Bilgileri", .place = C::RecordOnly},
            {.field = "BOLGECALNO", .caption = "BC No", .group = "Bölge Çalışma  Bilgileri", .place = C::RecordOnly},
            {.field = "BANKASUBESI", .caption = "Şube", .group = "Banka Bilgileri", .place = C::RecordOnly},
            {.field = "BANKAHESAP", .caption = "Hesap", .group = "Banka Bilgileri", .place = C::RecordOnly},
            {.field = "BANKAYETKILI", .caption = "Yetkili", .group = "Banka Bilgileri", .place = C::RecordOnly},
            {.field = "BANKATEL", .caption = "Tel", .group = "Banka Bilgileri", .place = C::RecordOnly},
            {.field = "MMADI", .caption = "Adı", .group = "Muhasebeci Bilgileri", .place = C::RecordOnly},
            {.field = "MMSICILNO", .caption = "Sicil No", .group = "Muhasebeci Bilgileri", .place = C::RecordOnly},
            {.field = "MMARACINO", .caption = "Aracı No", .group = "Muhasebeci Bilgileri", .place = C::RecordOnly},
            {.field = "CALISMAGUNU", .caption = "Çalışma Günü", .group = "Bordro Bilgileri", .place = C::RecordOnly},
            {.field = "CALISMASAATI", .caption = "Çalışma Saati", .group = "Bordro Bilgileri", .place = C::RecordOnly},
            {.field = "TEHLIKESINIFI", .caption = "Tehlike Sınıfı", .group = "Bordro Bilgileri", .place = C::RecordOnly,
             .values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                        QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                        QStringLiteral("11"), QStringLiteral("12")}},
            {.field = "TEHLIKEDURUMU", .caption = "Tehlike Durumu", .group = "Bordro Bilgileri", .place = C::RecordOnly,
             .values = {QStringLiteral("Alt"), QStringLiteral("Normal"), QStringLiteral("Üst")}},
            {.field = "UZAK", .caption = "Uzak Bilgisi", .place = C::RecordOnly},
        }};
    return def;
}

TFPFirma::TFPFirma(TFSDM& sdm, QWidget* parent) : TFStdDev(sdm, QStringLiteral("FPFirma"), QStringLiteral("Firma"), parent)
{
    applyScreen(screen());
    TDDSet& ds = listDataset();
    // eFilter limits the listed rows to the companies that the user's company restriction allows.
    ds.eFilter = companyRestrictionCondition(sdm);
    // This runs before a company row is deleted. A refusal message from companyDeleteRefusal is
    // thrown as a UserError, which stops the delete; with no refusal, the hook returns normally.
    ds.beforeDelete = [](TDDSet& d) {
        if (const auto refusal = companyDeleteRefusal(d.connection(), d.value(QStringLiteral("FIRMAID"))))
            throw UserError(*refusal);
    };
    // The remote connection stays stored when remote companies are off; it
    // is only not shown.
    const bool remote = sdm.session().RemoteCompanyActive;
    // The editor and its label are looked up by object name and may be absent; each one is toggled
    // only when it is found.
    if (QWidget* uzak = findChild<QWidget*>(QStringLiteral("DBUZAK")))
        uzak->setVisible(remote);
    if (QLabel* label = findChild<QLabel*>(QStringLiteral("LUZAK")))
        label->setVisible(remote);
    if (remote) {
        // The command exists only when remote companies are on. Even then, it is enabled only if
        // formAvailable reports TFKonsolide as available.
        QAction* consolidate = addCommand(QStringLiteral("mnuKonsolide"), QStringLiteral("Seçili Firma İçin Konsolide İşlemlerini Başlat"),
                                          [this] { startConsolidation(); });
        setMenuItemAvailable(consolidate, formAvailable(sdm, QStringLiteral("TFKonsolide")));
    }
}

void TFPFirma::startConsolidation()
{
    TDDSet& ds = listDataset();
    // An empty list or a blank, whitespace-only UZAK value both stop here with a warning, since
    // consolidation is meant for a card with a stored remote connection.
    if (ds.isEmpty() || ds.value(QStringLiteral("UZAK")).toString().trimmed().isEmpty()) {
        sdm_.ShowWarning(QStringLiteral("Firma Kartında Uzak Bağlantı Bilgisini Tanımlayınız.."));
        return;
    }
    // The form is opened as a modal form, with no condition or parameters passed to it.
    openForm(sdm_, {.className = QStringLiteral("TFKonsolide"), .modal = true});
}

}  // namespace morvena
