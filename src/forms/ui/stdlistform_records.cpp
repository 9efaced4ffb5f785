// Record operations of the list forms: add, edit, view, save, cancel,
// clone, delete, required fields and moving between records.
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/recordops.h"
#include "forms/tddset.h"
#include "forms/ui/fieldeditors.h"
#include "forms/ui/stdlistform.h"

#include <QAction>
#include <QTabWidget>

namespace morvena {

namespace {

// Takes a snapshot of the current row. It is empty when the dataset is closed or has no current
// row. isRecordModified compares against this snapshot.
QVariantList currentValues(const TDDSet& ds)
{
    QVariantList values;
    if (ds.isOpen() && ds.recNo() >= 0)
        for (int i = 0; i < ds.fieldCount(); ++i)
            values << ds.value(i);
    return values;
}

bool isEditing(const TDDSet& ds) { return ds.state() == TDDSet::State::Edit || ds.state() == TDDSet::State::Insert; }

}  // namespace

void StdListForm::beginEntry(const QString& word)
{
    operationWord_ = word;
    entryValues_ = currentValues(*list_);
}

// Compares the entry snapshot with the current values field by field. A size mismatch counts as
// modified, including the empty snapshot left by cloneRecord and enterRecordDetail. Two nulls are
// equal, while a null and a non-null differ.
bool StdListForm::isRecordModified() const
{
    if (!isEditing(*list_))
        return false;
    const QVariantList now = currentValues(*list_);
    if (entryValues_.size() != now.size())
        return true;
    for (int i = 0; i < now.size(); ++i) {
        const QVariant& a = entryValues_.at(i);
        const QVariant& b = now.at(i);
        if (a.isNull() != b.isNull() || (!a.isNull() && a != b))
            return true;
    }
    return false;
}

QString StdListForm::firstFieldValue() const
{
    // Returns an empty string when there is no current row or no field.
    return list_->isOpen() && list_->recNo() >= 0 && list_->fieldCount() > 0 ? list_->value(0).toString() : QString();
}

void StdListForm::RecordShow()
{
    // Without a record page the form stays on the grid.
    if (!hasRecordPage()) {
        DBG_->setFocus();
        return;
    }
    RecordNoShow();
    setPage(RecordPage);
    if (QWidget* first = editors_->firstEditor())
        first->setFocus();
}

void StdListForm::addRecord()
{
    TDDSet& ds = *list_;
    // On the record page, unsaved changes are saved first. savingAndNew_ keeps saveRecord from
    // closing the form or switching to the list page.
    if (currentPage() == RecordPage && isRecordModified()) {
        if (!sdm_.AskYesNo(QStringLiteral("Girdiğiniz bilgiler kaydedilerek yeni bir kayıt açılacaktır. Emin misiniz?")))
            return;
        savingAndNew_ = true;
        const bool saved = saveRecord();
        savingAndNew_ = false;
        if (!saved)
            return;
    }
    if (!ds.isOpen() && !openDataset(ds, true))
        return;
    // A dataset without the insert right gets a read-only warning instead of a new row.
    if (!(ds.eAllowedUpdateKinds & ukInsert)) {
        sdm_.ShowWarning(QStringLiteral("Sadece Okuma Modu Aktif"));
        return;
    }
    if (!ds.insert())
        return;
    editors_->setAutoEdit(true);
    beginEntry(QStringLiteral("EKLE"));
    RecordShow();
}

void StdListForm::editRecord()
{
    // Editing is allowed only while the "actYenile" action is enabled.
    if (!action(QStringLiteral("actYenile"))->isEnabled())
        return;
    TDDSet& ds = *list_;
    if (!ds.isOpen() || ds.rowCount() == 0)
        throw UserError(QStringLiteral("Kayıt Yok!"));
    // Without a record page the row is edited in the grid.
    if (!hasRecordPage()) {
        DBG_->setFocus();
        return;
    }
    // Without the modify right the dataset is not put into edit mode, but the record page is still
    // shown with auto edit on.
    if (ds.eAllowedUpdateKinds & ukModify)
        ds.edit();
    editors_->setAutoEdit(true);
    beginEntry(QStringLiteral("YENILE"));
    RecordShow();
}

void StdListForm::viewRecord()
{
    TDDSet& ds = *list_;
    if (!ds.isOpen() || ds.rowCount() == 0)
        throw UserError(QStringLiteral("Kayıt Yok!"));
    // The row is shown, not edited by typing.
    editors_->setAutoEdit(false);
    RecordShow();
}

void StdListForm::selectRecord() { DBG_->setFocus(); }

QString StdListForm::firstMissingRequired(const TDDSet& ds) const
{
    for (const QString& f : required_) {
        // Required names the dataset lacks are skipped. Null values, and strings that are empty or
        // only whitespace, count as missing.
        if (!ds.hasField(f))
            continue;
        const QVariant v = ds.value(f);
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            return f;
    }
    return {};
}

QString StdListForm::requiredFieldMessage(const QString& field)
{
    // The message's two lines are joined with a carriage return.
    return field + QStringLiteral(" Alanı Doldurulması Zorunludur") + u'\r' + QStringLiteral("Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz");
}

bool StdListForm::ZorunluAlanKontrol()
{
    if (!list_->isOpen())
        return true;
    const QString f = firstMissingRequired(*list_);
    if (f.isEmpty())
        return true;
    sdm_.ShowWarning(requiredFieldMessage(f));
    // The editor is found as "DB" plus the upper-cased field name under Panel3_. For example,
    // field "Kod" gives "DBKOD".
    if (QWidget* editor = Panel3_->findChild<QWidget*>(QStringLiteral("DB") + f.toUpper())) {
        // On a tabbed record page the editor's tab comes forward first.
        if (recordTabs_)
            for (int i = 0; i < recordTabs_->count(); ++i)
                if (recordTabs_->widget(i)->isAncestorOf(editor))
                    recordTabs_->setCurrentIndex(i);
        editor->setFocus();
    }
    return false;
}

bool StdListForm::saveRecord()
{
    TDDSet& ds = *list_;
    // The required-field check runs only while the form is visible.
    if (isVisible() && isEditing(ds) && !ZorunluAlanKontrol())
        return false;
    if (isEditing(ds)) {
        // The state is read before post, because post changes it.
        const bool inserting = ds.state() == TDDSet::State::Insert;
        try {
            ds.post();
        } catch (const SilentAbort&) {
            return false;
        } catch (const UserError& e) {
            sdm_.ShowError(QStringLiteral("Kayıt yapılamadı : ") + e.message());
            return false;
        }
        if (inserting)
            ++totalRows_;
    }
    // The record-detail rows are posted after the main record.
    if (recordDetail_ && recordDetail_->isOpen()) {
        try {
            recordDetail_->post();
        } catch (const UserError& e) {
            sdm_.ShowError(QStringLiteral("Detay kaydı yapılamadı : ") + e.message());
            return false;
        }
        // The record-detail dataset is closed only if the record page opened it and the save is
        // not part of a move between records.
        if (!recordDetailWasOpen_ && !navigating_)
            recordDetail_->close();
    }
    entryValues_.clear();
    // In mode_ 1, and during a move between records, the first field's value is stored as the
    // selected key. A plain save in mode_ 1 then closes the form with result 1.
    if (mode_ == 1 || navigating_) {
        selectedKey_ = firstFieldValue();
        lastSelectedKey() = selectedKey_;
        if (!navigating_ && !savingAndNew_) {
            modalResult_ = 1;
            close();
            return true;
        }
    }
    if (!navigating_ && !savingAndNew_)
        setPage(ListPage);
    RecordNoShow();
    return true;
}

void StdListForm::saveAndNew()
{
    if (currentPage() != RecordPage)
        return;
    // mode_ is reset to 0 for good, so later saves in this form no longer close it.
    mode_ = 0;
    savingAndNew_ = true;
    const bool saved = saveRecord();
    savingAndNew_ = false;
    if (saved)
        addRecord();
}

void StdListForm::cancelRecord()
{
    TDDSet& ds = *list_;
    // The question is asked only when the form is set to ask and the record was changed. Declining
    // keeps the record open.
    if (askOnUnsavedClose() && isRecordModified()
        && !sdm_.AskWarningDefaultNo(QStringLiteral("Kaydetmeden Çıkıyorsunuz !"),
                                     QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?")))
        return;
    // The record-detail rows are cancelled before the main record.
    if (recordDetail_) {
        recordDetail_->cancel();
        if (!recordDetailWasOpen_)
            recordDetail_->close();
    }
    ds.cancel();
    entryValues_.clear();
    // In mode_ 1, cancelling closes the form with result 0.
    if (mode_ == 1) {
        modalResult_ = 0;
        close();
        return;
    }
    setPage(ListPage);
    RecordNoShow();
}

void StdListForm::cloneRecord()
{
    if (!action(QStringLiteral("actCogalt"))->isEnabled())
        return;
    cloneCurrentRow(*list_, qalMode_);
    operationWord_ = QStringLiteral("COGALT");
    entryValues_.clear();  // a copy counts as changed
    editors_->setAutoEdit(true);
    RecordShow();
}

int StdListForm::deleteRows(ListGrid& grid, TDDSet& ds)
{
    QList<int> rows = grid.selectedRowNumbers();
    // The current row is deleted too, even when it is not selected.
    if (ds.recNo() >= 0 && !rows.contains(ds.recNo()))
        rows << ds.recNo();
    // -1 separates "nothing done" from 0 rows removed.
    if (rows.isEmpty() || !sdm_.AskYesNo(deleteQuestion(int(rows.size()))))
        return -1;
    // From the bottom up, so the rows still to go keep their numbers.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    int removed = 0;
    for (int row : rows) {
        try {
            // The loop stops at the first failure, and rows already removed stay counted. For
            // example, with rows 7, 3 and 1 and a failure at 3, the result is 1.
            if (ds.moveTo(row) && ds.remove())
                ++removed;
        } catch (const SilentAbort&) {
            break;
        } catch (const SqlError& e) {
            sdm_.ShowError(deleteErrorMessage(ds, e));
            break;
        } catch (const UserError& e) {
            sdm_.ShowError(e.message());
            break;
        }
    }
    return removed;
}

void StdListForm::KayitSil()
{
    TDDSet& ds = *list_;
    // Record deletion does not run on the detail page, which has its own detailDelete.
    if (currentPage() == DetailPage || !action(QStringLiteral("actSil"))->isEnabled())
        return;
    operationWord_ = QStringLiteral("SIL");
    const int removed = deleteRows(*DBG_, ds);
    if (removed < 0)
        return;
    totalRows_ -= removed;
    DBG_->clearSelection();
    // After the deletions the grid follows whatever row the dataset now stands on.
    if (ds.recNo() >= 0)
        DBG_->goToRow(ds.recNo());
    RecordNoShow();
    updateActions();
}

namespace {

// Edits are saved before the move with navigating set. This makes saveRecord keep the page and the
// form open and store selectedKey_. A failed save cancels the move.
template <typename Move>
void navigate(StdListForm& form, TDDSet& ds, bool& navigating, Move move)
{
    if (isEditing(ds)) {
        navigating = true;
        const bool saved = form.saveRecord();
        navigating = false;
        if (!saved)
            return;
    }
    move();
}

}  // namespace

void StdListForm::goFirst()
{
    navigate(*this, *list_, navigating_, [this] { list_->first(); });
    // PCChange runs even when the move was cancelled, refreshing the page datasets and the title
    // for the current row.
    PCChange();
}

void StdListForm::goPrior()
{
    navigate(*this, *list_, navigating_, [this] { list_->prior(); });
    PCChange();
}

void StdListForm::goNext()
{
    navigate(*this, *list_, navigating_, [this] { list_->next(); });
    PCChange();
}

void StdListForm::goLast()
{
    navigate(*this, *list_, navigating_, [this] { list_->last(); });
    PCChange();
}

}  // namespace morvena
