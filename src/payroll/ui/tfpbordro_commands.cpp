// The payroll form's calculations: read and calculate, recalculate, the
// cost wage, every payroll of the list, the navigator and the save; and the
// commands that open other forms.
#include "core/formseams.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/recordops.h"
#include "forms/tddset.h"
#include "payroll/ui/formactions.h"
#include "payroll/ui/tfpbordro.h"
#include "payroll/ui/tfpuantaj.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>

namespace morvena {

namespace {

const QString kCancelled = QStringLiteral("Bordrolar Kilitli Olduğundan İşlem İptal Edildi..");
const QString kBeforeLock = QStringLiteral("Kilit tarihinden önceye işlem girilemez... !");
const QString kChanging = QStringLiteral("Kilit tarihinden önceki işlemler değiştirilip, silinemez !");

// Both Edit and Insert count as a pending edit, which is posted before a calculation or batch run.
bool isEditing(const TDDSet& ds) { return ds.state() == TDDSet::State::Edit || ds.state() == TDDSet::State::Insert; }

// The flag that silences the re-read's questions, for the length of a batch
// and not a moment longer, errors included.
class BatchFlag {
public:
    // Setting the flag in the constructor and clearing it in the destructor means any exception
    // unwinding out of the batch still clears it.
    explicit BatchFlag(payroll::TFDM& t) : t_(t) { t_.batch = true; }
    ~BatchFlag() { t_.batch = false; }
    // Copying is deleted, so only one destructor ever clears the flag.
    BatchFlag(const BatchFlag&) = delete;
    BatchFlag& operator=(const BatchFlag&) = delete;

private:
    payroll::TFDM& t_;
};

}  // namespace

void TFPBordro::addCommands()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Bordro İşlemleri"));
    menu->setObjectName(QStringLiteral("mnuBordro"));
    // An empty key string fails the first-character test, so that command gets no shortcut. The
    // action is returned so its availability can be set afterwards.
    const auto command = [&](const char* name, const char* text, const char* key, const std::function<void()>& run) {
        QAction* a = addCommand(QString::fromLatin1(name), QString::fromUtf8(text), run, menu);
        if (*key)
            a->setShortcut(QKeySequence(QString::fromLatin1(key)));
        return a;
    };
    command("mnuDegerleriOku", "F2 : Değerleri Oku ve Hesapla", "F2", [this] { readAndCalculate(); });
    command("mnuYenidenHesapla", "F3 : Yeniden Hesapla ", "F3", [this] { recalculate(); });
    QAction* batch = command("mnuTopluBordro", "F4 : Toplu Bordro Oluştur", "F4", [this] { openParameters(); });
    setMenuItemAvailable(batch, formAvailable(sdm_, QStringLiteral("TFPParametre")));
    command("mnuPuantaj", "Hızlı Puantaj Girisi", "", [this] { quickTimesheet(); });
    command("mnuMaliyetUcret", "Yeni Ucretle Tekrar Hesapla", "", [this] { costWageCalculate(); });
    command("mnuTumunuHesapla", "Tüm Bordroları Yeniden Hesapla", "", [this] { recalculateAll(); });
    QAction* card = command("mnuSicilKarti", "Sicil Kartı", "", [this] { openCard(); });
    setMenuItemAvailable(card, formAvailable(sdm_, QStringLiteral("TFPSicil")));
}

// Throws SilentAbort when the list is closed, empty or has no current row. Several callers use it
// only as this guard and discard the id.
int TFPBordro::currentId()
{
    TDDSet& ds = listDataset();
    if (!ds.isOpen() || ds.isEmpty() || ds.recNo() < 0)
        throw SilentAbort();
    return ds.value(QStringLiteral("BORDROID")).toInt();
}

payroll::RecalcReport TFPBordro::postAndCalculate(const Calc& calc)
{
    TDDSet& ds = listDataset();
    currentId();
    const bool editing = isEditing(ds);
    const bool inserting = ds.state() == TDDSet::State::Insert;
    // The typed values are copied before the post so they can be put back if the transaction is
    // rolled back.
    const QVariantList pending = editing ? rowValues(ds) : QVariantList();
    const QVariant id = ds.value(QStringLiteral("BORDROID"));
    bool posted = false;
    payroll::RecalcReport report;
    try {
        // If calc throws, the transaction is left without commit, so the post and the calculation
        // go back together.
        Transaction tx(sdm_.DB());
        if (editing) {
            ds.post();
            posted = true;
        }
        report = calc(ds.value(QStringLiteral("BORDROID")).toInt());
        tx.commit();
    } catch (const UserError&) {
        // If the failure came before the post, the edit is still on screen and needs no restoring.
        if (posted)
            restoreEdit(pending, inserting, id);
        throw;
    }
    return report;
}

