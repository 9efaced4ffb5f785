/*
 * Shows the day lines of one month's payrolls for one company as a grid, with department, day-kind
 * name and employee columns read through PBORDRO and its lookups. Only modifications are allowed.
 * Posting a line runs writeLine, which restores the line's keys and hands calculate an UPDATE of
 * days and hours. calculate runs that write and the payroll's recalculation in one transaction,
 * then informs the optional payroll form. recalculateCurrent does the same for the current line,
 * through a post when the line is being edited.
 */
#include "payroll/ui/tfpuantaj.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "payroll/ui/tfpbordro.h"

#include <QMenu>
#include <QMenuBar>

namespace morvena {

namespace {

// A column of the line's payroll.
ScreenColumn payrollColumn(const char* field, const char* caption, int width)
{
    // Reads the same-named field of the line's payroll, matching the line's BORDROID to
    // PBORDRO.BORDROID.
    return {.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .width = width, .place = ScreenColumn::ListOnly,
            .keyField = QStringLiteral("BORDROID"), .table = QStringLiteral("PBORDRO"), .key = QStringLiteral("BORDROID"),
            .result = QString::fromLatin1(field)};
}

}  // namespace

// The columns of VW_PUANTAJ, read beside the day lines themselves: a view's
// columns cannot be edited in the grid, the lines' days and hours can.
const ScreenDef& TFPuantaj::screen()
{
    using C = ScreenColumn;
    // DEPADI is computed per line, going through its payroll's DEPT into PDEPARTMAN, and the list
    // sorts on it and then on ADI.
    static const ScreenDef def{
        .table = QStringLiteral("PBORDROMESAI"),
        .order = QStringLiteral("DEPADI, ADI"),
        .columns = {
            {.field = "DEPADI", .caption = "Departman", .width = 120, .place = C::ListOnly,
             .expression = "SELECT D.DEPADI FROM PBORDRO B INNER JOIN PDEPARTMAN D ON D.DEPKODU = B.DEPT "
                           "WHERE B.BORDROID = PBORDROMESAI.BORDROID"},
            {.field = "MADI", .caption = "Mesai", .width = 120, .place = C::ListOnly, .keyField = "MESAIID", .table = "PMESAI",
             .key = "MOTOID", .result = "MADI"},
            payrollColumn("ADI", "Adı", 100),
            payrollColumn("SOYADI", "Soyadı", 100),
            payrollColumn("YIL", "Yıl", 45),
            payrollColumn("AY", "Ay", 35),
            {.field = "GUN", .caption = "Gün", .width = 50, .place = C::ListOnly},
            {.field = "SAAT", .caption = "Saat", .width = 50, .place = C::ListOnly},
        }};
    return def;
}

TFPuantaj::TFPuantaj(TFSDM& sdm, TFPBordro* payrollForm, int year, int month, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FPuantaj"), QStringLiteral("Hızlı Puantaj"), parent), payrollForm_(payrollForm), tfdm_(sdm)
{
    applyScreen(screen());
    setListEditing(true);
    TDDSet& ds = listDataset();
    // Only the lines of the active company's payrolls of the month.
    ds.eFilter = QStringLiteral("BORDROID IN (SELECT BORDROID FROM PBORDRO WHERE YIL = ? AND AY = ? AND PFIRMAID = ?)");
    // These bind in order to the filter's YIL, AY and PFIRMAID placeholders.
    ds.eFilterParams = {year, month, sdm.session().ActiveCompanyId};
    ds.eAllowedUpdateKinds = ukModify;
    ds.beforePost = [this](TDDSet& d) { writeLine(d); };
    QMenu* menu = menuBar()->addMenu(QStringLiteral("Puantaj İşlemleri"));
    menu->setObjectName(QStringLiteral("mnuPuantaj"));
    addCommand(QStringLiteral("mnuYenidenHesapla"), QStringLiteral("Yeniden &Hesapla"), [this] { recalculateCurrent(); }, menu);
}

// Uses the session's year and month and no payroll form, so calculate skips both the form's
// pending edit and its notification.
TFPuantaj::TFPuantaj(TFSDM& sdm, QWidget* parent)
    : TFPuantaj(sdm, nullptr, sdm.session().ActiveYear, sdm.session().ActiveMonth, parent)
{
}

TFPuantaj::~TFPuantaj() = default;

void TFPuantaj::calculate(const std::function<void()>& write, const std::function<void(payroll::RecalcReport&)>& adjust)
{
    TDDSet& ds = listDataset();
    const int bordroId = ds.value(QStringLiteral("BORDROID")).toInt();
    // A zero BORDROID stops silently, and a locked month stops with a message; both stop before
    // anything is written.
    if (bordroId == 0)
        throw SilentAbort();
    // Each line tests its own payroll's month.
    if (tfdm_.isLocked(sdm_.session().ActiveCompanyId, ds.value(QStringLiteral("YIL")).toInt(), ds.value(QStringLiteral("AY")).toInt()))
        throw UserError(QStringLiteral("Bordrolar Kilitli Olduğundan İşlem İptal Edildi.."));
    if (payrollForm_)
        payrollForm_->postPendingEdit();
    payroll::RecalcReport report;
    {
        // write and BordroHesapla share one transaction, which is committed only when both return.
        // adjust edits the report after the commit, before the payroll form sees it.
        Transaction tx(sdm_.DB());
        if (write)
            write();
        report = tfdm_.BordroHesapla(bordroId, payroll::CalcMode::Normal, payroll::TFDM::DayCheck::Timesheet);
        tx.commit();
    }
    if (adjust)
        adjust(report);
    if (payrollForm_)
        payrollForm_->afterTimesheetCalculation(report, ds.value(QStringLiteral("ADI")).toString() + u' '
                                                            + ds.value(QStringLiteral("SOYADI")).toString());
    if (!report.dayCheckMessage.isEmpty())
        sdm_.ShowError(report.dayCheckMessage);
}

void TFPuantaj::writeLine(TDDSet& ds)
{
    const QVariant line = ds.value(QStringLiteral("PBORDROMESAI"));
    // Only the days and hours are the timesheet's to change.
    for (const char* f : {"MESAIID", "BORDROID"})
        ds.setValue(QString::fromLatin1(f), ds.oldValue(QString::fromLatin1(f)));
    // The old days and hours are saved before calculate runs, because the calculation reads the
    // line after the UPDATE.
    const double gun = ds.oldValue(QStringLiteral("GUN")).toDouble(), saat = ds.oldValue(QStringLiteral("SAAT")).toDouble();
    calculate(
        // The line and the calculation together; the dataset writes the
        // same values again with its change log.
        [&] {
            sdm_.DB().exec(QStringLiteral("UPDATE PBORDROMESAI SET GUN = ?, SAAT = ? WHERE PBORDROMESAI = ?"),
                           {ds.value(QStringLiteral("GUN")), ds.value(QStringLiteral("SAAT")), line});
        },
        [&](payroll::RecalcReport& r) {
            // The calculation read the line already written: its old days are the edit's.
            for (payroll::DayLine& l : r.before.dayLines)
                if (l.id == line.toInt()) {
                    // Take a line changed from 20 to 22 days: without this, before would read 22.
                    // Setting it back to 20 lets the report show the edit.
                    l.gun = gun;
                    l.saat = saat;
                }
        });
}

void TFPuantaj::recalculateCurrent()
{
    TDDSet& ds = listDataset();
    if (!ds.isOpen() || ds.isEmpty() || ds.recNo() < 0)
        return;
    if (ds.state() == TDDSet::State::Edit) {
        // The post runs writeLine through beforePost, which already recalculates, so calculate is
        // not called a second time.
        ds.post();  // writes the line and recalculates
        return;
    }
    // With no edit pending, calculate gets no write and no adjust and recalculates the payroll as
    // stored.
    calculate({});
}

}  // namespace morvena
