/*
 * Runs the "Parametreler" form over PPARAMETRE. screen() declares its columns in a main group and
 * on the Vergiler and SSK pages, and dayKinds() and additions() declare two child lists keyed by
 * PARAMETREID. The constructor applies the screen, filters the list by company restriction, fills
 * company and year on new records, checks each post through checkBeforePost, routes delete through
 * deleteRecord, and builds a tab with both child lists plus a hidden progress panel. The transfer
 * and preparation commands all start with savedRecordId, which stores any pending edit, then call
 * payroll routines and refresh the affected list or progress display.
 */
#include "payroll/ui/tfpparametre.h"

#include "core/companyrestriction.h"
#include "core/resultset.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/recordops.h"
#include "forms/tddset.h"
#include "forms/ui/detailtab.h"
#include "payroll/parameters.h"
#include "payroll/records.h"
#include "payroll/tfdm.h"
#include "payroll/ui/formactions.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QVBoxLayout>

namespace morvena {

namespace {

// Builds a record-only column on a given page and group; the group defaults to empty and the width
// to 70, which the rate fields below rely on.
ScreenColumn field(const char* name, const char* caption, const char* page, const char* group = "", int width = 70)
{
    return {.field = QString::fromLatin1(name), .caption = QString::fromUtf8(caption), .group = QString::fromUtf8(group),
            .page = QString::fromUtf8(page), .width = width, .place = ScreenColumn::RecordOnly};
}

// A check's message exactly as written; the save stops without a second box.
[[noreturn]] void refuse(TFSDM& sdm, const QString& message)
{
    sdm.ShowError(message);
    // Throwing out of the beforePost hook is what stops the post: checkBeforePost calls this, so a
    // failed check leaves the record unsaved.
    throw SilentAbort(message);
}

}  // namespace

// List rows run newest year first, then by month and payroll type ascending. The first ten columns
// set a group but no page, and those without .place keep ScreenColumn's default place.
const ScreenDef& TFPParametre::screen()
{
    static const ScreenDef def = [] {
        using C = ScreenColumn;
        ScreenDef s{.table = QStringLiteral("PPARAMETRE"), .order = QStringLiteral("YIL DESC, AY, BORDROTIPI"), .columns = {}};
        s.columns = {
            {.field = "PARAMETREID", .caption = "Parametre ID", .group = "Parametre", .width = 60, .place = C::ListOnly},
            {.field = "FIRMAID", .caption = "Firma", .group = "Parametre", .width = 60, .lookup = Lookup::Companies},
            {.field = "YIL", .caption = "Yıl", .group = "Parametre", .width = 50},
            {.field = "AY", .caption = "Başlangıç Ayı", .group = "Parametre", .width = 60},
            {.field = "BORDROTIPI", .caption = "Bordro Tipi", .group = "Parametre", .width = 90, .lookup = Lookup::PayrollTypes},
            {.field = "AYBITIS", .caption = "Bitiş Ayı", .group = "Parametre", .width = 60},
            {.field = "CALGUNU", .caption = "Gün", .group = "Çalışma", .width = 40},
            {.field = "CALSAATI", .caption = "Saat", .group = "Çalışma", .width = 40},
            {.field = "SSKTABAN", .caption = "Taban", .group = "SSK Primine Esas (İşçi)", .width = 90},
            {.field = "SSKTAVAN", .caption = "Tavan", .group = "SSK Primine Esas (İşçi)", .width = 90},
        };
        // Appends to s, held by reference, in the order given. Every field() column is
        // record-only, so every column after the first ten appears only on the record pages.
        const auto add = [&s](std::initializer_list<ScreenColumn> cs) {
            for (const ScreenColumn& c : cs)
                s.columns << c;
        };
        // There are five bracket ceilings, GVLIMIT1 to GVLIMIT5, against six rates, GVORAN1 to
        // GVORAN6: GVORAN6 has no ceiling field of its own.
        add({field("GVLIMIT1", "1. Dilim Üst Matrah", "Vergiler", "Gelir Vergisi Alt ve Üst Matrah ve Oranları", 90),
             field("GVLIMIT2", "2. Dilim Üst Matrah", "Vergiler", "Gelir Vergisi Alt ve Üst Matrah ve Oranları", 90),
             field("GVLIMIT3", "3. Dilim Üst Matrah", "Vergiler", "Gelir Vergisi Alt ve Üst Matrah ve Oranları", 90),
             field("GVLIMIT4", "4. Dilim Üst Matrah", "Vergiler", "Gelir Vergisi Alt ve Üst Matrah ve Oranları", 90),
             field("GVLIMIT5", "5. Dilim Üst Matrah", "Vergiler", "Gelir Vergisi Alt ve Üst Matrah ve Oranları", 90),
             field("GVORAN1", "1. Dilim Oranı", "Vergiler", "Gelir Vergisi Alt ve Üst Matrah ve Oranları"),
             field("GVORAN2", "2. Dilim Oranı", "Vergiler", "Gelir Vergisi Alt ve Üst Matrah ve Oranları"),
             field("GVORAN3", "3. Dilim Oranı", "Vergiler", "Gelir Vergisi Alt ve Üst Matrah ve Oranları"),
             field("GVORAN4", "4. Dilim Oranı", "Vergiler", "Gelir Vergisi Alt ve Üst Matrah ve Oranları"),
             field("GVORAN5", "5. Dilim Oranı", "Vergiler", "Gelir Vergisi Alt ve Üst Matrah ve Oranları"),
             field("GVORAN6", "6. Dilim Oranı", "Vergiler", "Gelir Vergisi Alt ve Üst Matrah ve Oranları"),
             field("GVOZELINDIRIM", "Özel", "Vergiler", "Ek Gelir Vergisi İndirimleri", 90),
             field("GVSAKATLIK1", "1. Sakatlık", "Vergiler", "Ek Gelir Vergisi İndirimleri", 90),
             field("GVSAKATLIK2", "2. Sakatlık", "Vergiler", "Ek Gelir Vergisi İndirimleri", 90),
             field("GVSAKATLIK3", "3. Sakatlık", "Vergiler", "Ek Gelir Vergisi İndirimleri", 90),
             field("HAYATSPRIMI", "Hayat Sig.", "Vergiler", "Ek Gelir Vergisi İndirimleri", 90),
             field("EKVERGIMUAF", "Ek İnd", "Vergiler", "Ek Gelir Vergisi İndirimleri", 90),
             field("DAMGAVERGISI", "Damga Vergisi (Binde)", "Vergiler", "Damga Vergisi"),
             field("AGITUTAR", "Asgari Geçim Hesabında Kullanılacak Tutar", "Vergiler", "Asgari Geçim İndirimi", 90)});
        add({field("AUBUYUK", "Büyük", "SSK", "Asgari Ücret", 90), field("AUKUCUK", "Küçük", "SSK", "Asgari Ücret", 90)});
        // Added directly rather than through field(). TEHLIKESINIFI sets no width, so it keeps the
        // default width instead of 70, and TEHLIKEDURUMU needs a fixed value list, which field()
        // cannot set.
        s.columns << ScreenColumn{.field = "TEHLIKESINIFI", .caption = "Tehlike Sınıfı", .group = "Tehlike Sınıfı ve Durumu",
                                  .page = "SSK", .place = C::RecordOnly};
        s.columns << ScreenColumn{.field = "TEHLIKEDURUMU", .caption = "Tehlike Durumu", .group = "Tehlike Sınıfı ve Durumu",
                                  .page = "SSK", .place = C::RecordOnly,
                                  .values = {QStringLiteral("Alt"), QStringLiteral("Normal"), QStringLiteral("Üst")}};
        // Each SSK share appears twice: the worker's share in "İşçi Payı %", and the employer's
        // share, under the same name with a trailing V, in "İşveren Payı %".
        add({field("SSKISKAZA", "İş Kazaları Meslek Hastalıkları", "SSK", "İşçi Payı %"),
             field("SSKANALIK", "Analık", "SSK", "İşçi Payı %"), field("SSKHASTALIK", "Hastalık", "SSK", "İşçi Payı %"),
             field("SSKMALULYAS", "Malul/ Yaşlılık /Emeklilik", "SSK", "İşçi Payı %"),
             field("SSKHASTALIKCIRAK", "Hastalık Çırak", "SSK", "İşçi Payı %"), field("SGDP", "SGDP", "SSK", "İşçi Payı %"),
             field("ISSIZLIK", "İşsizlik Sigortası", "SSK", "İşçi Payı %"),
             field("SSKISKAZAV", "İş Kazaları Meslek Hastalıkları", "SSK", "İşveren Payı %"),
             field("SSKANALIKV", "Analık", "SSK", "İşveren Payı %"), field("SSKHASTALIKV", "Hastalık", "SSK", "İşveren Payı %"),
             field("SSKMALULYASV", "Malul/ Yaşlılık /Emeklilik", "SSK", "İşveren Payı %"),
             field("SSKHASTALIKCIRAKV", "Hastalık Çırak", "SSK", "İşveren Payı %"), field("SGDPV", "SGDP", "SSK", "İşveren Payı %"),
             field("ISSIZLIKV", "İşsizlik Sigortası", "SSK", "İşveren Payı %"),
             field("SYISTENCIKAN", "Sosyal Yardımları İşten Çıkanlara Uygula", "SSK", "Sosyal Yardımlar")});
        return s;
    }();
    return def;
}

// The record's day kinds are PARAMMESAI rows tied by PARAMETREID. Unlike a payroll's day lines,
// they also carry a KATSAYI coefficient. MADI is fetched by a subquery on PMESAI and is NULL when
// MESAIID matches no MOTOID.
const DetailDef& TFPParametre::dayKinds()
{
    static const DetailDef def{
        .table = QStringLiteral("PARAMMESAI"),
        .key = QStringLiteral("PARAMETREID"),
        .order = QStringLiteral("PARAMMESAIID"),
        .columns = {{QStringLiteral("MESAIID"), QStringLiteral("Mesai No"), 60},
                    ListGrid::Column::lookup(QStringLiteral("MADI"), QStringLiteral("Mesai Adı"), 160, QStringLiteral("MESAIID"),
                                             QStringLiteral("PMESAI"), QStringLiteral("MOTOID"), QStringLiteral("MADI")),
                    {QStringLiteral("KATSAYI"), QStringLiteral("Katsayı"), 60},
                    {QStringLiteral("GUN"), QStringLiteral("Gün"), 50},
                    {QStringLiteral("SAAT"), QStringLiteral("Saat"), 50}},
        .selectColumns = QStringLiteral("PARAMMESAI.*, (SELECT L.MADI FROM PMESAI L WHERE L.MOTOID = PARAMMESAI.MESAIID) AS MADI")};
    return def;
}

// The record's standard additions are PARAMEKLER rows tied by PARAMETREID, each with its PEKLER
// name fetched the same way.
const DetailDef& TFPParametre::additions()
{
    static const DetailDef def{
        .table = QStringLiteral("PARAMEKLER"),
        .key = QStringLiteral("PARAMETREID"),
        .order = QStringLiteral("PARAMEKID"),
        .columns = {{QStringLiteral("EKID"), QStringLiteral("Ek No"), 60},
                    ListGrid::Column::lookup(QStringLiteral("EKADI"), QStringLiteral("Ek Adı"), 160, QStringLiteral("EKID"),
                                             QStringLiteral("PEKLER"), QStringLiteral("EKOTOID"), QStringLiteral("EKADI")),
                    {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 90},
                    {QStringLiteral("NETTUTAR"), QStringLiteral("Net Tutar"), 90}},
        .selectColumns = QStringLiteral("PARAMEKLER.*, (SELECT L.EKADI FROM PEKLER L WHERE L.EKOTOID = PARAMEKLER.EKID) AS EKADI")};
    return def;
}

TFPParametre::TFPParametre(TFSDM& sdm, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FPParametre"), QStringLiteral("Parametreler"), parent)
{
    applyScreen(screen());
    TDDSet& ds = listDataset();
    // The list holds only rows whose FIRMAID passes the session's company restriction condition.
    ds.eFilter = companyRestrictionCondition(sdm, QStringLiteral("FIRMAID"));
    // A new record starts with the session's active company and year; the months and payroll type
    // are left to the user.
    ds.onNewRecord = [this](TDDSet& d) {
        d.setValue(QStringLiteral("FIRMAID"), sdm_.session().ActiveCompanyId);
        d.setValue(QStringLiteral("YIL"), sdm_.session().ActiveYear);
    };
    ds.beforePost = [this](TDDSet& d) { checkBeforePost(d); };
    // Delete is rerouted to deleteRecord, which removes the record through
    // payroll::deleteParameterRecord.
    replaceAction(*this, QStringLiteral("actSil"), [this] { deleteRecord(); });

    // Day kinds and additions of the record, side by side on one tab.
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TSMesailer"));
    auto* layout = new QVBoxLayout(page);
    // Puts a DetailTab, given the list dataset and def, into a titled group box. The stretch
    // factor of 1 on both boxes splits the tab's height evenly between them.
    const auto box = [&](const QString& title, const DetailDef& def) {
        auto* group = new QGroupBox(title, page);
        auto* inner = new QVBoxLayout(group);
        auto* tab = new DetailTab(sdm_, listDataset(), def, group);
        inner->addWidget(tab);
        layout->addWidget(group, 1);
        return tab;
    };
    dayKinds_ = box(QStringLiteral("Mesailer"), dayKinds());
    additions_ = box(QStringLiteral("Ek Ücretler"), additions());
    // The buttons and the menu entries below call the same methods, so both paths first store any
    // pending edit through savedRecordId.
    dayKinds_->addButton(QStringLiteral("BtnStdMesai"), QStringLiteral("Standart Mesaileri Aktar"), [this] { transferDayKinds(); });
    additions_->addButton(QStringLiteral("BtnStdEk"), QStringLiteral("Standart Ekleri Aktar"), [this] { transferAdditions(); });
    addRecordTab(page, QStringLiteral("Mesailer ve Ekler"));

    QMenu* menu = menuBar()->addMenu(QStringLiteral("Parametre İşlemleri"));
    menu->setObjectName(QStringLiteral("mnuParametre"));
    addCommand(QStringLiteral("mnuStdMesai"), QStringLiteral("Standart Mesaileri Aktar"), [this] { transferDayKinds(); }, menu);
    addCommand(QStringLiteral("mnuStdEk"), QStringLiteral("Standart Ekleri Aktar"), [this] { transferAdditions(); }, menu);
    addCommand(QStringLiteral("mnuBordroHazirla"), QStringLiteral("Aylık Bordroları  Hazırla"), [this] { prepareMonth(); }, menu);

    // The preparation's progress under the list.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PProgress"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 0, 2, 0);
    progress_ = new QProgressBar(panel);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setValue(0);
    status_ = new QLabel(panel);
    status_->setObjectName(QStringLiteral("LDurum"));
    row->addWidget(progress_, 1);
    row->addWidget(status_, 2);
    listLayout_->addWidget(panel);
    panel->hide();
}

TFPParametre::~TFPParametre() = default;

// Copies the current row, with uppercased field names, into a one-row ResultSet so that
// paramFromRow can read the unsaved edit as row 0. checkParameterRecord then judges it against the
// database; an empty message means the record passes.
void TFPParametre::checkBeforePost(TDDSet& ds)
{
    QStringList columns;
    for (int i = 0; i < ds.fieldCount(); ++i)
        columns << ds.field(i).name.toUpper();
    const payroll::ParamRecord p = payroll::paramFromRow(ResultSet(columns, {rowValues(ds)}), 0);
    if (const QString m = payroll::checkParameterRecord(sdm_.DB(), p); !m.isEmpty())
        refuse(sdm_, m);
}

// Stops silently when there is no record, or when a pending insert or edit fails to save.
// Otherwise the record is stored before its PARAMETREID is read, because the transfer and
// preparation calls work from that id in the database.
int TFPParametre::savedRecordId()
{
    TDDSet& ds = listDataset();
    if (!ds.isOpen() || ds.isEmpty())
        throw SilentAbort();
    if (ds.state() == TDDSet::State::Edit || ds.state() == TDDSet::State::Insert) {
        if (!saveRecord())
            throw SilentAbort();
    }
    return ds.value(QStringLiteral("PARAMETREID")).toInt();
}

void TFPParametre::transferDayKinds()
{
    payroll::transferStandardDayKinds(sdm_.DB(), savedRecordId());
    dayKinds_->reopen();
}

void TFPParametre::transferAdditions()
{
    payroll::transferStandardAdditions(sdm_.DB(), savedRecordId());
    additions_->reopen();
}

void TFPParametre::deleteRecord()
{
    TDDSet& ds = listDataset();
    if (currentPage() == DetailPage || !action(QStringLiteral("actSil"))->isEnabled() || ds.isEmpty())
        return;
    if (!sdm_.AskYesNo(deleteQuestion(1)))
        return;
    // The record goes with its day kinds and additions, or not at all.
    payroll::deleteParameterRecord(sdm_.DB(), ds.value(QStringLiteral("PARAMETREID")).toInt());
    // The row number is taken before reopening and then clamped. Deleting row 4 of rows 0 to 4
    // leaves 4 rows, so the cursor lands on min(4, 3) = 3, the new last row; an emptied list skips
    // the move.
    const int row = ds.recNo();
    ds.reopen();
    if (ds.rowCount() > 0)
        ds.moveTo(qMin(row, ds.rowCount() - 1));
    RecordNoShow();
    updateActions();
}

void TFPParametre::prepareMonth()
{
    // savedRecordId throws before anything is reset when there is no record or the save fails.
    const int id = savedRecordId();
    QWidget* panel = progress_->parentWidget();
    progress_->setValue(0);
    status_->clear();
    payroll::TFDM tfdm(sdm_);
    // The callback gets done and total counts and an optional text. Excluding user input while
    // repainting holds clicks and keys back, so no other command can start in the middle of the
    // batch.
    const payroll::TFDM::PrepareOutcome out = tfdm.prepareMonth(id, [this, panel](int done, int total, const QString& text) {
        panel->show();
        // A total of 0 would give a 0 to 0 range, which QProgressBar draws as a busy indicator;
        // qMax keeps the maximum at 1 or more, so a total of 0 shows an empty bar.
        progress_->setMaximum(qMax(total, 1));
        progress_->setValue(done);
        if (!text.isEmpty())
            status_->setText(text);
        // The batch runs in the foreground: repaint after each employee.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // The month is the session's active month, not a field of the record. For month 3 with 42
    // payrolls the summary reads "3. Aya Ait 42 Adet Bordro Başarıyla Yaratılmıştır". When the run
    // did not start, the label keeps whatever the callback last wrote.
    if (out.started)
        status_->setText(QString::number(sdm_.session().ActiveMonth) + QStringLiteral(". Aya Ait ") + QString::number(out.prepared)
                         + QStringLiteral(" Adet Bordro Başarıyla Yaratılmıştır"));
}

}  // namespace morvena
