// Page changes, the detail page and the record-detail rows.
#include "core/installdir.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/listtexts.h"
#include "forms/recordops.h"
#include "forms/tddset.h"
#include "forms/ui/listtemplate.h"
#include "forms/ui/stdlistform.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace morvena {

// Runs on every page change, and is also called by the navigation methods while the page stays the
// same. lastPage_ is updated first, so the checks below compare the old page with the new one.
void StdListForm::PCChange()
{
    const Page now = currentPage();
    const Page before = lastPage_;
    lastPage_ = now;
    if (before == DetailPage && now != DetailPage && detail_) {
        saveDetailIfChanged();
        // If saveDetailIfChanged fails to post, the row is still cancelled here before the dataset
        // closes.
        detail_->cancel();
        detail_->close();
    }
    // recordDetailWasOpen_ keeps a record-detail dataset that was already open before the record
    // page from being closed when the page is left.
    if (before == RecordPage && now != RecordPage && recordDetail_ && !recordDetailWasOpen_) {
        recordDetail_->cancel();
        recordDetail_->close();
    }
    if (now == DetailPage)
        detailReopen();
    if (now == RecordPage && recordDetail_) {
        // This is recorded only on arrival, so moves between records on the record page do not
        // overwrite it.
        if (before != RecordPage)
            recordDetailWasOpen_ = recordDetail_->isOpen();
        if (linkRecordDetail)
            linkRecordDetail(*recordDetail_);
        // The record-detail dataset is reopened on each call, so after goNext and the like it
        // follows the new current record.
        openDataset(*recordDetail_, true);
    }
    showTitle(pageTitle(now));
    updateActions();
}

void StdListForm::showDetail()
{
    // The detail page opens only when there is a detail dataset, the form has a detail page and
    // the "actDetay" action is enabled.
    if (!detail_ || !hasDetailPage() || !action(QStringLiteral("actDetay"))->isEnabled())
        return;
    setPage(DetailPage);
    DBD_->setFocus();
}

void StdListForm::detailReopen()
{
    if (!detail_)
        return;
    if (linkDetail)
        linkDetail(*detail_);
    // The balance is recomputed only when opening succeeds. The count and the title are refreshed
    // either way.
    if (openDataset(*detail_, true))
        refreshBalance();
    countDetail();
    showTitle(pageTitle(currentPage()));
}

void StdListForm::refreshBalance()
{
    // The field is cleared first, so a closed or missing detail dataset leaves it empty.
    DBakiye_->clear();
    if (!detail_ || !detail_->isOpen())
        return;
    const int debitAt = detail_->fieldIndex(QStringLiteral("BORC"));
    const int creditAt = detail_->fieldIndex(QStringLiteral("ALACAK"));
    // Without a BORC column there is no balance, while ALACAK is optional. For example, BORC 100
    // and 50 with ALACAK 30 give debit 150 and credit 30.
    if (debitAt < 0)
        return;
    try {
        double debit = 0, credit = 0;
        detail_->forEachRow([&](int, const QVariantList& row) {
            debit += row.value(debitAt).toDouble();
            if (creditAt >= 0)
                credit += row.value(creditAt).toDouble();
            return true;
        });
        DBakiye_->setText(balanceLine(true, debit, creditAt >= 0, credit));
    } catch (const UserError&) {
        // A UserError raised while walking the rows puts a fixed text in place of the balance.
        DBakiye_->setText(QStringLiteral("Bakiye Hesaplanamadı "));
    }
}

void StdListForm::countDetail()
{
    // The language name is compared without regard to case. Any language other than English gets
    // the default wording.
    const bool english = sdm_.session().CurrentLanguage.compare(QLatin1String("ENGLISH"), Qt::CaseInsensitive) == 0;
    // 0 goes where RecordNoShow passes the list's row limit.
    LCountD_->setText(detail_ && detail_->isOpen() ? countLine(countRows(*detail_), 0, english) : QString());
}

void StdListForm::detailBack()
{
    // In mode_ 2, going back closes the whole form with modalResult_ 1 instead of returning to the
    // list page.
    if (mode_ == 2) {
        modalResult_ = 1;
        close();
        return;
    }
    setPage(ListPage);
}

void StdListForm::detailAdd()
{
    if (!detail_ || !detail_->isOpen())
        return;
    detail_->append();
    DBD_->setFocus();
}

void StdListForm::detailEdit()
{
    if (detail_ && detail_->isOpen() && detail_->rowCount() > 0)
        detail_->edit();
    // Focus returns to the detail grid even when no edit was started.
    DBD_->setFocus();
}

void StdListForm::detailDelete()
{
    if (!detail_ || !detail_->isOpen() || detail_->rowCount() == 0)
        return;
    // deleteRows returns -1 when nothing was chosen or the user declined. Any other result, even
    // 0, refreshes the balance.
    if (deleteRows(*DBD_, *detail_) >= 0)
        refreshBalance();
}

void StdListForm::detailClone()
{
    if (!detail_ || !detail_->isOpen() || detail_->rowCount() == 0)
        return;
    cloneCurrentRow(*detail_, qalMode_);
    DBD_->setFocus();
}

QString StdListForm::detailTemplatePath(const QString& extension) const
{
    // The file lives under the install directory as "Tsr/D", the first seven characters of the
    // form name and the extension. For example, "CariHareket" with ".Rpf" becomes
    // Tsr/DCariHar.Rpf.
    return sdm_.installDir().path(QStringLiteral("Tsr/D") + SafeFileName(formName().left(7)) + extension);
}

