/*
 * Runs the personnel card screen. The constructor sets the company filter and the new-record
 * defaults, wires the save hooks, builds tabs, commands and the photo panel, and hooks the
 * department box, the inactive-cards shortcut and clicks on renamable labels. runShowSteps rereads
 * the card rules and the visibility settings around the base show steps. checkBeforePost fills
 * defaults and runs the card, blacklist, exit-code and working checks, stopping a save through
 * refuse; afterPost archives the period once an exit date is saved. branchCondition adds AKTIF=1
 * until showInactiveCards passes its checks.
 */
#include "personnel/ui/tfpsicil.h"

#include "core/codepage.h"
#include "core/companyrestriction.h"
#include "core/formseams.h"
#include "core/installdir.h"
#include "core/login.h"
#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/listtexts.h"
#include "forms/tddset.h"
#include "forms/ui/detailtab.h"
#include "personnel/ui/screens.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QTabWidget>

namespace morvena {

namespace {

// The labels a user may rename with one click, and the key each keeps.
const QList<QPair<QString, QString>> kRenamableLabels{{QStringLiteral("EKKOD1"), QStringLiteral("LEk1")},
                                                      {QStringLiteral("EKKOD2"), QStringLiteral("LEk2")},
                                                      {QStringLiteral("EKKOD3"), QStringLiteral("LEk3")},
                                                      {QStringLiteral("CARIKODU"), QStringLiteral("LCariKodu")},
                                                      {QStringLiteral("KARALISTE"), QStringLiteral("LKaraListe")}};
const QString kLabelSection = QStringLiteral("Sicil Ek Tipi Etiketleri");

QString today() { return QDate::currentDate().toString(Qt::ISODate); }

}  // namespace

TFPSicil::TFPSicil(TFSDM& sdm, QWidget* parent) : TFStdDev(sdm, QStringLiteral("FPSicil"), QStringLiteral("Sicil"), parent)
{
    applyScreen(screen());
    TDDSet& ds = listDataset();
    // The user's companies; active cards only, see branchCondition().
    ds.eFilter = companyRestrictionCondition(sdm, QStringLiteral("FIRMA"));
    // Each new card starts with AGHESAPLA, CALISIYOR and AKTIF set to 1, and with the two status
    // fields set to AY and NORMAL. The AKTIF value means a new card passes the AKTIF=1 branch
    // filter.
    ds.onNewRecord = [](TDDSet& d) {
        d.setValue(QStringLiteral("AGHESAPLA"), 1);
        d.setValue(QStringLiteral("CALISIYOR"), 1);
        d.setValue(QStringLiteral("AKTIF"), 1);
        d.setValue(QStringLiteral("UCRETSTATUSU"), QStringLiteral("AY"));
        d.setValue(QStringLiteral("SIGORTASTATUSU"), QStringLiteral("NORMAL"));
    };
    ds.beforePost = [this](TDDSet& d) { checkBeforePost(d); };
    ds.afterPost = [this](TDDSet& d) { afterPost(d); };
    addDetailTabs();
    addCommands();
    addDocumentCommands();
    addPhotoPanel();
    auto* inactive = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+R")), this);
    inactive->setContext(Qt::WidgetWithChildrenShortcut);
    connect(inactive, &QShortcut::activated, this, [this] { runGuarded([this] { showInactiveCards(); }); });
    // QComboBox::activated fires only on a user's choice, not on programmatic changes, so moving
    // between records does not rebuild the position list.
    if (auto* dept = findChild<QComboBox*>(QStringLiteral("DBDEPT")))
        connect(dept, &QComboBox::activated, this, &TFPSicil::departmentChanged);
    // Each label's events pass through this form's eventFilter, so a mouse press on one opens the
    // rename prompt.
    for (const auto& [field, key] : kRenamableLabels)
        if (QLabel* l = findChild<QLabel*>(QStringLiteral("L") + field))
            l->installEventFilter(this);
}

TFPSicil::~TFPSicil() = default;

void TFPSicil::runShowSteps()
{
    // The rules are reread on each show, before the base steps run, so checkBeforePost checks
    // against the settings current at that show.
    rules_ = CardRules::read(sdm_);
    loadGroups();
    applyWageRight();
    // The costs tab is visible only when the Menu setting reads exactly 1; the default of 0 hides
    // it.
    const bool costs = sdm_.ReadConfig(QStringLiteral("Menu"), QStringLiteral("Sicilde Maliyet Menusu Gorunsun"), QStringLiteral("0")) == u"1";
    if (DetailTab* t = detailTab(QStringLiteral("PMALIYET")))
        recordTabs()->setTabVisible(recordTabs()->indexOf(t), costs);
    TFStdDev::runShowSteps();
    applyLabelCaptions();
    const bool extraCost = sdm_.ReadConfig(QStringLiteral("Sicil"), QStringLiteral("Ek Maliyet Etiketi Goster"), QStringLiteral("0")) == u"1";
    for (const char* name : {"DBEKMALIYET", "LEKMALIYET"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(extraCost);
}

namespace {

// A check's message exactly as written; the save stops without a second box.
[[noreturn]] void refuse(TFSDM& sdm, const QString& message)
{
    sdm.ShowError(message);
    throw SilentAbort(message);
}

}  // namespace

void TFPSicil::checkBeforePost(TDDSet& ds)
{
    const auto read = [&ds](const QString& f) { return ds.value(f); };
    // Defaults are computed from the card as it stands and written first. The card is then read
    // again, so the checks see the filled-in values.
    for (const auto& [field, value] : cardSaveDefaults(CardEntry::of(read)))
        ds.setValue(field, value);
    const CardEntry card = CardEntry::of(read);
    if (const QString m = checkCard(sdm_.DB(), card, rules_); !m.isEmpty())
        refuse(sdm_, m);
    // When the blacklist rule is on and the name is already listed, the user is asked whether to
    // view it. Answering no aborts the save silently. Answering yes opens TFKaraListe, filtered by
    // TRUPPER of ADI and SOYADI against the trimmed names, and the save then continues. An
    // unlisted card with a non-blank KARALISTE text is added to the list instead.
    if (rules_.blacklist) {
        if (blacklistHas(sdm_.DB(), card.adi, card.soyadi)) {
            if (!sdm_.AskYesNo(QStringLiteral("Girilen Kayıt Kara Listede;Görüntülensinmi?")))
                throw SilentAbort();
            openForm(sdm_, {.className = QStringLiteral("TFKaraListe"),
                            .modal = true,
                            .condition = QStringLiteral("TRUPPER(ADI) = TRUPPER(?) AND TRUPPER(SOYADI) = TRUPPER(?)"),
                            .params = {card.adi.trimmed(), card.soyadi.trimmed()}});
        } else if (!card.karaListe.trimmed().isEmpty()) {
            addToBlacklist(sdm_.DB(), card);
        }
    }
    if (const QString m = checkExitCodes(card, rules_); !m.isEmpty())
        refuse(sdm_, m);
    // checkWorking fills working with the value that CALISIYOR should hold; the field is written
    // only when that value differs from the card's.
    QVariant working;
    if (const QString m = checkWorking(card, working); !m.isEmpty())
        refuse(sdm_, m);
    if (working != card.calisiyor)
        ds.setValue(QStringLiteral("CALISIYOR"), working);
}

void TFPSicil::afterPost(TDDSet& ds)
{
    if (!ds.value(QStringLiteral("ISTENAYRILIS")).isNull() && archiveEmploymentPeriod(sdm_.DB(), ds.value(QStringLiteral("SICILID"))))
        sdm_.ShowInfo(QStringLiteral("Eski Çalışma Bilgilerine Eklendi"));
}

void TFPSicil::findRegistryNumber()
{
    TDDSet& ds = listDataset();
    cardId();
    // An existing number must be cleared by the user first. The new number is derived from the
    // card's FIRMA and UNVANID.
    if (!ds.value(QStringLiteral("SICILNO")).toString().trimmed().isEmpty())
        throw UserError(QStringLiteral("Önce Varolan Sicil Nosunu Siliniz"));
    const QString number = nextRegistryNumber(sdm_, ds.value(QStringLiteral("FIRMA")), ds.value(QStringLiteral("UNVANID")));
    ds.setValue(QStringLiteral("SICILNO"), number);
}

void TFPSicil::applyWageRight()
{
    wagesVisible_ = withholdWagesWithoutRight(*this, {QStringLiteral("UCRET"), QStringLiteral("EKMALIYET"), QStringLiteral("ILKUCRET")});
}

void TFPSicil::showInactiveCards()
{
    if (!UserFlag(sdm_, QStringLiteral("IKPY")) || !AskFeaturePassword(sdm_, QStringLiteral("Insan Kaynakları Yonetim Bolumu Sifresi")))
        return;
    inactiveShown_ = true;
    // The flag is set before the rebuild so that the new query drops the AKTIF=1 term; nothing in
    // this form sets it back to false.
    rebuildQuery();
}

SqlCondition TFPSicil::branchCondition()
{
    SqlCondition c = TFStdDev::branchCondition();
    if (!inactiveShown_)
        c.andWith({QStringLiteral("AKTIF=1"), {}});
    return c;
}

void TFPSicil::loadGroups()
{
    auto* group = findChild<QComboBox*>(QStringLiteral("DBGRUBU"));
    const QString path = sdm_.installDir().path(QStringLiteral("PGrup.txt"));
    QStringList groups;
    QFile f(path);
    // PGrup.txt is decoded as UTF-8 or code page 1254 and read one group per line; each line is
    // trimmed and blank lines are skipped.
    if (f.open(QIODevice::ReadOnly)) {
        for (const QString& line : decodeUtf8OrCp1254(f.readAll()).split(u'\n'))
            if (!line.trimmed().isEmpty())
                groups << line.trimmed();
    } else {
        // Made when missing, so the editor has a file to open.
        QFile made(path);
        if (made.open(QIODevice::WriteOnly))
            made.close();
    }
    // Each group serves as both the stored value and the shown text of a GRUBU choice. With no
    // readable file, the choice list is set empty.
    if (group) {
        QList<QPair<QVariant, QString>> items;
        for (const QString& g : groups)
            items.append({g, g});
        setLookupItems(QStringLiteral("GRUBU"), items);
    }
}

void TFPSicil::editGroups()
{
    const QString path = sdm_.installDir().path(QStringLiteral("PGrup.txt"));
    // A missing file is first created through loadGroups. After an edit, the callback reloads the
    // list; with no textEditor seam, nothing opens.
    if (!QFile::exists(path))
        loadGroups();
    if (seams().textEditor)
        seams().textEditor(path, [this] { loadGroups(); });
}

void TFPSicil::departmentChanged()
{
    // Only the positions of the card's department are offered.
    const QVariant dept = listDataset().isOpen() && !listDataset().isEmpty() ? listDataset().value(QStringLiteral("DEPT")) : QVariant();
    setLookupItems(QStringLiteral("UNVANID"),
                   queryItems(sdm_, {QStringLiteral("SELECT UNVANID, UNVANADI FROM PUNVAN WHERE DEPTKODU = ? ORDER BY UNVANADI"), {dept}}));
}

void TFPSicil::applyLabelCaptions()
{
    for (const auto& [field, key] : kRenamableLabels) {
        QLabel* l = findChild<QLabel*>(QStringLiteral("L") + field);
        if (!l)
            continue;
        // Keys starting with LEk fall back to Ek plus their last character, so LEk2 shows Ek2.
        // Other labels fall back to their current text.
        const QString fallback = key.startsWith(QLatin1String("LEk")) ? QStringLiteral("Ek") + key.right(1) : l->text();
        l->setText(sdm_.ReadConfig(kLabelSection, key, fallback));
    }
}

void TFPSicil::renameLabel(const QString& field)
{
    QLabel* l = findChild<QLabel*>(QStringLiteral("L") + field);
    QString text = l->text();
    if (!sdm_.prompter().askText(QStringLiteral("Etiket Değişikliği"), QStringLiteral("Yeni Alan İsmini Giriniz"), text)
        || text.trimmed().isEmpty())
        return;
    for (const auto& [f, key] : kRenamableLabels)
        if (f == field)
            sdm_.WriteConfig(kLabelSection, key, text);
    l->setText(text);
}

bool TFPSicil::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        for (const auto& [field, key] : kRenamableLabels)
            if (watched->objectName() == QStringLiteral("L") + field) {
                renameLabel(field);
                return true;
            }
    return TFStdDev::eventFilter(watched, event);
}

}  // namespace morvena
