/*
 * A dialog that loads a spreadsheet's first sheet into `sheet_`, shows it, and passes it to the
 * deduction import. `chooseFile` asks for a path and calls `loadFile`. `loadFile` fills `sheet_`,
 * puts the path in `file_` and shows the rows in `grid_`, using row 0 as headers. `transfer` needs
 * a path in `file_`, which only a successful `loadFile` sets. It reads that file again, then
 * passes `deductionRows(sheet_)` to `importDeductions` and reports progress while it runs.
 */
#include "personnel/ui/tftelkesinti.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "personnel/deductionimport.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvena {

TFTelKesinti::TFTelKesinti(TFSDM& sdm, QWidget* parent)
    : QDialog(parent), sdm_(sdm), file_(new QLineEdit(this)), grid_(new QTableWidget(this))
{
    setObjectName(QStringLiteral("FTelKesinti"));
    setWindowTitle(QStringLiteral("Excel Tablosundan Kesintileri Bordrolara Otomatik Aktarım Formu"));
    file_->setObjectName(QStringLiteral("EFName"));
    // Read-only, so the text is always the path of the last load that succeeded.
    file_->setReadOnly(true);
    grid_->setObjectName(QStringLiteral("DBG"));
    // The grid only displays the sheet; edits made here would never reach `sheet_`.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* choose = new QPushButton(QStringLiteral("Excel Dosyasını Seçiniz"), this);
    choose->setObjectName(QStringLiteral("BtnDosya"));
    auto* transferButton = new QPushButton(QStringLiteral("&Telefon Kesintilerini Bordroya Aktar"), this);
    transferButton->setObjectName(QStringLiteral("BtnAktar"));
    connect(choose, &QPushButton::clicked, this, &TFTelKesinti::chooseFile);
    connect(transferButton, &QPushButton::clicked, this, &TFTelKesinti::transfer);
    auto* top = new QHBoxLayout;
    top->addWidget(file_, 1);
    top->addWidget(choose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(transferButton);
    resize(800, 500);
}

void TFTelKesinti::chooseFile()
{
    const QString path = sdm_.prompter().chooseFile(QStringLiteral("Excel Dosyasını Seçiniz"), QString(),
                                                    QStringLiteral("Excel (*.xlsx *.xls *.csv)"));
    // An empty path means the user cancelled, and the current sheet stays.
    if (!path.isEmpty())
        loadFile(path);
}

bool TFTelKesinti::loadFile(const QString& path)
{
    // If reading throws, `sheet_`, `file_` and the grid keep their previous contents, because the
    // assignment and the display steps below are never reached.
    try {
        const SheetReader reader(path);
        const QStringList sheets = reader.sheetNames();
        // Only the first sheet is read. A workbook with no sheets yields an empty row list.
        sheet_ = sheets.isEmpty() ? std::vector<SheetRow>{} : reader.readSheet(sheets.first());
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return false;
    }
    file_->setText(path);
    grid_->clear();
    // Row 0 becomes the header, so a sheet of 11 rows shows 10 grid rows, and an empty sheet shows
    // 0.
    grid_->setRowCount(sheet_.empty() ? 0 : int(sheet_.size()) - 1);
    int columns = 0;
    // Rows may differ in length, so the column count is taken from the widest row.
    for (const SheetRow& r : sheet_)
        columns = std::max(columns, int(r.size()));
    grid_->setColumnCount(columns);
    for (size_t r = 0; r < sheet_.size(); ++r)
        for (size_t c = 0; c < sheet_[r].size(); ++c) {
            const QString text = cellText(sheet_[r][c]);
            if (r == 0)
                grid_->setHorizontalHeaderItem(int(c), new QTableWidgetItem(text));
            else
                grid_->setItem(int(r) - 1, int(c), new QTableWidgetItem(text));
        }
    return true;
}

void TFTelKesinti::transfer()
{
    // An empty path means no file has been loaded yet.
    if (file_->text().isEmpty()) {
        sdm_.ShowWarning(QStringLiteral("Excel Dosyasını Seçiniz"));
        return;
    }
    if (!sdm_.AskYesNo(QStringLiteral("Kesintiler Excelden Bordrolara Aktarılacaktır.Emin misiniz?")))
        return;
    // The file is read again: it may have been corrected since it was shown.
    if (!loadFile(file_->text()))
        return;
    // The callback forwards each (done, total) step to the prompter's progress display.
    try {
        importDeductions(sdm_, deductionRows(sheet_),
                         [this](int done, int total) { sdm_.prompter().progress(done, total, QString()); });
        // Calling `progress(0, 0)` closes the progress display. The catch branch repeats this call
        // so the display also closes on error.
        sdm_.prompter().progress(0, 0, QString());
    } catch (const UserError& e) {
        sdm_.prompter().progress(0, 0, QString());
        sdm_.ShowError(e.message());
        return;
    }
    sdm_.ShowInfo(QStringLiteral("Aktarım Başarıyla Tamamlandı.\n Bordro Formunda Tüm Bordroları Yeniden Hesapla Servisini Çalıştırınız.."));
}

}  // namespace morvena
