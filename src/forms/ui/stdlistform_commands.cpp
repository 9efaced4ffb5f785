// Commands of the list forms that hand over to other screens.
#include "core/login.h"
#include "core/reported.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "forms/ui/stdlistform.h"

#include <QAction>
#include <QMenuBar>

namespace morvena {

// Every action added by addCommand runs its command through here, handed to RunReported together
// with the form's sdm_.
void StdListForm::runGuarded(const std::function<void()>& command) { RunReported(sdm_, command); }

QAction* StdListForm::addCommand(const QString& name, const QString& text, const std::function<void()>& command, QMenu* menu)
{
    // Without a menu the action is placed on the menu bar itself.
    QAction* a = menu ? menu->addAction(text) : menuBar()->addAction(text);
    a->setObjectName(name);
    // The lambda keeps its own copy of command, so the caller's function object need not outlive
    // this call.
    connect(a, &QAction::triggered, this, [this, command] { runGuarded(command); });
    return a;
}

ListGrid* StdListForm::pageGrid() const
{
    // The record page shows the record-detail grid only when a record-detail dataset exists. Every
    // other page falls back to the main list grid.
    switch (currentPage()) {
    case DetailPage:
        return DBD_;
    case RecordPage:
        return recordDetail_ ? RDBD_ : DBG_;
    default:
        return DBG_;
    }
}

// A grid with no dataset of its own falls back to the main list dataset, so callers always get a
// dataset.
TDDSet* StdListForm::pageDataset() const { return pageGrid()->dataset() ? pageGrid()->dataset() : list_; }

void StdListForm::rightsDefinitions()
{
    if (!seams_.rightsForm || !AskSystemPassword(sdm_))
        return;
    // Without regard to case, as the rights check reads the rows.
    const SqlCondition condition{QStringLiteral("(TRUPPER(FORM)=TRUPPER(?) OR TRUPPER(FORM)=TRUPPER(?))"),
                                 {caption_, QString(caption_ + QStringLiteral(" Menu"))}};
    // Rows are matched for the caption and for the caption with " Menu" added. For example,
    // caption "Stok" matches rows for "STOK" and "stok menu".
    seams_.rightsForm(*this, condition);
}

void StdListForm::recordHistory()
{
    TDDSet* ds = pageDataset();
    // History needs a current row, because the first field's value is used below as the record
    // number, paired with the table name.
    if (!seams_.logList || !ds->isOpen() || ds->recNo() < 0 || ds->fieldCount() == 0)
        return;
    const SqlCondition condition{QStringLiteral("KAYITNO=? AND [TABLOADI]=?"), {ds->value(0).toString(), ds->TableNameFind()}};
    seams_.logList(condition);
}

void StdListForm::reportDesign()
{
    // The design form asks its own password, whoever opens it.
    if (!seams_.reportDesign)
        return;
    // The design form receives the SQL text of whichever dataset the current page shows.
    seams_.reportDesign(pageDataset()->commandText);
}

}  // namespace morvena
