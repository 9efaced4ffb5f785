/*
 * A payroll form over one month of the active company's payroll rows, with detail tabs for
 * overtime lines and for additions and deductions. The constructor sets the list filter and the
 * dataset hooks: defaults for new rows, checks before a post, and deletion of detail lines before
 * a delete. runShowSteps runs on every show; it checks the user's right, sets the period lists
 * from the filter and applies visibility from the configuration. While a row is edited, rowEdited
 * compares the watched fields with the values it last saw. It fills a row from the employee's
 * card, refuses limit breaches and recomputes the net paid. The standard actions are rerouted so
 * that locked periods refuse changes, and clicks on some deduction labels rename them in the
 * configuration.
 */
#include "payroll/ui/tfpbordro.h"

#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "payroll/daycheck.h"
#include "payroll/ui/formactions.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace morvena {

namespace {

// Configuration section that holds the renamed deduction captions. applyLabelCaptions reads it and
// renameLabel writes it.
const QString kLabelSection = QStringLiteral("Bordro Ek Tipi Etiketleri");
// The deduction labels a click renames, and the key each keeps.
const QList<QPair<QString, QString>> kRenamableLabels{{QStringLiteral("ONCEKIAVANS"), QStringLiteral("Label15")},
                                                      {QStringLiteral("ONCEKIBORC4"), QStringLiteral("LblEk1")},
                                                      {QStringLiteral("ONCEKIBORC5"), QStringLiteral("LblEk2")},
                                                      {QStringLiteral("ONCEKIBORC6"), QStringLiteral("LblEk3")},
                                                      {QStringLiteral("ONCEKIBORC7"), QStringLiteral("LblEk4")}};
// Every deduction subtracted from NETUCRET to give NETODENEN. A change in any one of them triggers
// that recomputation in rowEdited.
const QStringList kDeductions{QStringLiteral("ONCEKIBORC"),  QStringLiteral("ONCEKIBORC2"), QStringLiteral("ONCEKIBORC3"),
                              QStringLiteral("ONCEKIBORC4"), QStringLiteral("ONCEKIBORC5"), QStringLiteral("ONCEKIBORC6"),
                              QStringLiteral("ONCEKIBORC7"), QStringLiteral("ONCEKIAVANS")};
// What the field rules follow while a payroll is edited.
const QStringList kWatched = QStringList{QStringLiteral("SICILID"), QStringLiteral("EGSAYI"), QStringLiteral("HAYATSIND"),
                                         QStringLiteral("EKMUAFIYET"), QStringLiteral("GVINDIRIM")}
                             + kDeductions;
// Month names in calendar order. The index plus one is the month number used in the filter.
const QStringList kMonthNames{QStringLiteral("OCAK"),   QStringLiteral("ŞUBAT"),   QStringLiteral("MART"),  QStringLiteral("NİSAN"),
                              QStringLiteral("MAYIS"),  QStringLiteral("HAZİRAN"), QStringLiteral("TEMMUZ"), QStringLiteral("AĞUSTOS"),
                              QStringLiteral("EYLÜL"),  QStringLiteral("EKİM"),    QStringLiteral("KASIM"), QStringLiteral("ARALIK")};

// Insert counts as well as edit, so a new row gets the same field rules as a changed one.
bool isEditing(const TDDSet& ds) { return ds.state() == TDDSet::State::Edit || ds.state() == TDDSet::State::Insert; }

// Amounts of the limit messages in the general number format.
QString generalNumber(double v)
{
    // Turkish decimal comma, no grouping and the shortest exact digits, e.g. 1234.5 becomes
    // "1234,5".
    QLocale tr(QLocale::Turkish, QLocale::Turkey);
    tr.setNumberOptions(QLocale::OmitGroupSeparator);
    return tr.toString(v, 'f', QLocale::FloatingPointShortest);
}

}  // namespace

