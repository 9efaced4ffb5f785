/*
 * A read-only list of personnel cards with a calculator page for notice and severance pay.
 * prepareEmployee copies the chosen card into the calculator: the latest gross wage, the exit
 * date, and the stored extras and results. calculate gathers the inputs into a SeveranceRequest
 * for payroll::calculateSeverance, then rereads the stored IHBARKIDEM row through showStored to
 * display it. sicilId_ links the steps: calculate refuses until prepareEmployee has set it, and
 * printResult falls back to the list's current row while it is zero.
 */
#include "payroll/ui/tfihbarkidem.h"

#include "core/fieldkind.h"
#include "core/formseams.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "core/turkish.h"
#include "forms/tddset.h"
#include "payroll/documents.h"
#include "payroll/severance.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvena {

namespace {

// Turns a stored date/time value into a date. An empty value gives an invalid QDate, which callers
// read as no date.
QDate dateOf(const QVariant& v)
{
    const QVariant d = valueFromDb(v, FieldKind::DateTime);
    return d.isNull() ? QDate() : d.toDateTime().date();
}

// Amounts typed with "," or "." as the decimal separator; empty is none.
std::optional<double> amountOf(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<double> v = parseTurkishNumber(t);
    // Unreadable text stops the whole calculation with a message that quotes what was typed,
    // instead of being read as zero.
    if (!v)
        throw UserError(QStringLiteral("Hata.Girdiğiniz Değerleri Kontrol.Ediniz... ") + e->text());
    return v;
}

// Two decimals with the Turkish locale's separators, e.g. 1234.5 shows as 1.234,50.
QString money(double x) { return QLocale(QLocale::Turkish).toString(x, 'f', 2); }

}  // namespace

const ScreenDef& TFIhbarKidem::screen()
{
    using C = ScreenColumn;
    // Only list columns. The record page holds just the calculator tab that the constructor adds.
    static const ScreenDef def{.table = QStringLiteral("PSICIL"),
                               .order = QStringLiteral("SICILNO"),
                               .columns = {
                                   {.field = "SICILID", .caption = "Sicil ID", .width = 60, .place = C::ListOnly},
                                   {.field = "SICILNO", .caption = "Sicil No", .width = 70, .place = C::ListOnly},
                                   {.field = "ADI", .caption = "Adı", .width = 110, .place = C::ListOnly},
                                   {.field = "SOYADI", .caption = "Soyadı", .width = 110, .place = C::ListOnly},
                                   {.field = "GOREVI", .caption = "Görevi", .width = 110, .place = C::ListOnly},
                                   {.field = "ISEGIRIS", .caption = "İşe Giriş", .width = 80, .place = C::ListOnly},
                                   {.field = "GRUBAGIRIS", .caption = "Bünyeye Giriş", .width = 80, .place = C::ListOnly},
                                   {.field = "ISTENAYRILIS", .caption = "İşten Ayrılış", .width = 80, .place = C::ListOnly},
                               }};
    return def;
}

TFIhbarKidem::TFIhbarKidem(TFSDM& sdm, QWidget* parent)
    : TFStdAdo(sdm, QStringLiteral("FIhbarKidem"), QStringLiteral("Ihbar ve Kıdem Tazminatı Hesaplama Formu"), parent)
{
    applyScreen(screen());
    // Cards are only read here: no add, change, delete, copy, select, detail or print.
    listDataset().eAllowedUpdateKinds = 0;
    rightSelect_ = false;
    seams().printRecord = {};
    // The constants exist from the first open on.
    payroll::readSeveranceSettings(sdm);
    payroll::ensureSeveranceKey(sdm.DB());
    addRecordTab(buildCalculator(), QStringLiteral("Hesaplama"));

    QMenu* menu = menuBar()->addMenu(QStringLiteral("Tazminat"));
    menu->setObjectName(QStringLiteral("mnuTazminat"));
    addCommand(QStringLiteral("BtnParametre"), QStringLiteral("&Parametre"), [this] { editParameters(); }, menu);
    addCommand(QStringLiteral("BtnHesaplaListe"), QStringLiteral("&Hesapla"), [this] { prepareEmployee(); }, menu);
    QAction* print = addCommand(QStringLiteral("BtnYazdir"), QStringLiteral("Yazdır"), [this] { printResult(); }, menu);
    // The print command is added always but enabled only when printAvailable allows it for this
    // session.
    setMenuItemAvailable(print, printAvailable(sdm));
}

