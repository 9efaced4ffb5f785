/*
 * Turns TFStdAdo into its DAO twin: the constructor relabels actions, hides the extra filter and
 * the security and report images, drops the report design action from the menu, and adds a one-day
 * date filter to the title bar. The design read calls afterDesignRead, which shows that panel only
 * when the design has a date filter and, the first time, sets it to today and checked. The base
 * form asks ownDateCondition for the day's condition, and each change of the check box or day
 * rebuilds the query once the form is shown.
 */
#include "forms/ui/tfstddao.h"

#include "forms/tddset.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace morvena {

TFStdDao::TFStdDao(TFSDM& sdm, const QString& componentName, const QString& caption, QWidget* parent)
    : TFStdAdo(sdm, componentName, caption, parent)
{
    action(QStringLiteral("actYaz"))->setText(QStringLiteral("Kayıt Ya&z"));
    action(QStringLiteral("actListele"))->setText(QStringLiteral("&Liste Yaz"));
    action(QStringLiteral("actDYazdir"))->setText(QStringLiteral("Form Ya&z"));
    action(QStringLiteral("actDExcel"))->setText(QStringLiteral("&Raporla"));
    SBEkFilitre_->hide();
    GuvenlikImage_->hide();
    RapImg_->hide();
    LogImage_->setText(QStringLiteral("Lo&g"));
    PupM_->removeAction(action(QStringLiteral("actRaporTasarimAdo")));

    datePanel_ = new QWidget(Panel1_);
    datePanel_->setObjectName(QStringLiteral("PTarih"));
    auto* layout = new QHBoxLayout(datePanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    dateCheck_ = new QCheckBox(QStringLiteral("&Tarih Filitresi"), datePanel_);
    dateCheck_->setObjectName(QStringLiteral("cbTarih"));
    dayPicker_ = new QDateEdit(datePanel_);
    dayPicker_->setObjectName(QStringLiteral("dtpTarih"));
    dayPicker_->setCalendarPopup(true);
    dayPicker_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    layout->addWidget(dateCheck_);
    layout->addWidget(dayPicker_);
    datePanel_->hide();
    // The panel goes at position 2 of the title layout and stays hidden until the design is read.
    titleLayout_->insertWidget(2, datePanel_);
    connect(dateCheck_, &QCheckBox::toggled, this, &TFStdDao::dayChanged);
    connect(dayPicker_, &QDateEdit::dateChanged, this, &TFStdDao::dayChanged);
}

void TFStdDao::afterDesignRead()
{
    datePanel_->setVisible(dateFilter_);
    if (!dateFilter_ || dayReady_)
        return;
    // On show the day is today and the filter is on.
    dayReady_ = true;
    // Signals are blocked, so setting the first day and check does not rebuild the query before
    // the list opens.
    const QSignalBlocker blockCheck(dateCheck_);
    const QSignalBlocker blockPicker(dayPicker_);
    dayPicker_->setDate(QDate::currentDate());
    dateCheck_->setChecked(true);
}

std::optional<SqlCondition> TFStdDao::ownDateCondition()
{
    if (!dateFilter_ || !dateCheck_->isChecked())
        return std::nullopt;
    // The same day is both ends of the range.
    return dateRangeCondition(dateColumn_, dayPicker_->date(), dayPicker_->date(), dateHasTime_);
}

void TFStdDao::dayChanged()
{
    // Before the form is shown, or while the list has at most one field, a change only waits for
    // the next open.
    if (shown_ && listDataset().fieldCount() > 1)
        rebuildQuery();
}

}  // namespace morvena
