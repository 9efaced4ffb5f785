/*
 * Sets up the user, group and rights list forms over the USER and USERD tables. Each function
 * fills in a StdListForm's list dataset (table, filter, order), its columns and editors, its row
 * hooks and its extra commands. Users and groups share USER and differ only in YGRUBU, so the user
 * filter and the group filter together cover every row. Rights rows in USERD are keyed by the user
 * or group code KODU and by the form caption FORM.
 */
#include "app/admin/adminsetup.h"

#include "core/companyrestriction.h"
#include "core/language.h"
#include "core/login.h"
#include "core/rightsadmin.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "core/ui/fieldstyle.h"
#include "forms/tddset.h"
#include "forms/ui/tflcsecim.h"
#include "forms/ui/stdlistform.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpressionValidator>

namespace morvena {

namespace {

// Adds the six permission switches as bit editors; the user and group forms both call it, so both
// edit the same columns.
void addSwitches(StdListForm& form)
{
    for (const auto& [field, label] :
         {std::pair{"UCRETY", "Ücretleri  Görme Yetkisi"}, {"IKPY", "İnsan Kaynakları Planlama Yetkisi"},
          {"PERSONEL", "Personel Giriş İzni"}, {"MUHASEBE", "Muhasebe Giriş İzni"}, {"QALGIRISIZNI", "QAL Giriş İzni"},
          {"RAPORLAR", "Raporlara Giriş İzni"}})
        form.addFieldEditor(QString::fromLatin1(field), QString::fromUtf8(label), FieldKind::Bit);
}

// Levels run from 0 to 7: the editor takes no other, and a row carrying one
// (a grid edit, say) is not saved.
void addLevelEditor(StdListForm& form)
{
    auto* level = qobject_cast<QLineEdit*>(form.addFieldEditor(QStringLiteral("YETKISI"), QStringLiteral("Yetki Seviyesi")));
    level->setToolTip(QStringLiteral("(1:Liste 2:Ekle 3:Yenile 4:Sil )"));
    // The pattern takes exactly one character from 0 to 7, so the editor cannot hold 8, a minus
    // sign or two digits.
    level->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-7]")), level));
    // This check catches levels that reach the row without the editor, and a null level passes.
    // Assigning the hook replaces any before-post hook set earlier on the form.
    form.onRecordBeforePost = [](TDDSet& d) {
        const QVariant v = d.value(QStringLiteral("YETKISI"));
        if (!v.isNull() && (v.toInt() < 0 || v.toInt() > 7))
            throw UserError(QStringLiteral("Yetki Seviyesi 0 ile 7 arasında olmalıdır."));
    };
}

// Lets the user pick the row's companies from every PFIRMA row. Each choice's key is the company
// id as text and its label is "id : short name", e.g. "12 : ABC". Nothing happens on a closed or
// empty list, and a cancelled dialog leaves FIRMA as it was.
void chooseCompanies(StdListForm& form)
{
    TFSDM& sdm = form.sdm();
    TDDSet& ds = form.listDataset();
    if (!ds.isOpen() || ds.isEmpty())
        return;
    const ResultSet r = sdm.DB().query(QStringLiteral("SELECT FIRMAID, KISAADI FROM PFIRMA ORDER BY FIRMAID"));
    QList<ChoiceItem> items;
    for (int i = 0; i < r.rowCount(); ++i)
        items.push_back({r.value(i, 0).toString(), r.value(i, 0).toString() + QStringLiteral(" : ") + r.value(i, 1).toString()});
    // The stored FIRMA text is parsed and written out again, so the dialog gets the list in
    // companyListText's form whatever the row holds.
    const QString current = companyListText(parseCompanyList(ds.value(QStringLiteral("FIRMA")).toString()));
    if (const std::optional<QString> chosen = TFLCSecim::choose(items, current, &form))
        ds.setValue(QStringLiteral("FIRMA"), *chosen);
}

}  // namespace

