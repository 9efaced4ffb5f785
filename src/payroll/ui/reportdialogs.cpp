/*
 * Builds the payroll report dialogs on one base that lays out a form of combo choices and a row of
 * buttons, each button's action run through RunReported. Each combo starts with nothing chosen and
 * has a "Tümü" button that clears it again; an unchosen combo means no filter, giving a null value
 * from chosen and an empty text from chosenText. Each dialog fills its choices from lookups or
 * queries, and its buttons copy the choices onto the session's active selection, call the report
 * function and print the layout it returns.
 */
#include "payroll/ui/reportdialogs.h"

#include "core/login.h"
#include "core/reported.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/lookups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvena {

namespace {

// The code is put in front of the text only when they differ, so (10, "Sales") shows as "10 -
// Sales" while ("A", "A") stays "A"; the value itself is kept unchanged as the item's data.
QList<QPair<QVariant, QString>> withCodes(const QList<QPair<QVariant, QString>>& items)
{
    QList<QPair<QVariant, QString>> out;
    for (const auto& [value, text] : items)
        out.push_back({value, value.toString() == text ? text : value.toString() + QStringLiteral(" - ") + text});
    return out;
}

}  // namespace

QList<QPair<QVariant, QString>> workingGroups(TFSDM& sdm)
{
    // Groups of working cards of every company, each once and in order; cards without a group add
    // no entry.
    return queryItems(sdm, {QStringLiteral("SELECT DISTINCT GRUBU FROM PSICIL WHERE CALISIYOR = 1 AND GRUBU IS NOT NULL ORDER BY GRUBU"), {}});
}

PayrollReportDialog::PayrollReportDialog(TFSDM& sdm, const QString& name, const QString& caption, QWidget* parent)
    : QDialog(parent), sdm_(sdm)
{
    setObjectName(name);
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    form_ = new QFormLayout;
    outer->addLayout(form_);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    outer->addLayout(buttons_);
}

QComboBox* PayrollReportDialog::addChoice(const QString& name, const QString& label, const QList<QPair<QVariant, QString>>& items)
{
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    for (const auto& [value, text] : items)
        box->addItem(text, value);
    // Index -1 starts the combo empty, which means "all" to chosen and chosenText.
    box->setCurrentIndex(-1);
    auto* all = new QToolButton(this);
    all->setObjectName(QStringLiteral("Tumu") + name);
    all->setText(QStringLiteral("Tümü"));
    connect(all, &QToolButton::clicked, box, [box] { box->setCurrentIndex(-1); });
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(all);
    form_->addRow(label, row);
    return box;
}

QVariant PayrollReportDialog::chosen(const QComboBox* box) const { return box->currentIndex() < 0 ? QVariant() : box->currentData(); }

QString PayrollReportDialog::chosenText(const QComboBox* box) const { return box->currentIndex() < 0 ? QString() : box->currentText(); }

void PayrollReportDialog::addButton(const QString& name, const QString& text, const std::function<void()>& run)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, [this, run] { RunReported(sdm_, run); });
    buttons_->addWidget(b);
}

// Every report starts from the session's active selection; each prepare then overwrites only the
// fields its choices cover.
payroll::ReportSelection PayrollReportDialog::baseSelection() const { return payroll::activeSelection(sdm_); }

void PayrollReportDialog::print(const PrintRequest& r) { printLayout(sdm_, r); }

// --- Payslips of the period ---------------------------------------------------

