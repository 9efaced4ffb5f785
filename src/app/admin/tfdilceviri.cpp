/*
 * Shows the LANGCAPT caption rows, editable in the grid. It rewires the "&Detay" action so that it
 * copies the current row's five translations to every row with the same caption, then reopens the
 * list on that caption.
 */
#include "app/admin/tfdilceviri.h"

#include "core/language.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "forms/ui/listgrid.h"

#include <QAction>

namespace morvena {

TFDilCeviri::TFDilCeviri(TFSDM& sdm, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FDilCeviri"), QStringLiteral("Dil Çeviri Tablosu"), parent)
{
    TDDSet& ds = listDataset();
    ds.eTableName = QStringLiteral("LANGCAPT");
    ds.eOrder = QStringLiteral("FORMNAME, COMPNAME");
    setListEditing(true);
    setListColumns({{QStringLiteral("LANGID"), QStringLiteral("LangID"), 60},
                    {QStringLiteral("FORMNAME"), QStringLiteral("Form Name"), 120},
                    {QStringLiteral("COMPNAME"), QStringLiteral("Comp Name"), 120},
                    {QStringLiteral("CAPTION"), QStringLiteral("Caption"), 160},
                    {QStringLiteral("LANG1"), QStringLiteral("English"), 140},
                    {QStringLiteral("LANG2"), QStringLiteral("German"), 140},
                    {QStringLiteral("LANG3"), QStringLiteral("Russian"), 140},
                    {QStringLiteral("LANG4"), QStringLiteral("Ek Dil 1"), 120},
                    {QStringLiteral("LANG5"), QStringLiteral("Ek Dil 2"), 120}});
    QAction* detail = action(QStringLiteral("actDetay"));
    // Cutting every existing slot off the action's trigger stops the base form's detail handling
    // from running alongside the translation.
    disconnect(detail, &QAction::triggered, nullptr, nullptr);
    connect(detail, &QAction::triggered, this, &TFDilCeviri::translateEverywhere);
}

void TFDilCeviri::translateEverywhere()
{
    TDDSet& ds = listDataset();
    if (!ds.isOpen() || ds.isEmpty())
        return;
    try {
        // A pending edit is saved first, so the translations spread are the ones on screen and the
        // reopen cannot lose them.
        if (ds.state() != TDDSet::State::Browse)
            ds.post();
        const QString caption = ds.value(QStringLiteral("CAPTION")).toString();
        QStringList translations;
        // LANG1 to LANG5 go in order, so index 0 of the list is the English column.
        for (int n = 1; n <= 5; ++n)
            translations << ds.value(QStringLiteral("LANG%1").arg(n)).toString();
        if (!TranslateCaptionInAllForms(sdm_, caption, translations))
            return;
        // The reopen shows the changed rows but loses the position, so the row is found again by
        // its caption. If no row matches, the cursor stays where the reopen put it.
        ds.close();
        rebuildQuery();
        const int row = listGrid()->findRow(ds.fieldIndex(QStringLiteral("CAPTION")), caption);
        if (row >= 0)
            listGrid()->goToRow(row);
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

}  // namespace morvena