void TFPBordro::restoreEdit(const QVariantList& pending, bool inserting, const QVariant& bordroId)
{
    // The post went back with the calculation: the values typed come back
    // as an edit not yet saved.
    TDDSet& ds = listDataset();
    // Re-reading the list drops the dataset's own state, so the row has to be reopened for insert
    // or edit by hand.
    reopenList();
    // When a new insert cannot start, or the row cannot be found or put into edit, the list simply
    // stays as re-read.
    if (inserting ? !ds.insert() : (!locateRow(ds, QStringLiteral("BORDROID"), bordroId) || !ds.edit()))
        return;
    // The flag marks the writes below as the form's own rather than typed ones.
    settingFields_ = true;
    // Values are matched by position, so rowValues must keep field order. Only table fields that
    // differ are written, up to the shorter of the two lengths.
    for (int i = 0; i < ds.fieldCount() && i < pending.size(); ++i)
        if (ds.field(i).inTable && ds.value(i) != pending.at(i))
            ds.setValue(i, pending.at(i));
    settingFields_ = false;
    // Cleared so that later comparisons against the last-seen values start afresh.
    watched_.clear();
}

void TFPBordro::reopenList()
{
    TDDSet& ds = listDataset();
    openDataset(ds, false);
    // A list that failed to open counts as zero rows.
    totalRows_ = ds.isOpen() ? countRows(ds) : 0;
    listReopened();
    RecordNoShow();
    updateActions();
}

void TFPBordro::reloadAt(const QVariant& bordroId)
{
    reopenList();
    locateRow(listDataset(), QStringLiteral("BORDROID"), bordroId);
    // Only visible detail tabs are read again; hidden ones are left as they were.
    for (DetailTab* t : {dayLines_, additions_})
        if (t->isVisible())
            t->reopen();
    updateActions();
}

RecalcNames TFPBordro::names()
{
    // The cache is shared by every copy of the kindName lambda. Its prefix keeps day-line and
    // addition kinds apart, e.g. day kind 7 is "M7" and addition kind 7 is "E7".
    auto kinds = std::make_shared<QHash<QString, QString>>();
    return {.caption = [](const QString& column) { return columnCaption(column); },
            .kindName = [this, kinds](bool dayLine, int id) -> QString {
                const QString key = (dayLine ? QStringLiteral("M") : QStringLiteral("E")) + QString::number(id);
                if (!kinds->contains(key)) {
                    const QString sql = dayLine ? QStringLiteral("SELECT MADI FROM PMESAI WHERE MOTOID = ?")
                                                : QStringLiteral("SELECT EKADI FROM PEKLER WHERE EKOTOID = ?");
                    // At most one query per distinct kind for each names() result.
                    kinds->insert(key, sdm_.DB().scalar(sql, {id}).toString());
                }
                return kinds->value(key);
            }};
}

void TFPBordro::calculated(const payroll::RecalcReport& report)
{
    // The list is reloaded first so the differences describe the row now on screen.
    reloadAt(report.bordroId);
    showDifferences(recalcText(report, payroll::compareRecalc(report), who(), names()));
    showCaptionStrip();
    // The day check's message once the calculation is saved.
    if (!report.dayCheckMessage.isEmpty())
        sdm_.ShowError(report.dayCheckMessage);
}

void TFPBordro::readAndCalculate()
{
    refuseWhenLocked(kCancelled, true);
    TDDSet& ds = listDataset();
    currentId();
    // A new payroll needs month, year and employee before it is calculated, and must not duplicate
    // an existing employee-month.
    if (ds.state() == TDDSet::State::Insert) {
        if (ds.value(QStringLiteral("AY")).toInt() == 0)
            throw UserError(QStringLiteral("Lütfen Önce Ayı Seçiniz"));
        if (ds.value(QStringLiteral("YIL")).toInt() == 0)
            throw UserError(QStringLiteral("Lütfen Önce Yılı Seçiniz "));
        if (ds.value(QStringLiteral("SICILID")).toInt() == 0)
            throw UserError(QStringLiteral("Lütfen Önce Personeli Belirleyiniz "));
        // The unique index on employee and month stands behind this when
        // two workstations race.
        if (!sdm_.DB()
                 .query(QStringLiteral("SELECT 1 FROM PBORDRO WHERE AY = ? AND YIL = ? AND SICILID = ? LIMIT 1"),
                        {ds.value(QStringLiteral("AY")), ds.value(QStringLiteral("YIL")), ds.value(QStringLiteral("SICILID"))})
                 .isEmpty())
            throw UserError(QStringLiteral("Bu Bordro Zaten Önceden Hazırlanmış ; Lütfen Listeden Yenile İle Seçiniz..."));
    }
    // In a batch the confirmation is skipped.
    if (!tfdm_.batch && !sdm_.AskYesNo(QStringLiteral("Değerler Sicil Kartından ve Aylık parametrelerden yeniden okunacaktır; Emin misiniz ?")))
        return;
    calculated(postAndCalculate([this](int id) { return tfdm_.Parametreoku(id, payroll::TFDM::DayCheck::Payroll); }));
}