TFHesappusula::TFHesappusula(TFSDM& sdm, QWidget* parent)
    : PayrollReportDialog(sdm, QStringLiteral("FHesappusula"), QStringLiteral("Hesap Pusulasi Basimi"), parent)
{
    // The wage right is checked when the dialog is built and again in prepare, each time a report
    // is made.
    payroll::requireWageRight(sdm);
    const Session& s = sdm.session();
    department_ = addChoice(QStringLiteral("CBDepartman"), QStringLiteral("Departman"), withCodes(lookupItems(sdm, Lookup::Departments)));
    // Only employees with a payroll of the period and company.
    employee_ = addChoice(QStringLiteral("CBSicil"), QStringLiteral("Personel"),
                          queryItems(sdm, {QStringLiteral("SELECT SICILID, SICILNO || ' ' || COALESCE(ADI, '') || ' ' || COALESCE(SOYADI, '') "
                                                          "FROM PSICIL WHERE SICILID IN (SELECT PB.SICILID FROM PBORDRO PB "
                                                          "WHERE PB.PFIRMAID = ? AND PB.YIL = ? AND PB.AY = ?) ORDER BY SICILNO"),
                                           {s.ActiveCompanyId, s.ActiveYear, s.ActiveMonth}}));
    group_ = addChoice(QStringLiteral("CBGrubu"), QStringLiteral("Grubu"), workingGroups(sdm));
    // The preset is the largest group among the working cards of the active company, while the
    // list holds groups of every company; findData gives -1 when the preset is not listed, leaving
    // the combo empty.
    const QVariant preset =
        sdm.DB().scalar(QStringLiteral("SELECT MAX(GRUBU) FROM PSICIL WHERE CALISIYOR = 1 AND FIRMA = ?"), {s.ActiveCompanyId});
    group_->setCurrentIndex(preset.isNull() ? -1 : group_->findData(preset));
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("LBaslik"));
    form_->addRow(caption_);
    // The caption follows only the department and employee; changing the group leaves it as it is.
    for (QComboBox* b : {department_, employee_})
        connect(b, &QComboBox::currentIndexChanged, this, [this] { caption_->setText(captionLine()); });
    caption_->setText(captionLine());
    addButton(QStringLiteral("BtnHazirla"), QStringLiteral("&Hazırla"), [this] { prepare(); });
}

QString TFHesappusula::captionLine() const
{
    // The department name is read from PDEPARTMAN by the chosen code each time the caption is
    // rebuilt.
    const QString dept = department_->currentIndex() < 0
                             ? QStringLiteral("TÜM DEPARTMANLAR")
                             : QStringLiteral("Departman : ") + sdm_.DB().scalar(QStringLiteral("SELECT DEPADI FROM PDEPARTMAN WHERE DEPKODU = ?"),
                                                                              {chosen(department_)}).toString();
    const QString card = employee_->currentIndex() < 0 ? QStringLiteral("TÜM SİCİLLER") : QStringLiteral("Sicil Adı : ") + chosenText(employee_);
    return dept + QStringLiteral("   ") + card;
}

void TFHesappusula::prepare()
{
    payroll::requireWageRight(sdm_);
    payroll::ReportSelection s = baseSelection();
    // An unchosen department or group gives an empty string, and an unchosen employee gives 0,
    // since a null value converts to 0.
    s.department = chosen(department_).toString();
    s.employee = chosen(employee_).toInt();
    s.group = chosen(group_).toString();
    print(payroll::periodPayslips(sdm_, s));
}

// --- Monthly summary ------------------------------------------------------------

