/*
 * Builds the cost ledger screen over PMALIYET and adds a read-only summary grid below the list.
 * The list shows the SICILNO, ADI and SOYADI card columns beside each cost row. The constructor
 * applies the screen definition and ties refreshPivot to each opening of the list dataset, so the
 * grid is rebuilt from costPivot whenever the ledger is reloaded. sendToSpreadsheet asks for a
 * file name and writes the same costPivot table as an xlsx workbook. It then passes the path to
 * the openFile seam if one is set.
 */
#include "personnel/ui/tfpersonelmaliyet.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "forms/tddsetmodel.h"
#include "personnel/costs.h"
#include "personnel/ui/screens.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvena {

// The definition is built once on the first call and kept as a static. The two ListOnly period
// columns are computed from TARIH through costPeriodExpression rather than read from a stored
// field, and DONEM appears only on the record page.
const ScreenDef& TFPersonelMaliyet::screen()
{
    using C = ScreenColumn;
    static const ScreenDef def{
        .table = QStringLiteral("PMALIYET"),
        .order = QStringLiteral("TARIH"),
        .columns = {
            {.field = "SICILID", .caption = "SicilID", .width = 60},
            cardColumn("SICILNO", "Sicil No", 80),
            cardColumn("ADI", "Adı", 110),
            cardColumn("SOYADI", "Soyadı", 110),
            {.field = "TARIH", .caption = "Tarih", .width = 80},
            {.field = "DONEMT", .caption = "Dönem", .width = 60, .place = C::ListOnly, .expression = costPeriodExpression(QStringLiteral("TARIH"))},
            {.field = "DONEMT2", .caption = "Dönem2", .width = 60, .place = C::ListOnly,
             .expression = costPeriodExpression(QStringLiteral("TARIH"))},
            {.field = "ACIKLAMA", .caption = "Açıklama", .width = 200},
            {.field = "ISLEM", .caption = "İşlem", .width = 120, .lookup = Lookup::CostKinds},
            {.field = "ENO", .caption = "Evrak No", .width = 70},
            {.field = "DONEM", .caption = "Dönem", .width = 60, .place = C::RecordOnly},
            {.field = "DTURU", .caption = "Döviz Türü", .width = 60},
            {.field = "KUR", .caption = "Kur", .width = 70},
            {.field = "DBORC", .caption = "Dvz. Borç", .width = 90},
            {.field = "DALACAK", .caption = "Dvz. Alacak", .width = 90},
            {.field = "BORC", .caption = "Borç", .width = 90},
            {.field = "ALACAK", .caption = "Alacak", .width = 90},
            {.field = "TIP", .caption = "Tip", .width = 60},
        }};
    return def;
}

TFPersonelMaliyet::TFPersonelMaliyet(TFSDM& sdm, QWidget* parent)
    : TFStdDev(sdm, QStringLiteral("FPersonelMaliyet"), QStringLiteral("Personel Maliyetleri"), parent), pivot_(new QTableWidget(this))
{
    applyScreen(screen());
    pivot_->setObjectName(QStringLiteral("PivotGrid"));
    // No edit triggers keeps the summary read-only; each refresh clears and refills it as a whole.
    pivot_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listLayout_->addWidget(pivot_);
    // The summary follows every opening of the ledger.
    connect(&listDataset(), &TDDSet::opened, this, &TFPersonelMaliyet::refreshPivot);
    addCommand(QStringLiteral("mnuExceleGonder"), QStringLiteral("Excele Gönder"), [this] { sendToSpreadsheet(); });
}

void TFPersonelMaliyet::refreshPivot()
{
    // This stays empty if costPivot throws a UserError. After the error message, the grid is then
    // cleared to zero rows and columns rather than left showing the previous figures.
    ExportTable t;
    try {
        t = costPivot(sdm_.DB()).table();
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
    pivot_->clear();
    pivot_->setColumnCount(int(t.headers.size()));
    pivot_->setRowCount(int(t.rows.size()));
    pivot_->setHorizontalHeaderLabels(t.headers);
    for (int r = 0; r < int(t.rows.size()); ++r)
        for (int c = 0; c < t.rows[size_t(r)].size(); ++c) {
            const QVariant v = t.rows[size_t(r)][c];
            // The first two columns are treated as text labels; every column from the third on is
            // formatted as a float and right-aligned. For a row of four values, columns 0 and 1
            // are shown as text and columns 2 and 3 as numbers.
            auto* item = new QTableWidgetItem(displayValue(v, c < 2 ? FieldKind::Text : FieldKind::Float).toString());
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            pivot_->setItem(r, c, item);
        }
}

void TFPersonelMaliyet::sendToSpreadsheet()
{
    QString path = sdm_.prompter().chooseSaveFile(QStringLiteral("Excele Gönder"), QString(),
                                                  QStringLiteral("Excel Çalışma Kitabı (*.xlsx)"));
    if (path.isEmpty())
        return;
    // The suffix check ignores case, so a chosen name ending in .XLSX is kept as it is, while a
    // bare name gets .xlsx appended.
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    exportTable(costPivot(sdm_.DB()).table(), ExportFormat::Xlsx, path);
    if (seams().openFile)
        seams().openFile(path);
}

}  // namespace morvena