// groupFormClass is the form class the "Grubu" button opens for the chosen group.
void setUpUserForm(StdListForm& form, const QString& groupFormClass)
{
    TFSDM& sdm = form.sdm();
    TDDSet& ds = form.listDataset();
    ds.eTableName = QStringLiteral("USER");
    // Null or 0 in YGRUBU marks a user; the group form takes the nonzero rows.
    ds.eFilter = QStringLiteral("(YGRUBU IS NULL OR YGRUBU = 0)");
    ds.eOrder = QStringLiteral("KODU");
    form.setListColumns({{QStringLiteral("KODU"), QStringLiteral("Kodu"), 90},
                         {QStringLiteral("ADI"), QStringLiteral("Adı"), 180},
                         {QStringLiteral("GOREVI"), QStringLiteral("Görevi"), 120},
                         {QStringLiteral("YETKISI"), QStringLiteral("Yetki Seviyesi"), 90},
                         {QStringLiteral("GRUBU"), QStringLiteral("Yetki Grubu"), 100},
                         {QStringLiteral("DIL"), QStringLiteral("Dil"), 90},
                         {QStringLiteral("FIRMA"), QStringLiteral("Firmalar"), 120}});
    form.addFieldEditor(QStringLiteral("KODU"), QStringLiteral("Kodu"));
    form.addFieldEditor(QStringLiteral("ADI"), QStringLiteral("Adı"));
    form.addFieldEditor(QStringLiteral("GOREVI"), QStringLiteral("Görevi"));
    // The password is never shown; a typed one is stored as a hash after the
    // save. Upper case as at the login, or it could never be typed there.
    auto* password = new QLineEdit(form.recordPanel());
    password->setObjectName(QStringLiteral("EdtSifresi"));
    ui::makeUpperCase(password);
    ui::maskAsPassword(password);
    password->setPlaceholderText(QStringLiteral("değiştirmek için yazınız"));
    form.addEditorRow(QStringLiteral("Şifresi"), password);
    addLevelEditor(form);
    QList<QPair<QVariant, QString>> languages;
    for (const QString& l : UserLanguages())
        languages.append({l, l});
    form.addLookupEditor(QStringLiteral("DIL"), QStringLiteral("Dil"), languages);
    form.addFieldEditor(QStringLiteral("DEPT"), QStringLiteral("Departman"));
    // The lookup offers only group rows (YGRUBU <> 0), shown as "KODU - ADI".
    form.addLookupEditor(QStringLiteral("GRUBU"), QStringLiteral("Yetki Grubu"),
                         QStringLiteral("SELECT KODU, KODU || ' - ' || COALESCE(ADI, '') FROM [USER] WHERE YGRUBU <> 0 ORDER BY KODU"));
    // Ticked, the row becomes a group: the group form lists it from then on.
    form.addFieldEditor(QStringLiteral("YGRUBU"), QStringLiteral("Grup Kartı"), FieldKind::Bit);
    form.addFieldEditor(QStringLiteral("FIRMA"), QStringLiteral("Firmalar"));
    addSwitches(form);

    // A new row starts as a user, not a group, with level 7 and the four entry permissions on.
    // UCRETY and IKPY are left as the dataset gives them.
    ds.onNewRecord = [&form](TDDSet& d) {
        d.setValue(QStringLiteral("YGRUBU"), 0);
        d.setValue(QStringLiteral("YETKISI"), 7);
        // New users may log in and use what their rights allow.
        for (const char* c : {"PERSONEL", "MUHASEBE", "QALGIRISIZNI", "RAPORLAR"})
            d.setValue(QString::fromLatin1(c), 1);
        Q_UNUSED(form)
    };
    // Runs after the row is saved, so the user's code is already in the table when the password is
    // set. An empty editor leaves the stored password alone, and clearing the editor stops the
    // next save from setting it again.
    form.onRecordAfterPost = [&sdm, password](TDDSet& d) {
        if (password->text().isEmpty())
            return;
        SetUserPassword(sdm, d.value(QStringLiteral("KODU")).toString(), password->text());
        password->clear();
    };
    // A refusal throws SilentAbort out of the hook before anything is removed. Otherwise the
    // rights rows are removed here, before the user row itself.
    ds.beforeDelete = [&sdm](TDDSet& d) {
        if (!sdm.AskYesNo(QStringLiteral("Kullanıcı Yetkileriyle Birlikte Silinecektir; Emin misiniz ?"))) {
            sdm.ShowInfo(QStringLiteral("İşlem iptal Edildi"));
            throw SilentAbort();
        }
        deleteUserRights(sdm, d.value(QStringLiteral("KODU")).toString());
    };

    // Opens the group form modally on the one group named in the current row's GRUBU. On an empty
    // list or a blank group, only a message is shown.
    form.addCommand(QStringLiteral("BtnGrubu"), QStringLiteral("Grubu"), [&form, &sdm, groupFormClass] {
        const QString group = form.listDataset().isEmpty() ? QString() : form.listDataset().value(QStringLiteral("GRUBU")).toString();
        if (group.trimmed().isEmpty()) {
            sdm.ShowInfo(QStringLiteral("Lütfen Önce Bir Yetki Grubu Seçiniz"));
            return;
        }
        openForm(sdm, {.className = groupFormClass, .modal = true, .condition = QStringLiteral("KODU = ?"), .params = {group}});
    });
    form.addCommand(QStringLiteral("BtnFirmalar"), QStringLiteral("Firmalar"), [&form] { chooseCompanies(form); });
    // The list of users and their settings is not to be printed.
    const auto refuse = [&sdm](StdListForm&, const auto&) { sdm.ShowInfo(QStringLiteral("Güvenlik Açısından Bu Bilgiler Yazdırılamaz")); };
    form.seams().printRecord = refuse;
    form.seams().listReport = [&sdm](StdListForm&) { sdm.ShowInfo(QStringLiteral("Güvenlik Açısından Bu Bilgiler Yazdırılamaz")); };
}