QWidget* TFIhbarKidem::buildCalculator()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout;
    employee_ = new QLabel(page);
    employee_->setObjectName(QStringLiteral("LPersonel"));
    form->addRow(QStringLiteral("Personel"), employee_);
    groupEntry_ = new QCheckBox(QStringLiteral("Hesaplamada Bünyeye Giriş Tarihini Kullan"), page);
    groupEntry_->setObjectName(QStringLiteral("CBBunyeGiris"));
    form->addRow(groupEntry_);
    exit_ = new QDateEdit(page);
    exit_->setObjectName(QStringLiteral("DTCikis"));
    exit_->setCalendarPopup(true);
    exit_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    exitEmpty_ = new QCheckBox(QStringLiteral("Boş"), page);
    auto* exitRow = new QHBoxLayout;
    exitRow->addWidget(exit_);
    exitRow->addWidget(exitEmpty_);
    // Checking Boş disables the date editor, and calculate then sends an invalid date as the typed
    // exit.
    connect(exitEmpty_, &QCheckBox::toggled, exit_, &QWidget::setDisabled);
    // A date typed is the date used.
    connect(exit_, &QDateEdit::dateChanged, exitEmpty_, [this] { exitEmpty_->setChecked(false); });
    form->addRow(QStringLiteral("Hesaplamada Kullanılacak ÇıkışTarihi"), exitRow);
    // Each amount is a plain line edit read later by amountOf, so a blank field means no value
    // rather than zero.
    const auto amount = [&](const char* name, const char* label) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(QString::fromUtf8(label), e);
        return e;
    };
    wage_ = amount("EBrut", "Aylık Brüt Ücreti");
    noticeExtra_ = amount("DBIHBAREK", "İhbar Ek Ödeme");
    severanceExtra_ = amount("DBKIDEMEK", "Kıdem Ek Ödeme");
    deductDays_ = new QSpinBox(page);
    deductDays_->setObjectName(QStringLiteral("DBDUSGUN"));
    // The upper bound only limits the spin box. The day count is passed unchanged to the
    // calculation.
    deductDays_->setRange(0, 100000);
    form->addRow(QStringLiteral("Düşülecek Eksik Gün Sayısı"), deductDays_);
    ceiling_ = new QCheckBox(QStringLiteral("Hesaplamada Kıdem Tazminatı Tavanını Kullan"), page);
    ceiling_->setObjectName(QStringLiteral("CBTavan"));
    form->addRow(ceiling_);
    auto* run = new QPushButton(QStringLiteral("&Hesapla"), page);
    run->setObjectName(QStringLiteral("BtnHesapla"));
    connect(run, &QPushButton::clicked, this, [this] { runGuarded([this] { calculate(); }); });
    form->addRow(run);
    period_ = new QLabel(page);
    period_->setObjectName(QStringLiteral("LGunSayisi"));
    form->addRow(period_);
    results_ = new QLabel(page);
    results_->setObjectName(QStringLiteral("LSonuc"));
    results_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(results_);
    total_ = new QLabel(page);
    total_->setObjectName(QStringLiteral("DBTTAZMINAT"));
    form->addRow(QStringLiteral("TOPLAM TAZMİNAT"), total_);
    auto* outer = new QVBoxLayout(page);
    outer->addLayout(form);
    outer->addStretch();
    return page;
}

void TFIhbarKidem::editParameters()
{
    // Without the feature password nothing opens and the configuration cache is left as it is.
    if (!AskFeaturePassword(sdm_, QStringLiteral("Konfigurasyon Menusu Acma")))
        return;
    // Opens the configuration form on the HESAPLAMA section. The cache is cleared after the call,
    // so later reads of the settings see what was saved.
    openForm(sdm_, {.className = QStringLiteral("TFConfig"), .modal = true, .condition = QStringLiteral("SECTIONSTR = ?"),
                    .params = {QStringLiteral("HESAPLAMA")}});
    sdm_.ClearConfigCache();
}

void TFIhbarKidem::prepareEmployee()
{
    TDDSet& ds = listDataset();
    // With no current card, stop without a message.
    if (!ds.isOpen() || ds.isEmpty())
        throw SilentAbort();
    // Remembered for calculate and printResult, which keep working on this employee even after the
    // list moves to another row.
    sicilId_ = ds.value(QStringLiteral("SICILID")).toInt();
    employee_->setText(ds.value(QStringLiteral("SICILNO")).toString() + QStringLiteral(" ") + ds.value(QStringLiteral("ADI")).toString()
                       + u' ' + ds.value(QStringLiteral("SOYADI")).toString());
    const std::optional<double> gross = payroll::latestGross(sdm_.DB(), sicilId_);
    // Formatted in the Turkish locale with the group dots removed, so only the decimal comma
    // stays. For example, 12345.6 becomes "12.345,60" and then "12345,60". With no gross found,
    // the field is empty and calculate sends no wage.
    wage_->setText(gross ? QLocale(QLocale::Turkish).toString(*gross, 'f', 2).remove(u'.') : QString());
    // The previous employee's period text is cleared. The missing days and the ceiling are reset
    // to 0 and off for every employee.
    period_->clear();
    deductDays_->setValue(0);
    ceiling_->setChecked(false);
    const QDate exit = dateOf(ds.value(QStringLiteral("ISTENAYRILIS")));
    // The date is set before Boş because setting it fires dateChanged, which unchecks Boş. In the
    // other order, a card without an exit date would lose its check. Such a card shows today's
    // date with Boş checked.
    exit_->setDate(exit.isValid() ? exit : QDate::currentDate());
    exitEmpty_->setChecked(!exit.isValid());
    // The extras and the previous results come from the stored row, if there is one.
    showStored(sicilId_);
    viewRecord();
}