TFIcmalSec::TFIcmalSec(TFSDM& sdm, QWidget* parent)
    : PayrollReportDialog(sdm, QStringLiteral("FIcmalSec"), QStringLiteral("Aylık İcmal Raporu"), parent)
{
    payroll::requireWageRight(sdm);
    payrollType_ = addChoice(QStringLiteral("CBBordroTipi"), QStringLiteral("Bordro Tipi"), lookupItems(sdm, Lookup::PayrollTypes));
    department_ = addChoice(QStringLiteral("CBDepartman"), QStringLiteral("Departman"), withCodes(lookupItems(sdm, Lookup::Departments)));
    company_ = addChoice(QStringLiteral("CBFirma"), QStringLiteral("Firma"), lookupItems(sdm, Lookup::Companies));
    // The active company is preselected; when it is not in the list, findData gives -1 and the
    // combo stays on "all".
    company_->setCurrentIndex(company_->findData(sdm.session().ActiveCompanyId));
    group_ = addChoice(QStringLiteral("CBGrubu"), QStringLiteral("Grubu"), workingGroups(sdm));
    // The group is a choice only where the customer's reports use it.
    groups_ = sdm.ReadConfig(QStringLiteral("Menu"), QStringLiteral("Kestrana Raporlari"), QStringLiteral("0")) == u"1";
    // addChoice adds exactly one form row, so rowCount() - 1 is the group row just added; only a
    // setting of "1" shows it.
    form_->setRowVisible(form_->rowCount() - 1, groups_);
    activeOnly_ = new QCheckBox(QStringLiteral("Sadece Aktif Göster"), this);
    activeOnly_->setObjectName(QStringLiteral("CBAktif"));
    form_->addRow(activeOnly_);
    extra_ = new QLineEdit(this);
    extra_->setObjectName(QStringLiteral("EEkKosul"));
    form_->addRow(QStringLiteral("Ek Koşul :"), extra_);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("LBaslik"));
    form_->addRow(caption_);
    for (QComboBox* b : {payrollType_, department_})
        connect(b, &QComboBox::currentIndexChanged, this, [this] { caption_->setText(captionLine()); });
    caption_->setText(captionLine());
    addButton(QStringLiteral("BtnHazirla"), QStringLiteral("&Hazırla"), [this] { prepare(); });
    addButton(QStringLiteral("BtnHizliIcmal"), QStringLiteral("Hızlı İcmal"), [this] { prepareQuick(); });
}

QString TFIcmalSec::captionLine() const
{
    const QString name = department_->currentIndex() < 0
                             ? QString()
                             : sdm_.DB().scalar(QStringLiteral("SELECT DEPADI FROM PDEPARTMAN WHERE DEPKODU = ?"), {chosen(department_)}).toString();
    // The caption takes an empty name when no department is chosen, and the payroll type's value
    // rather than its text.
    return payroll::summaryCaption(name, chosen(payrollType_).toString());
}

payroll::ReportSelection TFIcmalSec::selection() const
{
    payroll::ReportSelection s = baseSelection();
    s.department = chosen(department_).toString();
    const QString type = chosen(payrollType_).toString();
    // With no type chosen, payrollTypes stays as the active selection had it.
    if (!type.isEmpty())
        s.payrollTypes = {type};
    // No company chosen: the companies the user may work with.
    s.companies = company_->currentIndex() < 0 ? payroll::userCompanies(sdm_) : QList<int>{chosen(company_).toInt()};
    if (groups_)
        s.group = chosen(group_).toString();
    s.activeOnly = activeOnly_->isChecked();
    return s;
}

void TFIcmalSec::prepare()
{
    payroll::requireWageRight(sdm_);
    payroll::ReportSelection s = selection();
    // The free condition is SQL; only who knows its password may give one.
    if (!extra_->text().trimmed().isEmpty()) {
        // A refused password ends the preparation with nothing printed and no error; only then is
        // the trimmed condition passed on.
        if (!AskFeaturePassword(sdm_, QStringLiteral("Ek Filitre Şifresi")))
            return;
        s.extraCondition = extra_->text().trimmed();
    }
    print(payroll::monthlySummary(sdm_, s));
}

void TFIcmalSec::prepareQuick()
{
    payroll::requireWageRight(sdm_);
    const payroll::ReportSelection s = selection();
    // The quick summary asks first, then prints one layout per department summary returned, and
    // reports success only after all are printed.
    if (!sdm_.AskYesNo(payroll::quickSummaryQuestion(chosen(payrollType_).toString())))
        return;
    for (const payroll::DepartmentSummary& d : payroll::quickSummary(sdm_, s))
        print(d.print);
    sdm_.ShowInfo(QStringLiteral("İcmal Raporları Başarı İle Hazırlandı."));
}

// --- Salary reports ---------------------------------------------------------------