void TFPBordro::recalculate()
{
    refuseWhenLocked(kCancelled, true);
    currentId();
    // When this setting is "1", the cost wage calculation runs first in its own transaction, then
    // the normal recalculation below.
    if (sdm_.ReadConfig(QStringLiteral("Sicil"), QStringLiteral("Ek Maliyet Etiketi Goster"), QStringLiteral("0")) == u"1")
        costWageCalculate();
    const Session& s = sdm_.session();
    TDDSet& ds = listDataset();
    // With both session options on, a positive value in either field refuses the plain
    // recalculation and points to F2.
    if (s.LifeInsuranceAsPension && s.ExtraReliefAsHealth
        && (ds.value(QStringLiteral("HAYATSIND")).toDouble() > 0 || ds.value(QStringLiteral("EKMUAFIYET")).toDouble() > 0))
        throw UserError(QStringLiteral("Sağlık Sigortası Girildi.Menuden Değerleri Oku ve Hesapla Seçiniz.."));
    calculated(postAndCalculate(
        [this](int id) { return tfdm_.BordroHesapla(id, payroll::CalcMode::KeepDays, payroll::TFDM::DayCheck::Payroll); }));
}

void TFPBordro::costWageCalculate()
{
    refuseWhenLocked(kCancelled, true);
    calculated(postAndCalculate([this](int id) { return tfdm_.BordroHesapla(id, payroll::CalcMode::CostWage); }));
}

void TFPBordro::navigate(void (StdListForm::*move)())
{
    TDDSet& ds = listDataset();
    // An empty list or one with no current row just moves, with no lock test or calculation.
    if (ds.isOpen() && !ds.isEmpty() && ds.recNo() >= 0) {
        refuseWhenLocked(kBeforeLock, true);
        // The payroll being left is calculated first; a failure keeps it in hand.
        calculated(postAndCalculate(
            [this](int id) { return tfdm_.BordroHesapla(id, payroll::CalcMode::Normal, payroll::TFDM::DayCheck::Payroll); }));
    }
    (this->*move)();
    showCaptionStrip();
}

void TFPBordro::saveAndRecalculate()
{
    refuseWhenLocked(kBeforeLock, true);
    // A failed save stops here without recalculating.
    if (!saveRecord())
        return;
    recalculate();
}

void TFPBordro::deletePayroll()
{
    TDDSet& ds = listDataset();
    // Silently does nothing on the detail page, when the delete action is disabled, or when there
    // is no row.
    if (currentPage() == DetailPage || !action(QStringLiteral("actSil"))->isEnabled() || !ds.isOpen() || ds.isEmpty())
        return;
    refuseWhenLocked(kChanging, true);
    if (!sdm_.AskYesNo(deleteQuestion(1)))
        return;
    // The later-months warning comes before the delete, while the row's year and month can still
    // be read.
    warnLaterMonths(ds.value(QStringLiteral("YIL")), ds.value(QStringLiteral("AY")));
    {
        // The lines (beforeDelete) and the payroll together, or neither.
        Transaction tx(sdm_.DB());
        // If remove fails, the transaction goes out of scope uncommitted.
        if (!ds.remove())
            return;
        tx.commit();
    }
    // The row count is decremented rather than counted again.
    --totalRows_;
    RecordNoShow();
    updateActions();
    showCaptionStrip();
}

