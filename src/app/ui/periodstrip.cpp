/*
 * A toolbar that shows and chooses the active company and period. refresh rebuilds the combo boxes
 * from the active period's DONEM and company datasets, with refreshing_ set so that programmatic
 * index changes are not written back. The button toggles between choosing (boxes enabled) and
 * fixed. Each toggle calls apply, which hands the chosen month and year to the period, refreshes
 * the strip and emits applied. While choosing, a company choice is written straight into the DONEM
 * row's FIRMAID.
 */
#include "app/ui/periodstrip.h"

#include "app/activeperiod.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace morvena {

namespace {

const QString kSelect = QStringLiteral("Aktif Firma ve &Dönem Seç");
const QString kFix = QStringLiteral("Aktif Firma ve Dönemi Sabitle");

}  // namespace

PeriodStrip::PeriodStrip(ActivePeriod& period, QWidget* parent) : QToolBar(parent), period_(period)
{
    setObjectName(QStringLiteral("PanelDonem"));
    setWindowTitle(QStringLiteral("Aktif Firma ve Dönem"));
    setMovable(false);
    user_ = new QLabel(this);
    user_->setObjectName(QStringLiteral("DBTextUser"));
    user_->setMinimumWidth(80);
    company_ = new QComboBox(this);
    company_->setObjectName(QStringLiteral("DBLookupFirma"));
    company_->setMinimumWidth(260);
    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("DBComboAy"));
    // Items are "1" to "12" without leading zeros; refresh matches them by text against DONEMAY,
    // so a stored value of 3 selects index 2.
    for (int m = 1; m <= 12; ++m)
        month_->addItem(QString::number(m));
    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("DBComboYil"));
    // 2004 up to next year, so the coming year can be prepared in December.
    for (int y = 2004; y <= QDate::currentDate().year() + 1; ++y)
        year_->addItem(QString::number(y));
    button_ = new QPushButton(kSelect, this);
    button_->setObjectName(QStringLiteral("BDonemSec"));
    addWidget(user_);
    addWidget(company_);
    addWidget(month_);
    addWidget(year_);
    addWidget(button_);
    for (QComboBox* box : {company_, month_, year_}) {
        box->setEnabled(false);
        box->setCurrentIndex(-1);  // nothing chosen until the DONEM row says so
    }

    connect(button_, &QPushButton::clicked, this, &PeriodStrip::toggle);
    connect(company_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The edit is skipped during a rebuild, when no item is selected, or when DONEM is not
        // open.
        if (refreshing_ || index < 0 || !period_.donem().isOpen())
            return;
        // The box is bound to the DONEM row: a choice edits the row.
        period_.donem().setValue(QStringLiteral("FIRMAID"), company_->itemData(index));
    });
}

void PeriodStrip::refresh()
{
    // clear, addItem and setCurrentIndex all emit currentIndexChanged, so the flag covers the
    // whole rebuild.
    refreshing_ = true;
    TDDSet& donem = period_.donem();
    TDDSet& companies = period_.companies();
    user_->setText(donem.isOpen() ? donem.value(QStringLiteral("USERK")).toString() : QString());
    company_->clear();
    if (companies.isOpen()) {
        const int id = companies.fieldIndex(QStringLiteral("FIRMAID"));
        const int shortName = companies.fieldIndex(QStringLiteral("KISAADI"));
        const int title = companies.fieldIndex(QStringLiteral("UNVAN"));
        for (int row = 0; row < companies.rowCount(); ++row)
            company_->addItem(companies.rowValue(row, shortName).toString() + QStringLiteral("  ")
                                  + companies.rowValue(row, title).toString(),
                              companies.rowValue(row, id));
    }
    if (donem.isOpen() && !donem.isEmpty()) {
        // If no item matches, the index is -1 and the box shows nothing.
        company_->setCurrentIndex(company_->findData(donem.value(QStringLiteral("FIRMAID")).toInt()));
        month_->setCurrentIndex(month_->findText(donem.value(QStringLiteral("DONEMAY")).toString()));
        year_->setCurrentIndex(year_->findText(donem.value(QStringLiteral("DONEMYIL")).toString()));
    } else {
        company_->setCurrentIndex(-1);
        month_->setCurrentIndex(-1);
        year_->setCurrentIndex(-1);
    }
    refreshing_ = false;
}

void PeriodStrip::toggle()
{
    // The month box's enabled state stands for all three boxes.
    const bool enable = !month_->isEnabled();
    for (QComboBox* box : {company_, month_, year_})
        box->setEnabled(enable);
    // After enabling, the button offers "Sabitle" (fix); after disabling, it offers the select
    // text again.
    button_->setText(month_->isEnabled() ? kFix : kSelect);
    apply();
}

void PeriodStrip::apply()
{
    // An unselected box gives an empty text here.
    period_.apply({month_->currentText(), year_->currentText()});
    refresh();
    Q_EMIT applied();
}

}  // namespace morvena
