/*
 * Imports a worksheet into a database table in four button-driven steps. First the user picks a
 * file, which fills the sheet-name list, then reads the chosen sheet into SheetModel for preview.
 * Next the target table is opened in a read-only grid along with its row count, and finally the
 * rows are transferred. The sheet's first row supplies the column names, which the user renames by
 * clicking a header so that they match the target's fields. The transfer hands those names, the
 * remaining rows and the branch code to importSheet, shows running counts, and afterwards opens
 * the error list written under the Actions folder.
 */
#include "forms/ui/tfstdexceloku.h"

#include "core/login.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "forms/sheetimport.h"
#include "forms/ui/listgrid.h"
#include "forms/ui/listseams.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace morvena {

// The worksheet as read: the first row names the columns, the rest are records.
class SheetModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void load(std::vector<SheetRow> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        // The width is taken from the longest row, so a header shorter than the data still yields
        // one column per cell. Missing names become empty strings: a header of "A","B" over
        // three-cell rows gives the names "A","B","".
        size_t width = 0;
        for (const SheetRow& r : rows_)
            width = std::max(width, r.size());
        names_.clear();
        for (size_t c = 0; c < width; ++c)
            names_ << (rows_.empty() || c >= rows_.front().size() ? QString() : cellText(rows_.front()[c]).trimmed());
        endResetModel();
    }
    bool isLoaded() const { return !rows_.empty(); }
    std::span<const SheetRow> records() const
    {
        // Records skip the header row, and an unloaded model gives an empty span. As a result,
        // rowCount is 0 both before loading and for a sheet that holds only a header.
        return rows_.empty() ? std::span<const SheetRow>() : std::span<const SheetRow>(rows_).subspan(1);
    }
    const QStringList& names() const { return names_; }
    void rename(int column, const QString& name)
    {
        // The column must be inside names_; renameColumn checks this range before calling.
        names_[column] = name;
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(records().size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(names_.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const SheetRow& row = records()[size_t(index.row())];
        // A row may be shorter than the column count. Cells past its end show as empty and get no
        // alignment.
        const bool present = size_t(index.column()) < row.size();
        if (role == Qt::DisplayRole)
            return present ? cellText(row[size_t(index.column())]) : QString();
        if (role == Qt::TextAlignmentRole && present && row[size_t(index.column())].kind == SheetCell::Kind::Number)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < names_.size())
            return names_[section];
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    std::vector<SheetRow> rows_;
    QStringList names_;
};

namespace {

const QString kTitleStyle = QStringLiteral("QHeaderView::section { background-color: #800000; color: white; }");

QString countsText(const SheetImportCounts& c)
{
    // For example, 3 skipped and 10 copied gives "3 Kayit Atlandi. 10 Kayit Kopyalandı. ".
    return QString::number(c.skipped) + QStringLiteral(" Kayit Atlandi. ") + QString::number(c.copied)
           + QStringLiteral(" Kayit Kopyalandı. ");
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Auto-default is turned off, so none of the step buttons becomes a default button that reacts
    // to Enter.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TFStdExcelOku::TFStdExcelOku(TFSDM& sdm, QWidget* parent)
    : TFSimple(sdm, parent), THESAP_(sdm), sheet_(new SheetModel(this))
{
    setObjectName(QStringLiteral("FStdExcelOku"));
    setWindowTitle(QStringLiteral("Excelden Oku"));
    QWidget* panel = clientPanel();

    btnFile_ = button("BtnDosyaSec", QStringLiteral("1-Excel Dosyasını Seçiniz"), panel);
    btnRead_ = button("BtnExcelOku", QStringLiteral("2-Excel Dosyasını Okuyunuz"), panel);
    btnTarget_ = button("BtnTabloGor", QStringLiteral("3-Eski Dosyayı Gör"), panel);
    btnTransfer_ = button("BtnAktar", QStringLiteral("4-Excel Dosyasını Tabloya Aktar"), panel);

    EFName_ = new QLineEdit(panel);
    EFName_->setObjectName(QStringLiteral("EFName"));
    EExt_ = new QComboBox(panel);
    EExt_->setObjectName(QStringLiteral("EExt"));
    EExt_->setEditable(true);
    // "Sheet1" is only the starting text; choosing a file replaces the list with that file's sheet
    // names.
    EExt_->setEditText(QStringLiteral("Sheet1"));
    EExt_->setMinimumWidth(140);

    DBG_ = new QTableView(panel);
    DBG_->setObjectName(QStringLiteral("DBG"));
    DBG_->setModel(sheet_);
    // The preview cannot be edited. Column names are the only thing the user changes, through
    // header clicks.
    DBG_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_->horizontalHeader()->setStyleSheet(kTitleStyle);
    DBG_->horizontalHeader()->setDefaultSectionSize(100);
    DBG_->horizontalHeader()->setSectionsClickable(true);
    LECount_ = new QLabel(QStringLiteral("0"), panel);
    LECount_->setObjectName(QStringLiteral("LECount"));

    for (const QString& note : {QStringLiteral("Sadece aynı isimli kolonlar aktarılacaktır"),
                                QStringLiteral("Kolon İsimlerini Üzerine Tıklayarak Hedef Dosya  ile Aynı Yapınız"),
                                QStringLiteral("(İlk Satırda Alan İsimleri Olmalı)")}) {
        auto* label = new QLabel(note, panel);
        label->setObjectName(QStringLiteral("LNot%1").arg(notes_.size() + 1));
        notes_ << label;
    }

    ETable_ = new QLineEdit(QStringLiteral("STOKGRUP"), panel);
    ETable_->setObjectName(QStringLiteral("ETable"));
    DBG2_ = new ListGrid(panel);
    DBG2_->setObjectName(QStringLiteral("DBG2"));
    DBG2_->setRole(ListGrid::Role::List);
    DBG2_->setReadOnly(true);
    DBG2_->horizontalHeader()->setDefaultSectionSize(100);
    // DBG2_ shows THESAP_, which showTarget reopens on whichever table has been named.
    DBG2_->setDataset(&THESAP_);
    LSCount_ = new QLabel(QStringLiteral("0"), panel);
    LSCount_->setObjectName(QStringLiteral("LSCount"));

    branchLabel_ = new QLabel(QStringLiteral("Şube Kodu :"), panel);
    ESKODU_ = new QLineEdit(panel);
    ESKODU_->setObjectName(QStringLiteral("ESKODU"));
    ESKODU_->setMaximumWidth(120);
    LMsg_ = new QLabel(panel);
    LMsg_->setObjectName(QStringLiteral("LMsg"));
    // The transfer writes: the rights step switches it with saving.
    markDataAware(btnTransfer_);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(btnFile_);
    fileRow->addWidget(EFName_, 1);
    fileRow->addWidget(EExt_);
    auto* readRow = new QHBoxLayout;
    readRow->addWidget(btnRead_);
    readRow->addWidget(LECount_);
    readRow->addStretch();
    auto* notes = new QVBoxLayout;
    for (QLabel* n : notes_)
        notes->addWidget(n);
    readRow->addLayout(notes);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(ETable_);
    targetRow->addWidget(btnTarget_);
    targetRow->addWidget(LSCount_);
    targetRow->addStretch();
    auto* transferRow = new QHBoxLayout;
    transferRow->addWidget(branchLabel_);
    transferRow->addWidget(ESKODU_);
    transferRow->addWidget(btnTransfer_);
    transferRow->addStretch();

    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(fileRow);
    layout->addLayout(readRow);
    layout->addWidget(DBG_, 1);
    layout->addLayout(targetRow);
    layout->addWidget(DBG2_, 1);
    layout->addLayout(transferRow);
    layout->addWidget(LMsg_);
    resize(900, 640);

    connect(btnFile_, &QPushButton::clicked, this, &TFStdExcelOku::chooseFile);
    connect(btnRead_, &QPushButton::clicked, this, &TFStdExcelOku::readSheet);
    connect(btnTarget_, &QPushButton::clicked, this, &TFStdExcelOku::showTarget);
    connect(btnTransfer_, &QPushButton::clicked, this, &TFStdExcelOku::transfer);
    // Clicking a preview header starts renaming that column.
    connect(DBG_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFStdExcelOku::renameColumn);
}

// The grid goes before the dataset it shows.
TFStdExcelOku::~TFStdExcelOku() { delete DBG2_; }

void TFStdExcelOku::showEvent(QShowEvent* event)
{
    TFSimple::showEvent(event);
    // Translation runs once, on the first show. It only happens when the session language is set
    // and is not TURKISH, because the captions are written in Turkish.
    if (translated_ || sdm().session().CurrentLanguage == u"TURKISH" || sdm().session().CurrentLanguage.isEmpty())
        return;
    translated_ = true;
    for (QPushButton* b : {btnFile_, btnRead_, btnTarget_, btnTransfer_})
        b->setText(sdm().TranslateText(b->text()));
    for (QLabel* l : notes_)
        l->setText(sdm().TranslateText(l->text()));
    branchLabel_->setText(sdm().TranslateText(branchLabel_->text()));
}

QStringList TFStdExcelOku::columnNames() const { return sheet_->names(); }

void TFStdExcelOku::setMessage(const QString& text)
{
    LMsg_->setText(text);
    // repaint draws the label at once, because this is called from the transfer's progress
    // callback while the import is still running.
    LMsg_->repaint();
}

void TFStdExcelOku::chooseFile()
{
    const QString current = EFName_->text().trimmed();
    // Browsing starts from the install root when no file is set, otherwise from the current file's
    // folder.
    const QString folder = current.isEmpty() ? sdm().installDir().root() : QFileInfo(current).absolutePath();
    const QString path = sdm().prompter().chooseFile(QStringLiteral("Excel Dosyasını Seçiniz"), folder,
                                                     QStringLiteral("Excel (*.xls *.xlsx *.csv)"));
    if (path.isEmpty())
        return;
    EFName_->setText(path);
    fillSheetNames();
}

void TFStdExcelOku::fillSheetNames()
{
    QStringList names;
    try {
        // BusyScope marks the prompter busy for the duration of the read. On an error the message
        // is shown and the sheet list stays as it was.
        BusyScope busy(sdm().prompter());
        names = SheetReader(EFName_->text().trimmed()).sheetNames();
    } catch (const UserError& e) {
        sdm().ShowError(e.message());
        return;
    }
    EExt_->clear();
    EExt_->addItems(names);
    EExt_->setCurrentIndex(0);
}

bool TFStdExcelOku::readSheet()
{
    // A failed read leaves no earlier sheet behind to be transferred by mistake.
    sheet_->load({});
    LECount_->setText(QStringLiteral("0"));
    try {
        BusyScope busy(sdm().prompter());
        sheet_->load(SheetReader(EFName_->text().trimmed()).readSheet(EExt_->currentText().trimmed()));
    } catch (const UserError& e) {
        sdm().ShowError(e.message());
        return false;
    }
    // After each read, every column of the new sheet is set back to a width of 100.
    for (int c = 0; c < sheet_->columnCount(); ++c)
        DBG_->setColumnWidth(c, 100);
    // The count excludes the header row.
    LECount_->setText(QString::number(sheet_->rowCount()));
    return true;
}

void TFStdExcelOku::renameColumn(int column)
{
    if (column < 0 || column >= sheet_->columnCount())
        return;
    QString name = sheet_->names()[column];
    // The prompt is prefilled with the current name. Cancelling keeps that name, and an accepted
    // answer is trimmed.
    if (sdm().prompter().askText(QStringLiteral("Aktaracağınız Alan Adını Yazınız"), QStringLiteral("Alan Adı"), name))
        sheet_->rename(column, name.trimmed());
}

void TFStdExcelOku::showTarget()
{
    QString table;
    try {
        // The name is checked by checkImportTable. Its result, not the raw text, is what gets
        // opened and then quoted as an identifier in the COUNT query.
        table = checkImportTable(sdm().DB(), ETable_->text());
    } catch (const UserError& e) {
        sdm().ShowError(e.message());
        return;
    }
    try {
        THESAP_.close();
        THESAP_.eTableName = table;
        THESAP_.open();
        LSCount_->setText(sdm().DB().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QuoteIdentifier(table)).toString());
    } catch (const UserError&) {
        sdm().ShowError(QStringLiteral("Tablo Adını Yanlış Girdiniz; Rapor Tasarım Menusunden Tablo Adlarını Görebilirsiniz..."));
        return;
    }
    for (int c = 0; c < DBG2_->model()->columnCount(); ++c)
        DBG2_->setColumnWidth(c, 100);
}

void TFStdExcelOku::transfer()
{
    if (!AskSystemPassword(sdm()))
        return;
    // The password comes first. If no sheet is loaded yet it is read now, and a failed read stops
    // the transfer.
    if (!sheet_->isLoaded() && !readSheet())
        return;
    const QString errorList = sdm().installDir().folder(QStringLiteral("Actions")) + QStringLiteral("/ExcelOku.txt");
    SheetImportCounts counts;
    try {
        BusyScope busy(sdm().prompter());
        // The previous error list is removed so that the report shows only this run's errors.
        QFile::remove(errorList);
        counts = importSheet(sdm(), ETable_->text(), columnNames(), sheet_->records(), ESKODU_->text().trimmed(), errorList,
                             [this](const SheetImportCounts& c) {
                                 setMessage(countsText(c));
                                 // importSheet calls this with running counts. processEvents lets
                                 // the message show while user input is held back, so no button
                                 // can be pressed in the middle of the import.
                                 QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                             });
    } catch (const UserError& e) {
        sdm().ShowError(e.message());
        return;
    }
    const QString done = QStringLiteral("İşlem Tamamlandı.  ") + countsText(counts);
    setMessage(done + QStringLiteral("Kayıtlar Düzenlenecek...!"));
    sdm().ShowInfo(done + QStringLiteral("Kayıtlar Düzenlendi. Hata Raporu Verilecek!"));
    // The error list opens at the end only if the text editor seam is set.
    if (const auto& editor = defaultListFormSeams().textEditor)
        editor(errorList, {});
}

}  // namespace morvena
