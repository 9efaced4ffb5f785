// The card's commands: those that hand over to other forms are enabled only
// where the form (or the print seam) is built.
#include "core/formseams.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/lookups.h"
#include "forms/tddset.h"
#include "forms/ui/tflcsecim.h"
#include "personnel/ui/tfpsicil.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace morvena {

namespace {

const QString kNoRight = QStringLiteral("Giriş Yetkiniz Yok...");

}  // namespace

// Returns the SICILID of the list dataset's current row. When the dataset is closed or has no rows
// it throws SilentAbort, so a command stops without a message. Several commands call it only as
// that guard and discard the value (Sil, chooseStandingAdditions).
QVariant TFPSicil::cardId()
{
    TDDSet& ds = listDataset();
    if (!ds.isOpen() || ds.isEmpty())
        throw SilentAbort();
    return ds.value(QStringLiteral("SICILID"));
}

// Throws UserError with kNoRight unless UserFlag reports the UCRETY flag for this session. Call it
// before any access to wage or payroll data.
void TFPSicil::requireWageRight()
{
    if (!UserFlag(sdm_, QStringLiteral("UCRETY")))
        throw UserError(kNoRight);
}

// Adds a command and sets its availability. An empty target marks a print command, which depends
// on printAvailable. Any other target is a form class name checked with formAvailable. The action
// is returned so callers can change it further.
QAction* TFPSicil::handOver(QMenu* menu, const QString& name, const QString& text, const QString& target,
                            const std::function<void()>& run)
{
    QAction* a = addCommand(name, text, run, menu);
    setMenuItemAvailable(a, target.isEmpty() ? printAvailable(sdm_) : formAvailable(sdm_, target));
    return a;
}

// Opens the given class modally. Members not named keep the request struct's defaults. Callers
// pass "SICILID = ?" with cardId() to restrict the other form to this card.
void TFPSicil::openFor(const QString& className, int mode, const QString& condition, const QVariantList& params)
{
    openForm(sdm_, {.className = className, .mode = mode, .modal = true, .condition = condition, .params = params});
}