// Groups are the USER rows with a nonzero YGRUBU. fromUsersCfg decides which module-adding command
// the form gets, and whether it also gets the row-wide grant and revoke commands.
void setUpGroupForm(StdListForm& form, bool fromUsersCfg)
{
    TFSDM& sdm = form.sdm();
    TDDSet& ds = form.listDataset();
    ds.eTableName = QStringLiteral("USER");
    ds.eFilter = QStringLiteral("YGRUBU <> 0");
    ds.eOrder = QStringLiteral("KODU");
    form.setListColumns({{QStringLiteral("KODU"), QStringLiteral("Kodu"), 100},
                         {QStringLiteral("ADI"), QStringLiteral("Adı"), 220},
                         {QStringLiteral("YETKISI"), QStringLiteral("Yetki Seviyesi"), 100}});
    form.addFieldEditor(QStringLiteral("KODU"), QStringLiteral("Kodu"));
    form.addFieldEditor(QStringLiteral("ADI"), QStringLiteral("Adı"));
    addLevelEditor(form);
    addSwitches(form);
    ds.onNewRecord = [](TDDSet& d) {
        d.setValue(QStringLiteral("YGRUBU"), 1);
        d.setValue(QStringLiteral("YETKISI"), 7);
    };
    TDDSet& rights = form.useDetailDataset();
    rights.eTableName = QStringLiteral("USERD");
    rights.eOrder = QStringLiteral("FORM");
    // The detail shows the USERD rows whose KODU is the current group's code. With no group the
    // parameter is null, and "KODU = NULL" matches no row in SQL.
    form.linkDetail = [&form](TDDSet& d) {
        d.eFilter = QStringLiteral("KODU = ?");
        d.eFilterParams = {form.listDataset().isEmpty() ? QVariant() : form.listDataset().value(QStringLiteral("KODU"))};
    };
    auto group = [&form] { return form.listDataset().isEmpty() ? QString() : form.listDataset().value(QStringLiteral("KODU")).toString(); };
    // Closing and clearing the command text makes the next open build the query again, so rows
    // written to the database show up. A closed detail is left closed.
    auto reopenRights = [&form] {
        if (TDDSet* d = form.detailDataset(); d && d->isOpen()) {
            d->close();
            d->commandText.clear();
            d->open();
        }
    };
    if (!fromUsersCfg) {
        // Hands the current group's code to addModuleRowsFromForms, an empty code when the list is
        // empty, then reopens the detail to show what was written.
        form.addCommand(QStringLiteral("BtnModulleriEkle"), QStringLiteral("Modülleri Ekle"), [&sdm, group, reopenRights] {
            addModuleRowsFromForms(sdm, group());
            reopenRights();
        });
        return;
    }
    form.addCommand(QStringLiteral("BtnTumModulleriEkle"), QStringLiteral("Tüm Modülleri Ekle"), [&sdm, group, reopenRights] {
        addModuleRowsFromUsersCfg(sdm, group());
        reopenRights();
    });
    // Sets every right of the current detail row, found by its USERDID, on or off. It does nothing
    // without an open, non-empty detail.
    auto allRights = [&form, &sdm, reopenRights](bool grant) {
        TDDSet* d = form.detailDataset();
        if (!d || !d->isOpen() || d->isEmpty())
            return;
        // The row number is read before the reopen so the cursor can be placed again from it
        // afterwards.
        const int row = d->recNo();
        setAllRights(sdm, d->value(QStringLiteral("USERDID")).toInt(), grant);
        reopenRights();
        d->moveTo(row + 1);
    };
    form.addCommand(QStringLiteral("BtnYetkileriKaldir"), QStringLiteral("Seçili Satıdaki Tüm Yetkileri Kaldır"), [allRights] { allRights(false); });
    form.addCommand(QStringLiteral("BtnYetkileriVer"), QStringLiteral("Seçili Satıdaki Tüm  Yetkileri Ver"), [allRights] { allRights(true); });
}