TFPBordro::TFPBordro(TFSDM& sdm, QWidget* parent) : TFStdDev(sdm, QStringLiteral("FPBordro"), QStringLiteral("Bordro"), parent), tfdm_(sdm)
{
    applyScreen(screen());
    TDDSet& ds = listDataset();
    const Session& s = sdm.session();
    // One month of the active company; the month and year lists change the
    // first two values, an employee's card adds its own condition.
    ds.eFilter = QStringLiteral("YIL = ? AND AY = ? AND PFIRMAID = ?");
    // Positions matter: onNewRecord, runShowSteps and showPeriod treat index 0 as the year and
    // index 1 as the month.
    ds.eFilterParams = {s.ActiveYear, s.ActiveMonth, s.ActiveCompanyId};
    // A new row takes the period shown in the list, not the session's. The company always comes
    // from the session.
    ds.onNewRecord = [this](TDDSet& d) {
        d.setValue(QStringLiteral("YIL"), listDataset().eFilterParams.value(0));
        d.setValue(QStringLiteral("AY"), listDataset().eFilterParams.value(1));
        d.setValue(QStringLiteral("PFIRMAID"), sdm_.session().ActiveCompanyId);
    };
    // Refuses a missing-day count above the days that BeklenenGun expects for the row's entry and
    // exit dates in its month, then runs the limit checks. The warning about later months only
    // informs and does not stop the post.
    ds.beforePost = [this](TDDSet& d) {
        const int missing = d.value(QStringLiteral("EGSAYI")).toInt();
        if (missing > payroll::BeklenenGun(d.value(QStringLiteral("ISTENAYRILIS")).toDate(), d.value(QStringLiteral("ISEGIRIS")).toDate(),
                                           d.value(QStringLiteral("YIL")).toInt(), d.value(QStringLiteral("AY")).toInt()))
            throw UserError(QStringLiteral("Eksik Gün Sayısı Çalışma Gününden Fazla Olamaz..."));
        checkLimits();
        warnLaterMonths(d.value(QStringLiteral("YIL")), d.value(QStringLiteral("AY")));
    };
    // Runs inside the delete's transaction (deletePayroll), so the lines go
    // only together with the payroll.
    ds.beforeDelete = [this](TDDSet& d) {
        const QVariant id = d.value(QStringLiteral("BORDROID"));
        // Overtime lines go first, then additions. Both are found by the payroll's BORDROID.
        sdm_.DB().exec(QStringLiteral("DELETE FROM PBORDROMESAI WHERE BORDROID = ?"), {id});
        sdm_.DB().exec(QStringLiteral("DELETE FROM PBORDROEKLER WHERE BORDROID = ?"), {id});
    };
    // Every row change goes to rowEdited, which applies the field rules.
    connect(&ds, &TDDSet::rowChanged, this, &TFPBordro::rowEdited);
    // Leaving edit mode drops the remembered values, so the next edit starts again from the row's
    // old values.
    connect(&ds, &TDDSet::stateChanged, this, [this] {
        if (!isEditing(listDataset()))
            watched_.clear();
    });

    // The first detail definition becomes the Mesailer tab and the second becomes the additions
    // tab. Both are tied to the list dataset.
    dayLines_ = new DetailTab(sdm_, ds, detailDefs()[0], this);
    additions_ = new DetailTab(sdm_, ds, detailDefs()[1], this);
    addRecordTab(dayLines_, QStringLiteral("Mesailer"));
    addRecordTab(additions_, QStringLiteral("Ek Ücret ve Kesintiler"));
    // Each addition line is checked against its own limit before it is saved.
    additions_->dataset().beforePost = [this](TDDSet& line) { checkAdditionLimit(line); };

    addCommands();
    addPeriodPanel();
    addDifferencesPanel();
    guardStandardActions();
    // Clicks on these labels go to eventFilter, which swallows them and opens the rename prompt.
    for (const auto& [field, key] : kRenamableLabels)
        if (QLabel* l = findChild<QLabel*>(QStringLiteral("L") + field))
            l->installEventFilter(this);
}

TFPBordro::~TFPBordro() = default;

bool TFPBordro::mayOpen(TFSDM& sdm)
{
    // The UCRETY user flag alone grants entry. Without it a warning is shown and false is
    // returned.
    if (UserFlag(sdm, QStringLiteral("UCRETY")))
        return true;
    sdm.ShowWarning(QStringLiteral("Giriş Yetkiniz Yok..."));
    return false;
}