void TFPSicil::addCommands()
{
    QMenu* card = menuBar()->addMenu(QStringLiteral("Sicil İşlemleri"));
    // addDocumentCommands later finds this menu by the object name mnuSicil. That name must stay,
    // and addCommands must run first.
    card->setObjectName(QStringLiteral("mnuSicil"));
    QAction* find = addCommand(QStringLiteral("BtnBul"), QStringLiteral("Bul"), [this] { findRegistryNumber(); }, card);
    find->setToolTip(QStringLiteral("Sicil Nosunu Departman ve Unvanına Göre Hesaplar"));
    // Only sets SICILNO on the row to an empty QVariant after the cardId() guard. Nothing here
    // saves the row.
    addCommand(QStringLiteral("BtnSicilSil"), QStringLiteral("Sil"), [this] {
        cardId();
        listDataset().setValue(QStringLiteral("SICILNO"), QVariant());
    }, card);
    addCommand(QStringLiteral("BtnGecmis"), QStringLiteral("Eski Çalışma Bilgileri"),
               [this] { openFor(QStringLiteral("TFPSICESKI"), 0, QStringLiteral("SICILID = ?"), {cardId()}); }, card);
    // The query is rebuilt before the dialog runs.
    addCommand(QStringLiteral("BtnEkKesinti"), QStringLiteral("Ek ve Kesinti"), [this] {
        rebuildQuery();
        chooseStandingAdditions();
    }, card);
    addCommand(QStringLiteral("BtnGrup"), QStringLiteral("Grup Listesi"), [this] { editGroups(); }, card);
    // Departments and branches open as plain table lists named by their table. Each lambda
    // captures its own copy of t, so each button opens its own table. They are added with
    // addCommand, not handOver, so no availability check applies. Lookups are reloaded after the
    // modal form closes so the editors see edited rows.
    for (const auto& [name, text, table] : {std::tuple{"BtnDepartman", "Departmanlar", "PDEPARTMAN"}, {"BtnSube", "Şubeler", "PSUBE"}}) {
        const QString t = QString::fromLatin1(table);
        addCommand(QString::fromLatin1(name), QString::fromUtf8(text), [this, t] {
            openForm(sdm_, {.className = t, .modal = true, .tableList = true});
            reloadLookups();
        }, card);
    }
    // This is enabled only where TFPUNVAN is available. Lookups are reloaded for the same reason
    // as the table lists above.
    handOver(card, QStringLiteral("BtnUnvan"), QStringLiteral("Pozisyonlar"), QStringLiteral("TFPUNVAN"), [this] {
        openFor(QStringLiteral("TFPUNVAN"), 0);
        reloadLookups();
    });
    card->addSeparator();
    handOver(card, QStringLiteral("BtnBordroGor"), QStringLiteral("Bordro Gör"), QStringLiteral("TFPBordro"), [this] {
        // The wage right is checked before the card guard, so a user without it gets the message
        // even with an empty list.
        requireWageRight();
        openFor(QStringLiteral("TFPBordro"), 0, QStringLiteral("SICILID = ?"), {cardId()});
    });
    // The two PDKS commands differ only in the key passed to PDKSNO = ?: the card's PDKSKARTNO
    // here and its PDKSNO in the next one. Neither calls cardId().
    handOver(card, QStringLiteral("BtnPDKS1"), QStringLiteral("PDKS"), QStringLiteral("TFPGiris"),
             [this] { openFor(QStringLiteral("TFPGiris"), 0, QStringLiteral("PDKSNO = ?"), {listDataset().value(QStringLiteral("PDKSKARTNO"))}); });
    handOver(card, QStringLiteral("BtnPDKS2"), QStringLiteral("PDKS"), QStringLiteral("TFPGiris"),
             [this] { openFor(QStringLiteral("TFPGiris"), 0, QStringLiteral("PDKSNO = ?"), {listDataset().value(QStringLiteral("PDKSNO"))}); });
    handOver(card, QStringLiteral("mnuPDFormu"), QStringLiteral("PD Formu"), QStringLiteral("TFPSICILPYS"),
             [this] { openFor(QStringLiteral("TFPSICILPYS"), 0, QStringLiteral("SICILID = ?"), {cardId()}); });
    handOver(card, QStringLiteral("mnuZimmet"), QStringLiteral("Zimmet Listesi"), QStringLiteral("TFPZIslem"),
             [this] { openFor(QStringLiteral("TFPZIslem"), 0, QStringLiteral("SICILID = ?"), {cardId()}); });
    // The photo panel's camera button finds this action by the object name BtnFotoCek and triggers
    // it, so both paths share this confirmation.
    handOver(card, QStringLiteral("BtnFotoCek"), QStringLiteral("Foto. Çek"), QStringLiteral("TFResCek"), [this] {
        if (sdm_.AskYesNo(QStringLiteral("Lütfen Kamerayı Bilgisayarına Bağlayıp, Açınız")))
            openFor(QStringLiteral("TFResCek"), 0);
    });
}

void TFPSicil::chooseStandingAdditions()
{
    cardId();  // no card: nothing to choose for
    // Every kind in PEKLER becomes one choice, ordered by EKOTOID. The key is the EKOTOID text and
    // the label is "id : name", so id 3 named Prim shows as "3 : Prim".
    const ResultSet kinds = sdm_.DB().query(QStringLiteral("SELECT EKOTOID, EKADI FROM PEKLER ORDER BY EKOTOID"));
    QList<ChoiceItem> items;
    for (int i = 0; i < kinds.rowCount(); ++i)
        items.push_back({kinds.value(i, 0).toString(), kinds.value(i, 0).toString() + QStringLiteral(" : ") + kinds.value(i, 1).toString()});
    TDDSet& ds = listDataset();
    // The dataset is put into edit mode before the dialog. The current EKKESINTI is passed as the
    // preselection. When choose returns no value the field is left unchanged.
    ds.edit();
    if (const std::optional<QString> chosen = TFLCSecim::choose(items, ds.value(QStringLiteral("EKKESINTI")).toString(), this))
        ds.setValue(QStringLiteral("EKKESINTI"), *chosen);
}

}  // namespace morvena
