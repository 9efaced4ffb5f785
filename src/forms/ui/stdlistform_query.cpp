// The list's query: the user's conditions, the row limit, opening with its
// failure handling, the count line, the search and the filter tabs.
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "core/turkish.h"
#include "forms/listtexts.h"
#include "forms/schemarepair.h"
#include "forms/tddset.h"
#include "forms/ui/stdlistform.h"

#include <QDate>
#include <QLabel>
#include <QTabBar>

namespace morvena {

// Returns whether the dataset ended up open. SilentAbort fails quietly. A lost connection gets one
// reconnect and one more open. Any other SQL error leads to a schema repair, after the user agrees
// when askRepair is set, or after a warning when it is not.
bool StdListForm::openDataset(TDDSet& ds, bool askRepair)
{
    try {
        ds.close();
        if (!ds.eNotClrCT)
            ds.commandText.clear();
        ds.open();
        return true;
    } catch (const SilentAbort&) {
        return false;
    } catch (const SqlError& e) {
        if (e.connectionLost()) {
            // The server went away: one reconnect, one more try.
            try {
                sdm_.ConnectDatabase();
                sdm_.ShowStatus(QStringLiteral("Bağlantı Açılıp Kapatıldı"));
                connectionReopened();
                ds.open();
                return true;
            } catch (const UserError& again) {
                sdm_.ShowError(again.message());
                return false;
            }
        }
        if (askRepair) {
            if (!sdm_.AskYesNo(openFailureQuestion(e.message(), ds)))
                return false;
        } else {
            sdm_.ShowWarning(e.message());
        }
        try {
            RepairDatasetSchema(ds);
            // Success depends on whether the repair left the dataset open.
            return ds.isOpen();
        } catch (const UserError& repair) {
            sdm_.ShowError(repair.message());
            return false;
        }
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return false;
    }
}

QString StdListForm::openFailureQuestion(const QString& error, const TDDSet& ds) const
{
    return error + u' ' + ds.objectName() + QStringLiteral(" :  Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?");
}

bool StdListForm::rebuildQuery()
{
    // The busy indicator is held for the whole rebuild, including the open and the count.
    BusyScope busy(sdm_.prompter());
    TDDSet& ds = *list_;
    // Only in mode_ 0 are pending edits posted before the query changes. If that post fails, the
    // rebuild stops.
    if (mode_ == 0 && (ds.state() == TDDSet::State::Edit || ds.state() == TDDSet::State::Insert)) {
        try {
            ds.post();
        } catch (const UserError& e) {
            sdm_.ShowError(QStringLiteral("Kayıt yapılamadı : ") + e.message());
            return false;
        }
    }
    SqlCondition user;
    SqlCondition branch;
    try {
        user = userCondition();
        branch = branchCondition();
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return false;
    }
    // Any condition lifts the row limit: the user asked for those rows.
    const QString top = user.isEmpty() ? QString::number(maxRows_) : QString();
    // The dataset is reopened only when a condition, its parameters or the limit changed, or when
    // it is closed. The count line and the actions are refreshed in every case.
    const bool changed = user.text != ds.eFilterUser || user.params != ds.eFilterUserParams || branch.text != ds.eFilterSube
                         || branch.params != ds.eFilterSubeParams || top != ds.eTop;
    bool opened = true;
    if (changed || !ds.isOpen()) {
        ds.eFilterUser = user.text;
        ds.eFilterUserParams = user.params;
        ds.eFilterSube = branch.text;
        ds.eFilterSubeParams = branch.params;
        ds.eTop = top;
        // The repair question is asked while the form is not yet shown, or when the dataset was
        // closed before this call.
        opened = openDataset(ds, !shown_ || !ds.isOpen());
        // totalRows_ comes from a full count, so it can be larger than the eTop limit.
        totalRows_ = ds.isOpen() ? countRows(ds) : 0;
        sdm_.ShowStatus(ds.commandText);
        listReopened();
    }
    RecordNoShow();
    updateActions();
    return opened;
}

int StdListForm::countRows(TDDSet& ds) { return ds.countAll(); }

void StdListForm::RecordNoShow()
{
    const bool english = sdm_.session().CurrentLanguage.compare(QLatin1String("ENGLISH"), Qt::CaseInsensitive) == 0;
    bool ok = false;
    // An empty or non-numeric eTop passes 0 as the limit.
    const int top = list_->eTop.toInt(&ok);
    LCount_->setText(countLine(totalRows_, ok ? top : 0, english));
}

void StdListForm::Bul(const QString& text)
{
    TDDSet& ds = *list_;
    const QList<int> columns = DBG_->visibleColumns();
    if (!ds.isOpen() || columns.isEmpty())
        return;
    // Empty text clears the selection and moves to the first row.
    if (text.isEmpty()) {
        DBG_->clearSelection();
        try {
            ds.first();
        } catch (const UserError& e) {
            showError(e.message());
        }
        return;
    }
    const int column = columns.first();
    if (ds.field(column).kind == FieldKind::DateTime) {
        // A date is searched only when typed whole ("gg.aa" or "gg.aa.yyyy").
        if (text.size() != 5 && text.size() != 10)
            return;
        // For example, "05.03" becomes "05.03." followed by the current year. A date that does not
        // exist, such as "31.02.2020", raises a UserError.
        const QDate d = text.size() == 5 ? QDate::fromString(text + u'.' + QString::number(QDate::currentDate().year()), QStringLiteral("dd.MM.yyyy"))
                                         : QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            throw UserError(QStringLiteral("Tarihi Lütfen Tam Giriniz !"));
    }
    // The grid is searched with the typed text, not the parsed date.
    const int row = DBG_->findRow(column, text);
    if (row >= 0) {
        DBG_->goToRow(row);
    } else {
        DBG_->clearSelection();
    }
}

void StdListForm::buildTabs(const QString& column, const QStringList& captions, int width)
{
    tabColumn_ = column;
    tabCondition_.reset();
    // Signals are blocked, so removing and adding tabs does not trigger tab-change handling in the
    // middle of the rebuild.
    const QSignalBlocker block(TabG_);
    while (TabG_->count() > 0)
        TabG_->removeTab(0);
    // With no column or fewer than two captions the bar is hidden. tabColumn_ is still stored and
    // tabCondition_ is still reset.
    if (column.isEmpty() || captions.size() < 2) {
        TabG_->hide();
        return;
    }
    for (const QString& c : captions)
        TabG_->addTab(c);
    TabG_->setCurrentIndex(0);
    // A width below 2 clears the style sheet, so tabs size to their text.
    TabG_->setStyleSheet(width >= 2 ? QStringLiteral("QTabBar::tab { width: %1px; }").arg(width) : QString());
    TabG_->show();
}

}  // namespace morvena