void TFPBordro::recalculateAll()
{
    // False means only the active period is tested here; each row's own month is checked in the
    // loop.
    refuseWhenLocked(kCancelled, false);
    if (!sdm_.AskYesNo(QStringLiteral("Bu işlem İle Tüm Bordroların Değerleri Yeniden Okunup Hesaplanacaktır? Emin misiniz?")))
        return;
    TDDSet& ds = listDataset();
    // The pending edit is posted first so the snapshot below reads saved values.
    if (isEditing(ds))
        ds.post();
    struct Row {
        int id, company, year, month;
        QString who;
    };
    QList<Row> rows;
    const int id = ds.fieldIndex(QStringLiteral("BORDROID")), company = ds.fieldIndex(QStringLiteral("PFIRMAID")),
              year = ds.fieldIndex(QStringLiteral("YIL")), month = ds.fieldIndex(QStringLiteral("AY")),
              name = ds.fieldIndex(QStringLiteral("ADI")), surname = ds.fieldIndex(QStringLiteral("SOYADI"));
    // All rows are copied out before any calculation. An absent field gives index -1, which
    // QList::value turns into an empty variant, so 0 or empty text.
    ds.forEachRow([&](int, const QVariantList& v) {
        rows.append({v.value(id).toInt(), v.value(company).toInt(), v.value(year).toInt(), v.value(month).toInt(),
                     v.value(name).toString() + u' ' + v.value(surname).toString()});
        return true;
    });
    // The flag stays set until this function returns, including on the throwing paths.
    BatchFlag flag(tfdm_);
    // qMax keeps the range from being 0..0, which a QProgressBar shows as a busy indicator.
    progress_->setRange(0, qMax(1, int(rows.size())));
    progress_->setValue(0);
    progress_->show();
    QList<ChangedPayroll> changed;
    QVariant last;
    int done = 0;
    // Shared by the normal end and both error paths: it hides the bar, reloads at the last
    // calculated payroll or else the current row, and shows the batch summary.
    const auto finish = [&] {
        progress_->hide();
        reloadAt(last.isValid() ? last : ds.value(QStringLiteral("BORDROID")));
        showDifferences(recalcBatchText(done, changed));
        showCaptionStrip();
    };
    for (const Row& r : rows) {
        try {
            // A row with company 0 is tested against the active company. A locked month stops the
            // whole run with the cancel message.
            if (tfdm_.isLocked(r.company ? r.company : sdm_.session().ActiveCompanyId, r.year, r.month))
                throw UserError(kCancelled);
            const payroll::RecalcReport report = tfdm_.Parametreoku(r.id, payroll::TFDM::DayCheck::Payroll);
            // last and done advance before the differences and the day check, so a payroll stopped
            // by its day check is still counted and reloaded.
            last = r.id;
            ++done;
            const payroll::RecalcDifferences diff = payroll::compareRecalc(report);
            if (!diff.isEmpty()) {
                // For example, two changed fields and three changed lines give two captions and
                // lines = 3.
                ChangedPayroll c{.who = r.who, .fields = {}, .lines = int(diff.lines.size())};
                for (const payroll::FieldChange& f : diff.fields)
                    c.fields << columnCaption(f.column);
                changed << c;
            }
            // The day check stops the run once the payroll is saved.
            if (!report.dayCheckMessage.isEmpty())
                throw UserError(report.dayCheckMessage);
        } catch (const SilentAbort&) {
            finish();
            throw;
        } catch (const UserError& e) {
            finish();
            // The cause keeps its text behind a fixed prefix; SilentAbort above is rethrown as it
            // is.
            throw UserError(QStringLiteral("Bordro Hesaplanamadı.Sebebi: ") + e.message());
        }
        progress_->setValue(done);
        // Paints the bar without letting clicks or keys reach the form mid-run.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    finish();
    sdm_.ShowInfo(QStringLiteral("İşlem Başarıyla Tamamlandı..."));
}

void TFPBordro::openParameters()
{
    refuseWhenLocked(kChanging, false);
    openForm(sdm_, {.className = QStringLiteral("TFPParametre"), .mode = 0, .modal = false, .condition = {}, .params = {}});
}

TFPuantaj* TFPBordro::quickTimesheet()
{
    refuseWhenLocked(kCancelled, false);
    // The timesheet opens on the session's active year and month and gets this form as both owner
    // and parent. It shows as its own window and is deleted when closed.
    auto* sheet = new TFPuantaj(sdm_, this, sdm_.session().ActiveYear, sdm_.session().ActiveMonth, this);
    sheet->setWindowFlag(Qt::Window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->show();
    return sheet;
}

void TFPBordro::openCard()
{
    // The comma operator runs the currentId guard first, discards its result, then reads SICILID.
    const QVariant card = (currentId(), listDataset().value(QStringLiteral("SICILID")));
    openForm(sdm_, {.className = QStringLiteral("TFPSicil"), .modal = true, .condition = QStringLiteral("SICILID = ?"), .params = {card}});
}

void TFPBordro::postPendingEdit()
{
    TDDSet& ds = listDataset();
    // Posted without a transaction; the caller recalculates afterwards.
    if (isEditing(ds))
        ds.post();
}

void TFPBordro::afterTimesheetCalculation(const payroll::RecalcReport& report, const QString& who)
{
    // With no open list or current row, an invalid id goes to reloadAt.
    const QVariant current = listDataset().isOpen() && listDataset().recNo() >= 0 ? listDataset().value(QStringLiteral("BORDROID")) : QVariant();
    reloadAt(current);
    showDifferences(recalcText(report, payroll::compareRecalc(report), who, names()));
}

}  // namespace morvena
