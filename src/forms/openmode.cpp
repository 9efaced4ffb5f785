/*
 * Decides whether a form may open, then prepares its list dataset for the opening mode.
 * openFormRefusal is asked first. applyOpenMode then narrows the filter, reopens the dataset and
 * puts it into insert or edit state. When the reopen fails on a table or column error, it offers
 * to repair the table layout.
 */
#include "forms/openmode.h"

#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/schemarepair.h"
#include "forms/tddset.h"

namespace morvena {

std::optional<QString> openFormRefusal(TFSDM& sdm, const QString& caption, int mode)
{
    // OpenAllowed is told only whether the form opens as a list; every other mode passes false.
    if (!sdm.session().SecurityActive || OpenAllowed(sdm, caption, mode == fmList))
        return std::nullopt;
    const QString custom = sdm.session().NoRightMessage;
    if (!custom.isEmpty())
        return custom;
    return sdm.session().CurrentRightsCode + QStringLiteral(" Kodlu Grup veya Kullanıcının ") + caption
           + QStringLiteral(" Formunu Açma Yetkisi Yok");
}

namespace {

void appendCondition(TDDSet& ds, const QString& condition)
{
    if (condition.trimmed().isEmpty())
        return;
    // A new condition is joined with AND, so any filter already present keeps narrowing the rows.
    ds.eFilter = ds.eFilter.trimmed().isEmpty() ? condition : ds.eFilter + QStringLiteral(" AND ") + condition;
}

void reopen(TDDSet& ds)
{
    ds.close();
    ds.commandText.clear();
    try {
        ds.open();
    } catch (const SqlError& e) {
        // A lost connection is rethrown unchanged, and no repair is offered.
        if (e.connectionLost())
            throw;
        // A table or column the form expects may be missing in an older database.
        if (!ds.sdm().AskYesNo(e.message() + QStringLiteral(" :  Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?")))
            throw SilentAbort(e.message());
        RepairDatasetSchema(ds);
    }
}

}  // namespace

void applyOpenMode(TDDSet& ds, int mode, const QString& condition)
{
    if (mode == fmNewRecord) {
        // "1=0" reads no rows, only the field layout, before the insert. Old bound values are
        // dropped because this filter has no marks.
        ds.eFilter = QStringLiteral("1=0");
        ds.eFilterParams.clear();
        reopen(ds);
        ds.insert();
        return;
    }
    if (mode == fmRecord) {
        appendCondition(ds, condition);
        reopen(ds);
        // With no matching row the form falls back to a new record instead of failing.
        if (ds.isEmpty()) {
            ds.sdm().ShowWarning(QStringLiteral("Aradığınız kayıt olmadığından yeni kayıt açılacaktır!"));
            ds.insert();
        } else {
            ds.edit();
        }
        return;
    }
    // In list and detail modes the dataset is only closed and filtered here, not opened again.
    if (!condition.trimmed().isEmpty()) {
        ds.close();
        appendCondition(ds, condition);
    }
}

}  // namespace morvena