void TFIhbarKidem::showStored(int sicilId)
{
    // Only the first row of the result is read.
    const ResultSet r = sdm_.DB().query(QStringLiteral("SELECT IHBAREK, KIDEMEK, IHBARGUN, KIDEMGUN, BRUTIHBAR, IHBARGELIR, IHBARDAMGA, NETIHBAR, "
                                                       "BRUTKIDEM, KIDEMDAMGA, NETKIDEM FROM IHBARKIDEM WHERE SICILID = ?"),
                                        {sicilId});
    // With no stored calculation, the extras and results are blanked. The wage, exit date and days
    // set by prepareEmployee stay.
    if (r.isEmpty()) {
        noticeExtra_->clear();
        severanceExtra_->clear();
        results_->clear();
        total_->clear();
        return;
    }
    const auto v = [&](const char* c) { return r.value(0, QString::fromLatin1(c)).toDouble(); };
    // A stored extra of zero shows as an empty field, not as 0,00.
    noticeExtra_->setText(v("IHBAREK") ? money(v("IHBAREK")) : QString());
    severanceExtra_->setText(v("KIDEMEK") ? money(v("KIDEMEK")) : QString());
    // The stored figures are loaded into a SeveranceResult so that total() gives the total shown
    // below.
    payroll::SeveranceResult s;
    s.noticeDays = int(v("IHBARGUN"));
    s.serviceDays = int(v("KIDEMGUN"));
    s.brutIhbar = v("BRUTIHBAR");
    s.ihbarGelir = v("IHBARGELIR");
    s.ihbarDamga = v("IHBARDAMGA");
    s.netIhbar = v("NETIHBAR");
    s.brutKidem = v("BRUTKIDEM");
    s.kidemDamga = v("KIDEMDAMGA");
    s.netKidem = v("NETKIDEM");
    results_->setText(QStringLiteral("İhbar Günü : %1   Kıdem Günü : %2\nBrüt İhbar : %3   Gelir V. : %4   Damga V. : %5   Net İhbar : %6\n"
                                     "Brüt Kıdem : %7   Damga V. : %8   Net Kıdem : %9")
                          .arg(s.noticeDays)
                          .arg(s.serviceDays)
                          .arg(money(s.brutIhbar), money(s.ihbarGelir), money(s.ihbarDamga), money(s.netIhbar), money(s.brutKidem),
                               money(s.kidemDamga), money(s.netKidem)));
    total_->setText(money(s.total()));
}

void TFIhbarKidem::calculate()
{
    // Only prepareEmployee sets sicilId_, so calculating before choosing an employee from the list
    // is refused.
    if (sicilId_ == 0)
        throw UserError(QStringLiteral("Önce listeden personeli seçip Hesapla'ya basınız."));
    payroll::SeveranceRequest req;
    req.sicilId = sicilId_;
    // With Boş checked, an invalid date is sent as the typed exit, and calculateSeverance decides
    // which exit to use.
    req.typedExit = exitEmpty_->isChecked() ? QDate() : exit_->date();
    // An empty wage is sent as no value, while empty extras count as zero. Unreadable text in any
    // of the three stops here with a UserError.
    req.wage = amountOf(wage_);
    req.noticeExtra = amountOf(noticeExtra_).value_or(0);
    req.severanceExtra = amountOf(severanceExtra_).value_or(0);
    req.deductDays = deductDays_->value();
    req.useCeiling = ceiling_->isChecked();
    req.groupEntry = groupEntry_->isChecked();
    req.baseYear = sdm_.session().ActiveYear;
    // The settings are read fresh on each run, so parameters edited in the meantime apply.
    const payroll::SeveranceResult r = payroll::calculateSeverance(sdm_.DB(), req, payroll::readSeveranceSettings(sdm_));
    period_->setText(r.periodText());
    // The results are shown by rereading the stored row rather than from r, so what is displayed
    // is what was saved. Only the period text is taken from r.
    showStored(sicilId_);
}

void TFIhbarKidem::printResult()
{
    // Prefers the employee prepared in the calculator, and otherwise the list's current card.
    const int id = sicilId_ ? sicilId_ : listDataset().value(QStringLiteral("SICILID")).toInt();
    // With neither known, nothing is printed and no message is shown.
    if (id == 0)
        throw SilentAbort();
    printLayout(sdm_, payroll::severancePrint(sdm_.DB(), id));
}

}  // namespace morvena