void TFPBordro::runShowSteps()
{
    // tfdm_'s batch flag is cleared on every show, and again in closeEvent.
    tfdm_.batch = false;
    // Asked on every open, whoever opens the form and however.
    if (!mayOpen(sdm_)) {
        refused_ = true;
        // Closing is queued to the event loop instead of being done inside the show steps.
        // refused_ records that the show was refused.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // The period panel shows only when its setting is 1. The default of 0 hides it.
    periodPanel_->setVisible(sdm_.ReadConfig(QStringLiteral("Bordro"), QStringLiteral("Bordro Donem Menusu Aktif"), QStringLiteral("0"))
                             == u"1");
    const QVariantList& p = listDataset().eFilterParams;
    {
        // Signals are blocked so that nothing reacts while the lists are set from the filter.
        const QSignalBlocker b1(months_), b2(year_);
        // Months 1 to 12 map to indexes 0 to 11. Out-of-range values are clamped, so month 0 gives
        // index 0 and month 13 gives index 11.
        months_->setCurrentIndex(qBound(0, p.value(1).toInt() - 1, 11));
        year_->setValue(p.value(0).toInt());
    }
    // Exit dates stored as the zero date mean none.
    sdm_.DB().exec(QStringLiteral("UPDATE PBORDRO SET ISTENAYRILIS = NULL WHERE ISTENAYRILIS < ? AND YIL = ? AND AY = ? AND PFIRMAID = ?"),
                   {QDate(1900, 1, 1), sdm_.session().ActiveYear, sdm_.session().ActiveMonth, sdm_.session().ActiveCompanyId});
    TFStdDev::runShowSteps();
    // The four extra deduction labels take their stored captions.
    applyLabelCaptions();
    // The extra-cost fields and their labels show only when the Sicil setting is 1. By default
    // they are hidden.
    const bool cost = sdm_.ReadConfig(QStringLiteral("Sicil"), QStringLiteral("Ek Maliyet Etiketi Goster"), QStringLiteral("0")) == u"1";
    for (const char* name : {"DBGRUCRET", "LGRUCRET", "DBGNETODENEN", "LGNETODENEN"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(cost);
    // Unlike the period panel, the year and month lists are visible by default.
    const bool lists = sdm_.ReadConfig(QStringLiteral("Bordro"), QStringLiteral("Yil ve Ay Listelerini Goster"), QStringLiteral("1")) == u"1";
    months_->setVisible(lists);
    year_->setVisible(lists);
    showCaptionStrip();
}

void TFPBordro::closeEvent(QCloseEvent* e)
{
    tfdm_.batch = false;
    TFStdDev::closeEvent(e);
}

void TFPBordro::addPeriodPanel()
{
    periodPanel_ = new QWidget(this);
    periodPanel_->setObjectName(QStringLiteral("PDonem"));
    auto* row = new QHBoxLayout(periodPanel_);
    row->setContentsMargins(2, 0, 2, 0);
    months_ = new QComboBox(periodPanel_);
    months_->setObjectName(QStringLiteral("CBAy"));
    months_->addItems(kMonthNames);
    year_ = new QSpinBox(periodPanel_);
    year_->setObjectName(QStringLiteral("SEYil"));
    year_->setRange(1990, 2100);
    row->addWidget(new QLabel(QStringLiteral("Dönem"), periodPanel_));
    row->addWidget(months_);
    row->addWidget(year_);
    row->addStretch();
    progress_ = new QProgressBar(periodPanel_);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->hide();
    // The period panel goes above the list and the progress bar below it.
    listLayout_->insertWidget(0, periodPanel_);
    listLayout_->addWidget(progress_);
    // The month index plus one gives the month. Both a chosen month and a finished year edit
    // reload the list.
    const auto changed = [this] { runGuarded([this] { showPeriod(year_->value(), months_->currentIndex() + 1); }); };
    connect(months_, &QComboBox::activated, this, changed);
    connect(year_, &QSpinBox::editingFinished, this, changed);
}

void TFPBordro::showPeriod(int year, int month)
{
    TDDSet& ds = listDataset();
    // A row being edited is posted first, which runs beforePost. If the post throws, the filter is
    // left unchanged and the old period stays.
    if (isEditing(ds))
        ds.post();
    // The company (and employee) conditions stay.
    ds.eFilterParams[0] = year;
    ds.eFilterParams[1] = month;
    reopenList();
    showCaptionStrip();
}

void TFPBordro::addDifferencesPanel()
{
    differencesDock_ = new QDockWidget(QStringLiteral("Hesaplama Farkları"), this);
    differencesDock_->setObjectName(QStringLiteral("DockFarklar"));
    differences_ = new QPlainTextEdit(differencesDock_);
    differences_->setObjectName(QStringLiteral("MemoFarklar"));
    differences_->setReadOnly(true);
    differencesDock_->setWidget(differences_);
    addDockWidget(Qt::RightDockWidgetArea, differencesDock_);
    // Hidden until showDifferences gives it text.
    differencesDock_->hide();
}

QString TFPBordro::differencesText() const { return differences_->toPlainText(); }

void TFPBordro::showDifferences(const QString& text)
{
    differences_->setPlainText(text);
    differencesDock_->show();
}

// --- Locks and the standard actions -----------------------------------------------

bool TFPBordro::activeLocked()
{
    const Session& s = sdm_.session();
    // Lock state of the session's company, year and month.
    return tfdm_.isLocked(s.ActiveCompanyId, s.ActiveYear, s.ActiveMonth);
}

bool TFPBordro::ownLocked()
{
    const TDDSet& ds = listDataset();
    // With no current row, its own period counts as unlocked.
    if (!ds.isOpen() || ds.recNo() < 0)
        return false;
    const QVariant company = ds.value(QStringLiteral("PFIRMAID"));
    // A row without a company is checked under the active company.
    return tfdm_.isLocked(company.isNull() ? sdm_.session().ActiveCompanyId : company.toInt(), ds.value(QStringLiteral("YIL")).toInt(),
                          ds.value(QStringLiteral("AY")).toInt());
}

void TFPBordro::refuseWhenLocked(const QString& message, bool ownPeriod)
{
    // A locked active period always refuses. The row's own period is checked only when ownPeriod
    // is set.
    if (activeLocked() || (ownPeriod && ownLocked()))
        throw UserError(message);
}

void TFPBordro::guardStandardActions()
{
    static const QString changing = QStringLiteral("Kilit tarihinden önceki işlemler değiştirilip, silinemez !");
    // Add, view and select check only the active period. Edit, clone and save-and-new also check
    // the current row's period.
    replaceAction(*this, QStringLiteral("actEkle"), [this] {
        refuseWhenLocked(changing, false);
        addRecord();
    });
    replaceAction(*this, QStringLiteral("actYenile"), [this] {
        refuseWhenLocked(changing, true);
        editRecord();
        showCaptionStrip();
    });
    replaceAction(*this, QStringLiteral("actGor"), [this] {
        refuseWhenLocked(changing, false);
        viewRecord();
    });
    replaceAction(*this, QStringLiteral("actSec"), [this] {
        refuseWhenLocked(changing, false);
        selectRecord();
    });
    replaceAction(*this, QStringLiteral("actCogalt"), [this] {
        refuseWhenLocked(changing, true);
        cloneRecord();
    });
    // Delete and save go to deletePayroll and saveAndRecalculate instead of the standard handlers.
    replaceAction(*this, QStringLiteral("actSil"), [this] { deletePayroll(); });
    replaceAction(*this, QStringLiteral("actKaydet"), [this] { saveAndRecalculate(); });
    replaceAction(*this, QStringLiteral("actKaydetYeni"), [this] {
        refuseWhenLocked(QStringLiteral("Kilit tarihinden önceye işlem girilemez... !"), true);
        saveAndNew();
    });
    // Ctrl+Insert saves and opens a new row as the action does.
    for (QShortcut* s : findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        if (s->key() == QKeySequence(Qt::CTRL | Qt::Key_Insert)) {
            // The shortcut's previous handler is dropped. It now only triggers the save-and-new
            // action, and only on the record page, so the lock refusal applies.
            disconnect(s, &QShortcut::activated, this, nullptr);
            connect(s, &QShortcut::activated, this, [this] {
                if (currentPage() == RecordPage)
                    action(QStringLiteral("actKaydetYeni"))->trigger();
            });
        }
    replaceAction(*this, QStringLiteral("actIlk"), [this] { navigate(&StdListForm::goFirst); });
    replaceAction(*this, QStringLiteral("actOnceki"), [this] { navigate(&StdListForm::goPrior); });
    replaceAction(*this, QStringLiteral("actSonraki"), [this] { navigate(&StdListForm::goNext); });
    replaceAction(*this, QStringLiteral("actSon"), [this] { navigate(&StdListForm::goLast); });
    // A double click edits through the same refusal.
    disconnect(DBG_, &QAbstractItemView::doubleClicked, this, nullptr);
    // A double click does nothing while the edit action is disabled, and otherwise goes through
    // that action's lock check.
    connect(DBG_, &QAbstractItemView::doubleClicked, this, [this] {
        if (QAction* a = action(QStringLiteral("actYenile")); a->isEnabled())
            a->trigger();
    });
}

void TFPBordro::enterPastLastColumn()
{
    // A new row through the same refusal as "&Ekle".
    action(QStringLiteral("actEkle"))->trigger();
}

void TFPBordro::showCaptionStrip()
{
    const TDDSet& ds = listDataset();
    // The name strip is shown only when there is a current row and the detail page is not showing.
    if (ds.isOpen() && ds.recNo() >= 0 && currentPage() != DetailPage)
        showTitle(who());
}

QString TFPBordro::who() const
{
    const TDDSet& ds = const_cast<TFPBordro*>(this)->listDataset();
    if (!ds.isOpen() || ds.recNo() < 0)
        return {};
    // First and last name joined by one space. Empty when there is no current row.
    return ds.value(QStringLiteral("ADI")).toString() + u' ' + ds.value(QStringLiteral("SOYADI")).toString();
}

// --- Field rules --------------------------------------------------------------------

void TFPBordro::rowEdited()
{
    TDDSet& ds = listDataset();
    // Changes made by the rules below are ignored, so their setValue calls do not start rowEdited
    // again.
    if (settingFields_)
        return;
    // Outside editing the memory is cleared, so stale values are never compared.
    if (!isEditing(ds)) {
        watched_.clear();
        return;
    }
    QVariantList now;
    for (const QString& f : kWatched)
        now << ds.value(f);
    // A baseline is taken on the first change of a row, or when another row is edited: old values
    // while editing, nulls on insert. On a new row, any typed value therefore counts as changed.
    if (watched_.isEmpty() || watchedRow_ != ds.recNo()) {
        watchedRow_ = ds.recNo();
        watched_.clear();
        for (const QString& f : kWatched)
            watched_ << (ds.state() == TDDSet::State::Insert ? QVariant() : ds.oldValue(f));
    }
    // A null and a non-null differ. Two non-null values are compared as text.
    const auto changed = [&](const QString& f) {
        const int i = int(kWatched.indexOf(f));
        const QVariant& a = watched_.at(i);
        const QVariant& b = now.at(i);
        return a.isNull() != b.isNull() || (!a.isNull() && a.toString() != b.toString());
    };
    // The scope guard clears the flag even when a rule throws.
    settingFields_ = true;
    const auto restore = qScopeGuard([this] { settingFields_ = false; });
    // Puts the remembered value back into both the row and now, so the refused value does not
    // become the new baseline.
    const auto refuse = [&](const QString& f, const QString& message) {
        ds.setValue(f, watched_.at(int(kWatched.indexOf(f))));
        now[int(kWatched.indexOf(f))] = watched_.at(int(kWatched.indexOf(f)));
        sdm_.ShowError(message);
    };
    // A newly chosen employee fills the row from the card.
    if (changed(QStringLiteral("SICILID")))
        fillFromCard(ds.value(QStringLiteral("SICILID")));
    if (changed(QStringLiteral("EGSAYI"))
        && ds.value(QStringLiteral("EGSAYI")).toInt()
               > payroll::BeklenenGun(ds.value(QStringLiteral("ISTENAYRILIS")).toDate(), ds.value(QStringLiteral("ISEGIRIS")).toDate(),
                                      ds.value(QStringLiteral("YIL")).toInt(), ds.value(QStringLiteral("AY")).toInt()))
        refuse(QStringLiteral("EGSAYI"), QStringLiteral("Eksik Gün Sayısı Çalışma Gününden Fazla Olamaz..."));
    // checkLimits tests all its limits together. Each changed field whose check throws is set back
    // and the message is shown.
    for (const char* f : {"HAYATSIND", "EKMUAFIYET", "GVINDIRIM"}) {
        const QString field = QString::fromLatin1(f);
        if (!changed(field))
            continue;
        try {
            checkLimits();
        } catch (const UserError& e) {
            refuse(field, e.message());
        }
    }
    bool deductions = false;
    for (const QString& f : kDeductions)
        deductions = deductions || changed(f);
    // Example: NETUCRET 10000 with ONCEKIAVANS 1500 and ONCEKIBORC 500 gives NETODENEN 8000. Null
    // deductions count as 0.
    if (deductions) {
        double net = ds.value(QStringLiteral("NETUCRET")).toDouble();
        for (const QString& f : kDeductions)
            net -= ds.value(f).toDouble();
        ds.setValue(QStringLiteral("NETODENEN"), net);
    }
    // The current values become the baseline for the next change.
    watched_ = now;
}

void TFPBordro::fillFromCard(const QVariant& sicilId)
{
    const ResultSet r = sdm_.DB().query(QStringLiteral("SELECT FIRMA, DEPT, ADI, SOYADI, UNVANID, ISEGIRIS, ISTENAYRILIS, SICILNO, GOREVI, "
                                                       "BORDROTIPI FROM PSICIL WHERE SICILID = ?"),
                                        {sicilId});
    // An unknown card leaves the row unchanged.
    if (r.isEmpty())
        return;
    TDDSet& ds = listDataset();
    // The card's FIRMA becomes the row's company, and the card's BORDROTIPI is stored in
    // BORDROTIP.
    ds.setValue(QStringLiteral("PFIRMAID"), r.value(0, QStringLiteral("FIRMA")));
    for (const char* f : {"DEPT", "ADI", "SOYADI", "UNVANID", "ISEGIRIS", "ISTENAYRILIS", "SICILNO", "GOREVI"})
        ds.setValue(QString::fromLatin1(f), r.value(0, QString::fromLatin1(f)));
    ds.setValue(QStringLiteral("BORDROTIP"), r.value(0, QStringLiteral("BORDROTIPI")));
}

namespace {

// A percentage of the configuration; 0 or nothing counts as the default.
double configRate(TFSDM& sdm, const char* key, double fallback)
{
    // A stored value that does not parse also reads as 0 and so gives the fallback.
    const double r = sdm.ReadConfig(QStringLiteral("Bordro"), QString::fromLatin1(key), QString::number(fallback)).toDouble();
    return r == 0 ? fallback : r;
}

}  // namespace

void TFPBordro::checkLimits()
{
    TDDSet& ds = listDataset();
    const auto value = [&ds](const char* f) { return ds.value(QString::fromLatin1(f)).toDouble(); };
    // Each group of limits is switched on by its own Menu setting. With both settings off, nothing
    // is checked.
    if (sdm_.ReadConfig(QStringLiteral("Menu"), QStringLiteral("Vorsal"), QStringLiteral("0")) == u"1") {
        // Example: a rate of 5 and SSKMATRAH 20000 allow at most 1000 for HAYATSIND.
        const double health = configRate(sdm_, "Personel Saglik Sigorta Yuzde Orani", 5) * value("SSKMATRAH") / 100;
        if (value("HAYATSIND") > health)
            throw UserError(QStringLiteral("Girilen Personel Hayat Sigortası Tutarı Fazla. ") + generalNumber(health)
                            + QStringLiteral(" Tutarından Fazla Olamaz"));
        // Example: a rate of 10 and AYLIKBRUT 30000 allow at most 3000 for EKMUAFIYET.
        const double pension = configRate(sdm_, "Bireysel Emeklilik Yuzde Orani", 10) * value("AYLIKBRUT") / 100;
        if (value("EKMUAFIYET") > pension)
            throw UserError(QStringLiteral("Girilen Bireysel Emeklilik Tutarı Fazla. ") + generalNumber(pension)
                            + QStringLiteral(" Tutarından Fazla Olamaz..."));
    }
    if (sdm_.ReadConfig(QStringLiteral("Menu"), QStringLiteral("Kestrana Raporlari"), QStringLiteral("0")) == u"1") {
        // The same health rate, but taken of AYLIKBRUT and applied to GVINDIRIM.
        const double health = configRate(sdm_, "Personel Saglik Sigorta Yuzde Orani", 5) * value("AYLIKBRUT") / 100;
        if (value("GVINDIRIM") > health)
            throw UserError(QStringLiteral("Girilen Personel Sağlık Sigortası Tutarı Fazla. ") + generalNumber(health)
                            + QStringLiteral(" Tutarından Fazla Olamaz..."));
    }
}

void TFPBordro::checkAdditionLimit(TDDSet& line)
{
    if (sdm_.ReadConfig(QStringLiteral("Menu"), QStringLiteral("Kestrana Raporlari"), QStringLiteral("0")) != u"1")
        return;
    // Only the addition whose EKID matches the configured id is limited. int() drops any fraction
    // of the setting.
    if (line.value(QStringLiteral("EKID")).toInt() != int(configRate(sdm_, "Yonetim Ekler Saglik ID", 72)))
        return;
    const double limit = configRate(sdm_, "Yonetim Saglik Sigorta Yuzde Orani", 10)
                         * listDataset().value(QStringLiteral("AYLIKBRUT")).toDouble() / 100;
    if (line.value(QStringLiteral("TUTAR")).toDouble() > limit)
        throw UserError(QStringLiteral("Girilen Yönetim Sağlık Sigortası Tutarı Fazla. ") + generalNumber(limit)
                        + QStringLiteral(" Tutarından Fazla Olamaz..."));
}

void TFPBordro::warnLaterMonths(const QVariant& year, const QVariant& month)
{
    // Any payroll of a later month in the same year, of any company, triggers the warning.
    if (!sdm_.DB().query(QStringLiteral("SELECT 1 FROM PBORDRO WHERE YIL = ? AND AY > ? LIMIT 1"), {year, month}).isEmpty())
        sdm_.ShowWarning(QStringLiteral("Sonraki Aylardaki Bordrolarda Bu Değerler Kullanılmış Olabileceğinden Dolayı Değiştirilmemelidir"));
}

// --- Deduction labels ---------------------------------------------------------------

void TFPBordro::applyLabelCaptions()
{
    // Only the four extra deductions read their captions back.
    for (int i = 1; i <= 4; ++i)
        if (QLabel* l = findChild<QLabel*>(QStringLiteral("LONCEKIBORC%1").arg(i + 3)))
            l->setText(sdm_.ReadConfig(kLabelSection, QStringLiteral("LblEk%1").arg(i), QStringLiteral("Ek Kesinti %1").arg(i)));
}

void TFPBordro::renameLabel(QLabel* label, const QString& key)
{
    QString text = label->text();
    // A cancelled prompt or blank input changes nothing.
    if (!sdm_.prompter().askText(QStringLiteral("Etiket Değişikliği"), QStringLiteral("Yeni Alan İsmini Giriniz"), text)
        || text.trimmed().isEmpty())
        return;
    label->setText(text);
    // Saved under the label's key. applyLabelCaptions reads back only the four LblEk keys on the
    // next show.
    sdm_.WriteConfig(kLabelSection, key, text);
}

bool TFPBordro::eventFilter(QObject* watched, QEvent* event)
{
    // Presses and double clicks on these labels are both swallowed, but only the press opens the
    // prompt, so a double click asks once.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        for (const auto& [field, key] : kRenamableLabels)
            if (watched->objectName() == QStringLiteral("L") + field) {
                if (event->type() == QEvent::MouseButtonPress)
                    renameLabel(static_cast<QLabel*>(watched), key);
                return true;
            }
    // Other objects and events go to the base filter.
    return TFStdDev::eventFilter(watched, event);
}

}  // namespace morvena