bool StdListForm::writeGridTemplate(const QString& path, ListGrid& grid, const QString& title)
{
    QList<ListTemplateColumn> columns;
    for (int logical : grid.visibleColumns()) {
        const TDDSet* ds = grid.dataset();
        // A column counts as numeric only when its logical index lies inside the dataset's fields.
        const bool numeric = ds && logical < ds->fieldCount() && isNumericKind(ds->field(logical).kind);
        columns.append({grid.fieldAt(logical), grid.captionAt(logical), grid.columnWidth(logical), numeric});
    }
    const QString lang = sdm_.session().CurrentLanguage.toUpper();
    // Only "TURKISH" and "ENGLISH" set a language flag. Any other language passes both as false.
    return writeTemplate(path, defaultListTemplate(title, columns, lang == QLatin1String("TURKISH"), lang == QLatin1String("ENGLISH")));
}

bool StdListForm::writeTemplate(const QString& path, const QStringList& lines)
{
    // Failures are reported here, so callers only need to stop.
    if (writeTemplateFile(path, lines))
        return true;
    sdm_.ShowError(QStringLiteral("Liste çıktı dizaynı yazılamadı: ") + path);
    return false;
}

void StdListForm::detailPrint()
{
    if (!detail_ || !seams_.textReport || !sdm_.AskYesNo(QStringLiteral("Kayıt Yazdırılacaktır. Emin misiniz ? ")))
        return;
    const QString path = detailTemplatePath(QStringLiteral(".Rpf"));
    // An existing template is used as it is. Only a missing one is generated.
    if (!QFile::exists(path)) {
        // One line per field: its name, then its value.
        QStringList lines;
        for (int i = 0; i < detail_->fieldCount(); ++i)
            lines << detail_->field(i).name.leftJustified(20) + QStringLiteral(" : [") + detail_->field(i).name + u']';
        if (!writeTemplate(path, lines))
            return;
    }
    seams_.textReport(*this, path, *detail_);
}

bool StdListForm::detailExcelOn()
{
    // A missing setting reads as "1", so spreadsheets are on by default. Only exactly "0", after
    // trimming, turns them off.
    return sdm_.ReadConfig(QStringLiteral("StdForm"), QStringLiteral("Detay Listede Excel Aktif"), QStringLiteral("1")).trimmed()
           != QLatin1String("0");
}

void StdListForm::detailExcel()
{
    if (!detail_ || !detail_->isOpen() || detail_->rowCount() == 0)
        throw UserError(QStringLiteral("Gönderilecek Kayıt Yok ! "));
    const QString title = pageTitle(DetailPage);
    if (detailExcelOn()) {
        // When spreadsheets are on but no export hook is set, nothing happens. There is no fall
        // back to the text template.
        if (seams_.spreadsheetExport)
            seams_.spreadsheetExport(DBD_->exportTable(title));
        return;
    }
    // Spreadsheets turned off: the detail list goes to its text template.
    if (!seams_.textReport)
        return;
    const QString path = detailTemplatePath(QStringLiteral(".Lst"));
    // A template is generated only when none exists. A write failure stops the print.
    if (!QFile::exists(path) && !writeGridTemplate(path, *DBD_, title + QStringLiteral(" Raporu")))
        return;
    if (sdm_.AskYesNo(title + QStringLiteral(" Yazdırılacaktır. Emin misiniz ? ")))
        seams_.textReport(*this, path, *detail_);
}

void StdListForm::saveDetailIfChanged()
{
    // Only the Edit and Insert states hold unsaved changes.
    if (!detail_ || (detail_->state() != TDDSet::State::Edit && detail_->state() != TDDSet::State::Insert))
        return;
    if (sdm_.AskYesNo(QStringLiteral("Yaptığınız Değişiklikler Kaydedilmedi; Kaydetmek İster misiniz ?"))) {
        try {
            detail_->post();
        } catch (const UserError& e) {
            sdm_.ShowError(e.message());
        }
    } else {
        detail_->cancel();
    }
}

void StdListForm::searchDetail(const QString& text)
{
    if (!detail_ || !detail_->isOpen() || text.isEmpty())
        return;
    const QList<int> columns = DBD_->visibleColumns();
    if (columns.isEmpty())
        return;
    // The search looks only in the first visible column.
    const int row = DBD_->findRow(columns.first(), text);
    if (row >= 0)
        DBD_->goToRow(row);
}

void StdListForm::enterRecordDetail()
{
    // Detail rows refer to the record's key, so a new record is saved first.
    if (list_->state() != TDDSet::State::Insert)
        return;
    if (!ZorunluAlanKontrol()) {
        // Failing the required-field check moves focus back to the previous editor.
        focusPreviousChild();
        return;
    }
    try {
        list_->post();
        ++totalRows_;
        // After the post the record goes back into edit mode. entryValues_ is then cleared, so
        // isRecordModified finds a size mismatch and treats the record as changed.
        list_->edit();
        entryValues_.clear();
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        focusPreviousChild();
    }
}

void StdListForm::deleteRecordDetailRow()
{
    if (!recordDetail_ || !recordDetail_->isOpen() || recordDetail_->rowCount() == 0)
        return;
    if (!sdm_.AskYesNo(QStringLiteral("Seçili Satır Silinecektir ; Emin misiniz ?")))
        return;
    try {
        recordDetail_->remove();
    } catch (const SqlError& e) {
        // deleteErrorMessage builds the text from the record-detail dataset and the SQL error.
        sdm_.ShowError(deleteErrorMessage(*recordDetail_, e));
    }
}

}  // namespace morvena