// Lists the USERD rows for one form caption, read from the first parameter of the opener's
// condition. With no parameter the caption is empty, and the add commands then do nothing.
void setUpRightsForm(StdListForm& form)
{
    TFSDM& sdm = form.sdm();
    TDDSet& ds = form.listDataset();
    ds.eTableName = QStringLiteral("USERD");
    ds.eOrder = QStringLiteral("FORM, KODU");
    form.setListColumns({{QStringLiteral("KODU"), QStringLiteral("Kodu"), 90},   {QStringLiteral("FORM"), QStringLiteral("Form"), 200},
                         {QStringLiteral("LISTE"), QStringLiteral("Liste"), 50}, {QStringLiteral("EKLE"), QStringLiteral("Ekle"), 50},
                         {QStringLiteral("YENILE"), QStringLiteral("Yenile"), 50}, {QStringLiteral("SIL"), QStringLiteral("Sil"), 50},
                         {QStringLiteral("SEC"), QStringLiteral("Seç"), 50},     {QStringLiteral("COGALT"), QStringLiteral("Çoğalt"), 50},
                         {QStringLiteral("YAZDIR"), QStringLiteral("Yazdır"), 50}, {QStringLiteral("DETAY"), QStringLiteral("Detay"), 50},
                         {QStringLiteral("RAPOR"), QStringLiteral("Rapor"), 50}});
    // The caption the rights are about comes with the opener's condition.
    auto caption = [&ds] { return ds.eFilterParams.value(0).toString(); };
    // Titled when the list opens: the older forms run no show script.
    QObject::connect(&ds, &TDDSet::opened, &form, [&form, caption] {
        if (!caption().isEmpty())
            form.setWindowTitle(caption() + QStringLiteral(" Yetkileri"));
    });
    ds.onNewRecord = [caption](TDDSet& d) { d.setValue(QStringLiteral("FORM"), caption()); };
    // Closing the list and rebuilding the query reads it again, so rows written by the add
    // commands show up.
    auto reopen = [&form] {
        form.listDataset().close();
        form.rebuildQuery();
    };
    form.addCommand(QStringLiteral("BtnKullanicilariEkle"), QStringLiteral("Kullanıcıları Ekle"), [&sdm, caption, reopen] {
        if (caption().isEmpty() || !sdm.AskYesNo(QStringLiteral("Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?")))
            return;
        // false adds rows for users missing from the list, true (below) adds rows for groups, each
        // only after a confirmation.
        addRightsRowsForUsers(sdm, caption(), false);
        reopen();
    });
    form.addCommand(QStringLiteral("BtnGruplariEkle"), QStringLiteral("Grupları Ekle"), [&sdm, caption, reopen] {
        if (caption().isEmpty() || !sdm.AskYesNo(QStringLiteral("Listede Olmayan Gruplar Eklenecektir; Emin misiniz ?")))
            return;
        addRightsRowsForUsers(sdm, caption(), true);
        reopen();
    });
    // Sets all nine right columns of the current row to 1 or 0, saves the row and steps to the
    // next, so repeated presses walk down the list. With no open rows, a message asks for users
    // and groups to be added first.
    auto allRights = [&form, &sdm](bool grant) {
        TDDSet& d = form.listDataset();
        if (!d.isOpen() || d.isEmpty()) {
            sdm.ShowInfo(grant ? QStringLiteral("Önce Grup ve Kullanıcıları Ekleyiniz...")
                               : QStringLiteral("Önce Grup ve Kullaıcıları Ekleyiniz..."));
            return;
        }
        for (const char* c : {"LISTE", "EKLE", "YENILE", "SIL", "SEC", "COGALT", "YAZDIR", "DETAY", "RAPOR"})
            d.setValue(QString::fromLatin1(c), grant ? 1 : 0);
        d.post();
        form.goNext();
    };
    form.addCommand(QStringLiteral("BtnTumYetkileriVer"), QStringLiteral("Kullanıcıya Tüm Yetkileri Ver"), [allRights] { allRights(true); });
    form.addCommand(QStringLiteral("BtnTumYetkileriAl"), QStringLiteral("Kullanıcıdan Tüm Yetkileri Al"), [allRights] { allRights(false); });
}

}  // namespace morvena