TFMaasRapor::TFMaasRapor(TFSDM& sdm, int kind, QWidget* parent)
    : PayrollReportDialog(sdm, QStringLiteral("FMaasRapor"), QStringLiteral("Maaş Raporları"), parent), kind_(kind == 2 ? 2 : 1)
{
    payroll::requireWageRight(sdm);
    group_ = addChoice(QStringLiteral("CBGrubu"), QStringLiteral("Grubu"), workingGroups(sdm));
    const QVariant preset =
        sdm.DB().scalar(QStringLiteral("SELECT MAX(GRUBU) FROM PSICIL WHERE CALISIYOR = 1 AND FIRMA = ?"), {sdm.session().ActiveCompanyId});
    group_->setCurrentIndex(preset.isNull() ? -1 : group_->findData(preset));
    addButton(QStringLiteral("BtnHazirla"), QStringLiteral("&Hazırla"), [this] { prepare(); });
}

void TFMaasRapor::prepare()
{
    payroll::requireWageRight(sdm_);
    payroll::ReportSelection s = baseSelection();
    s.group = chosen(group_).toString();
    print(payroll::salaryReport(sdm_, s, kind_));
}

// --- Labour-office papers ---------------------------------------------------------------

TFRaporSecenek::TFRaporSecenek(TFSDM& sdm, int kind, QWidget* parent)
    : PayrollReportDialog(sdm, QStringLiteral("FRaporSecenek"), QStringLiteral("Bordro Tipi Seciniz"), parent),
      kind_(kind >= 1 && kind <= 3 ? kind : 1)
{
    types_ = new QListWidget(this);
    types_->setObjectName(QStringLiteral("CLBBordroTipi"));
    for (const auto& [value, text] : lookupItems(sdm, Lookup::PayrollTypes)) {
        auto* item = new QListWidgetItem(text, types_);
        item->setData(Qt::UserRole, value);
        item->setCheckState(Qt::Unchecked);
    }
    form_->addRow(QStringLiteral("Bordro Tipleri"), types_);
    allTypes_ = new QCheckBox(QStringLiteral("Tüm Bordro Tipleri"), this);
    allTypes_->setObjectName(QStringLiteral("CBTumTipler"));
    // Turning it on checks every type and locks the list; turning it off only unlocks it, leaving
    // every type checked.
    connect(allTypes_, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < types_->count(); ++i)
            if (on)
                types_->item(i)->setCheckState(Qt::Checked);
        types_->setEnabled(!on);
    });
    form_->addRow(allTypes_);
    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("CBFirma"));
    for (const auto& [value, text] : lookupItems(sdm, Lookup::Companies))
        company_->addItem(text, value);
    company_->setCurrentIndex(company_->findData(sdm.session().ActiveCompanyId));
    form_->addRow(QStringLiteral("Firma"), company_);
    allCompanies_ = new QCheckBox(QStringLiteral("Tüm Firmalar"), this);
    allCompanies_->setObjectName(QStringLiteral("CBTumFirmalar"));
    // Turning it on clears the company; turning it off unlocks the combo but leaves it empty, so
    // prepare still takes all the user's companies until one is chosen.
    connect(allCompanies_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            company_->setCurrentIndex(-1);
        company_->setEnabled(!on);
    });
    form_->addRow(allCompanies_);
    addButton(QStringLiteral("BtnHazirla"), QStringLiteral("&Raporu Hazirla"), [this] { prepare(); });
}

void TFRaporSecenek::prepare()
{
    payroll::ReportSelection s = baseSelection();
    // Only the checked items count, so "Tüm Bordro Tipleri" takes effect through the checks it
    // set.
    for (int i = 0; i < types_->count(); ++i)
        if (types_->item(i)->checkState() == Qt::Checked)
            s.payrollTypes << types_->item(i)->data(Qt::UserRole).toString();
    // With no type checked, preparation stops with this message before any query runs.
    if (s.payrollTypes.isEmpty())
        throw UserError(QStringLiteral("Lütfen Listeden Bordro Tipi Seçiniz.."));
    // "Tüm Firmalar": the companies the user may work with.
    if (allCompanies_->isChecked() || company_->currentIndex() < 0)
        s.companies = payroll::userCompanies(sdm_);
    else
        s.companies = {company_->currentData().toInt()};
    print(payroll::labourOfficeReport(sdm_, s, kind_));
}

}  // namespace morvena
