/*
 * A tab showing the detail rows of a master dataset in a grid. Its own TDDSet is filtered to rows
 * whose key column equals the master's value there. It is reopened each time the tab is shown and
 * on master row changes while visible, and closed on hide after posting any pending edit. New rows
 * take the master's key, and the add and delete buttons run through RunReported so errors reach
 * the user.
 */
#include "forms/ui/detailtab.h"

#include "core/reported.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/recordops.h"
#include "forms/tddset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvena {

DetailTab::DetailTab(TFSDM& sdm, TDDSet& master, DetailDef def, QWidget* parent)
    : QWidget(parent), sdm_(sdm), master_(master), def_(std::move(def)), ds_(new TDDSet(sdm, this)), grid_(new ListGrid(this)),
      info_(new QLabel(this)), buttons_(new QHBoxLayout)
{
    setObjectName(QStringLiteral("TS") + def_.table);
    grid_->setObjectName(QStringLiteral("DBG") + def_.table);
    info_->setObjectName(QStringLiteral("L") + def_.table);
    ds_->eTableName = def_.table;
    ds_->eOrder = def_.order;
    ds_->eColumns = def_.selectColumns;
    // A new detail row gets the master's key value before the optional onNewRow hook runs. With an
    // empty master, the key is left unset.
    ds_->onNewRecord = [this](TDDSet& d) {
        if (!master_.isEmpty())
            d.setValue(def_.key, master_.value(def_.key));
        if (onNewRow)
            onNewRow(d);
    };
    ds_->afterPost = [this](TDDSet&) { refreshInfo(); };
    grid_->setDataset(ds_);
    grid_->setColumns(def_.columns);
    connect(grid_, &ListGrid::errorOccurred, this, [this](const QString& m) { sdm_.ShowError(m); });
    addButton(QStringLiteral("BtnEkle"), QStringLiteral("Ekle"), [this] { addRow(); });
    addButton(QStringLiteral("BtnSil"), QStringLiteral("Sil"), [this] { deleteRow(); });
    buttons_->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(buttons_);
    layout->addWidget(grid_, 1);
    layout->addWidget(info_);
    // Hidden tabs skip the reopen; showEvent reopens them when they appear.
    connect(&master_, &TDDSet::rowChanged, this, [this] {
        if (isVisible())
            reopen();
    });
}

DetailTab::~DetailTab() = default;

QPushButton* DetailTab::addButton(const QString& name, const QString& text, const std::function<void()>& run)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, [this, run] { RunReported(sdm_, run); });
    // Own buttons go before the stretch that closes the row.
    const int at = buttons_->count() > 0 && buttons_->itemAt(buttons_->count() - 1)->spacerItem() ? buttons_->count() - 1 : buttons_->count();
    buttons_->insertWidget(at, b);
    return b;
}

void DetailTab::reopen()
{
    RunReported(sdm_, [this] {
        // A pending edit is posted first. If posting throws, RunReported reports it and the
        // dataset is not closed.
        if (ds_->state() == TDDSet::State::Edit || ds_->state() == TDDSet::State::Insert)
            ds_->post();
        ds_->close();
        ds_->commandText.clear();
        ds_->eFilter = def_.key + QStringLiteral(" = ?");
        // With the master closed or empty the parameter is null, and an SQL equality test with
        // null matches no row.
        ds_->eFilterParams = {master_.isOpen() && !master_.isEmpty() ? master_.value(def_.key) : QVariant()};
        ds_->open();
    });
    // Runs even when the reopen failed, so the label reflects whatever is open.
    refreshInfo();
}

void DetailTab::closeRows()
{
    if (ds_->state() == TDDSet::State::Edit || ds_->state() == TDDSet::State::Insert) {
        try {
            // A failed post is shown and the edit cancelled, so the close still happens and
            // leaving the tab is not blocked.
            ds_->post();
        } catch (const UserError& e) {
            sdm_.ShowError(e.message());
            ds_->cancel();
        }
    }
    ds_->close();
}

void DetailTab::refreshInfo()
{
    // The label is empty when no info callback is set or the dataset is closed.
    info_->setText(info && ds_->isOpen() ? info(*ds_) : QString());
}

void DetailTab::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    reopen();
}

void DetailTab::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    closeRows();
}

void DetailTab::addRow()
{
    // Without a master row, a new detail row would have no key value, so nothing is appended.
    if (!ds_->isOpen() || master_.isEmpty())
        return;
    ds_->append();
    grid_->setFocus();
}

void DetailTab::deleteRow()
{
    // The user must confirm the deletion; deleteQuestion(1) asks about one row.
    if (!ds_->isOpen() || ds_->isEmpty() || !sdm_.AskYesNo(deleteQuestion(1)))
        return;
    ds_->remove();
    refreshInfo();
}

}  // namespace morvena
