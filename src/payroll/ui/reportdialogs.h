#pragma once

#include "payroll/reportdata.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;

namespace morvena {

class TFSDM;

// What the payroll report dialogs share: the session's period, the choices
// with their "Tümü" buttons, and the print of what was prepared.
class PayrollReportDialog : public QDialog {
    Q_OBJECT
public:
    PayrollReportDialog(TFSDM& sdm, const QString& name, const QString& caption, QWidget* parent);

protected:
    // A drop-down of (value, text) pairs with its "Tümü" button, which empties it.
    QComboBox* addChoice(const QString& name, const QString& label, const QList<QPair<QVariant, QString>>& items);
    QVariant chosen(const QComboBox* box) const;
    QString chosenText(const QComboBox* box) const;
    void addButton(const QString& name, const QString& text, const std::function<void()>& run);
    payroll::ReportSelection baseSelection() const;
    void print(const PrintRequest& r);

    TFSDM& sdm_;
    QFormLayout* form_;
    QHBoxLayout* buttons_;
};

// "Hesap Pusulasi Basimi": the period's payslips of a department, an
// employee and a group.
class TFHesappusula : public PayrollReportDialog {
    Q_OBJECT
public:
    explicit TFHesappusula(TFSDM& sdm, QWidget* parent = nullptr);
    void prepare();
    QString captionLine() const;

private:
    QComboBox* department_;
    QComboBox* employee_;
    QComboBox* group_;
    QLabel* caption_;
};

// "Aylık İcmal Raporu" and the quick summary per department.
class TFIcmalSec : public PayrollReportDialog {
    Q_OBJECT
public:
    explicit TFIcmalSec(TFSDM& sdm, QWidget* parent = nullptr);
    void prepare();
    void prepareQuick();
    QString captionLine() const;

private:
    payroll::ReportSelection selection() const;

    QComboBox* payrollType_;
    QComboBox* department_;
    QComboBox* company_;
    QComboBox* group_;
    bool groups_ = false;
    QCheckBox* activeOnly_;
    QLineEdit* extra_;
    QLabel* caption_;
};

// "Maaş Raporları": kind 1 by department, 2 the deductions.
class TFMaasRapor : public PayrollReportDialog {
    Q_OBJECT
public:
    TFMaasRapor(TFSDM& sdm, int kind, QWidget* parent = nullptr);
    void prepare();

private:
    int kind_;
    QComboBox* group_;
};

// "Bordro Tipi Seciniz": the labour-office papers (1 workforce chart,
// 2 hires, 3 exits) of the checked payroll types.
class TFRaporSecenek : public PayrollReportDialog {
    Q_OBJECT
public:
    TFRaporSecenek(TFSDM& sdm, int kind, QWidget* parent = nullptr);
    void prepare();
    QListWidget* types() const { return types_; }
    QCheckBox* allTypes() const { return allTypes_; }
    QCheckBox* allCompanies() const { return allCompanies_; }

private:
    int kind_;
    QListWidget* types_;
    QCheckBox* allTypes_;
    QComboBox* company_;
    QCheckBox* allCompanies_;
};

// The groups of working cards, and the one preset for the active company.
QList<QPair<QVariant, QString>> workingGroups(TFSDM& sdm);

}  // namespace morvena
