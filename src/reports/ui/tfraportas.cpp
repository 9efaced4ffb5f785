/*
 * A report design dialog. The editor's first line holds a statement that runStatement executes
 * through runDesignStatement into rows_. fillGrid then copies rows_ into model_, which DBG_ shows
 * all the time and data_ shows only while the Data page is current. Template generation, printing,
 * export and the saved grid view read the column list from rows_ together with DBG_'s widths and
 * hidden flags, and template generation and printing refuse to run until a statement has produced
 * rows (ran_). Menu actions run through one wrapper that reports UserError messages. Showing the
 * dialog turns on the session's SQL trace, and a close event turns it off.
 */
#include "reports/ui/tfraportas.h"

#include "core/codepage.h"
#include "core/inifile.h"
#include "core/installdir.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "core/turkish.h"
#include "db/schema.h"
#include "forms/dialogs/tfalansec.h"
#include "reports/reportdesign.h"
#include "reports/spreadsheetreport.h"
#include "reports/textfiles.h"
#include "reports/render/autolayout.h"
#include "reports/render/reportoutput.h"
#include "reports/ui/layoutprint.h"
#include "reports/ui/screenchannels.h"
#include "reports/ui/tffilitre.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QVBoxLayout>

namespace morvena::reports {

namespace {

// Config section that holds the screen font name and size read in the constructor.
const QString kPrinter = QStringLiteral("Printer");

// Date-times are formatted with displayDateTimeText; every other value uses QVariant::toString, so
// a null variant shows as empty text.
QString cellText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return displayDateTimeText(v.toDateTime());
    return v.toString();
}

}  // namespace

// Every widget is parented to the dialog. Both table combos get the same sorted schema table list,
// with USER and CONFIG left out by a case-insensitive match.
TFRaporTas::TFRaporTas(TFSDM& sdm, QWidget* parent)
    : QDialog(parent), sdm_(sdm), MM_(new QPlainTextEdit(this)), DBG_(new QTableView(this)), model_(new QStandardItemModel(this)),
      data_(new QTableView(this)), tableCB_(new QComboBox(this)), RCLABEL_(new QLabel(this)), EBaslik_(new QLineEdit(this)),
      cb1_(new QCheckBox(QStringLiteral("Satır Kaydır"), this)), pages_(new QTabWidget(this)), wizard_(new QPlainTextEdit(this)),
      wizardTable_(new QComboBox(this))
{
    setObjectName(QStringLiteral("FRaporTas"));
    setWindowTitle(QStringLiteral("Rapor Tasarim "));
    MM_->setObjectName(QStringLiteral("MM"));
    MM_->setLineWrapMode(QPlainTextEdit::NoWrap);
    DBG_->setObjectName(QStringLiteral("DBG"));
    DBG_->setModel(model_);
    DBG_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    data_->setObjectName(QStringLiteral("DataGrid"));
    data_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableCB_->setObjectName(QStringLiteral("tableCB"));
    tableCB_->setEditable(true);
    wizardTable_->setObjectName(QStringLiteral("WizardTable"));
    QStringList tables;
    for (const db::Table& t : db::Schema::instance().tables())
        if (t.name.compare(QLatin1String("USER"), Qt::CaseInsensitive) != 0 && t.name.compare(QLatin1String("CONFIG"), Qt::CaseInsensitive) != 0)
            tables << t.name;
    tables.sort();
    tableCB_->addItems(tables);
    // The combo starts with no table chosen, so guidedDesign's findText check fails until the user
    // picks or types a listed name.
    tableCB_->setCurrentText(QString());
    // Lets eventFilter catch Enter in this combo.
    tableCB_->installEventFilter(this);
    wizardTable_->addItems(tables);
    RCLABEL_->setObjectName(QStringLiteral("RCLABEL"));
    EBaslik_->setObjectName(QStringLiteral("EBaslik"));
    cb1_->setObjectName(QStringLiteral("cb1"));
    connect(cb1_, &QCheckBox::toggled, this, [this](bool on) { MM_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); });
    wizard_->setObjectName(QStringLiteral("WizardText"));

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&Rapor"));
    // Shortcuts are set only for non-empty keys, with window context so F1–F5 work from any child
    // widget. A UserError thrown by an action is shown unless it is a SilentAbort. Other exception
    // types are not caught here.
    auto add = [this](QMenu* menu, const QString& text, const QKeySequence& key, const std::function<void()>& fn) {
        QAction* a = menu->addAction(text);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, [this, fn] {
            try {
                fn();
            } catch (const UserError& e) {
                if (!dynamic_cast<const SilentAbort*>(&e))
                    sdm_.ShowError(e.message());
            }
        });
        return a;
    };
    add(file, QStringLiteral("F1 Raporu Seç"), QKeySequence(Qt::Key_F1), [this] { chooseReport(); });
    add(file, QStringLiteral("F2 SQL Çalıştır"), QKeySequence(Qt::Key_F2), [this] { runStatement(); });
    add(file, QStringLiteral("F3 Şablonu Oluştur"), QKeySequence(Qt::Key_F3), [this] { generateTemplate(); });
    add(file, QStringLiteral("F4 Raporu Göster"), QKeySequence(Qt::Key_F4), [this] { preview(); });
    add(file, QStringLiteral("F5 Tasarımı Kaydet"), QKeySequence(Qt::Key_F5), [this] { saveDefinition(); });
    add(file, QStringLiteral("Yeni Rapora Basla"), {}, [this] { startNew(); });
    file->addSeparator();
    add(file, QStringLiteral("Kapat"), {}, [this] { reject(); });
    QMenu* tools = bar->addMenu(QStringLiteral("&Araçlar"));
    add(tools, QStringLiteral("SQL Olustur"), {}, [this] { guidedDesign(); });
    add(tools, QStringLiteral("Tablo Yapısı "), {}, [this] { tableStructure(); });
    add(tools, QStringLiteral("Alanları Seç"), {}, [this] { chooseFields(); });
    add(tools, QStringLiteral("Seçili Satirlari Birlestir"), {}, [this] { joinSelectedLines(); });
    add(tools, QStringLiteral("Seçili Satirlari Büyük Harfe Çevir"), {}, [this] { upperSelectedLines(); });
    add(tools, QStringLiteral("XML Olarak Kaydet"), {}, [this] { saveXml(); });
    add(tools, QStringLiteral("Tasarımı Kaydet"), {}, [this] { saveGridView(); });
    add(tools, QStringLiteral("Tasarımı Aç"), {}, [this] { openGridView(); });
    add(tools, QStringLiteral("Yazdır"), {}, [this] { printGrid(); });
    add(tools, QStringLiteral("Listeyi Excel e Gonder"), {}, [this] { exportGrid(ExportFormat::Xlsx); });
    add(tools, QStringLiteral("Listeyi HTML Gönder"), {}, [this] { exportGrid(ExportFormat::Html); });
    add(tools, QStringLiteral("Listeyi Text Gönder"), {}, [this] { exportGrid(ExportFormat::Text); });
    add(tools, QStringLiteral("Morvena Excel"), {}, [this] { sendToSpreadsheet(); });
    add(tools, QStringLiteral("Otomatik Kolon Genişliği"), {}, [this] { DBG_->resizeColumnsToContents(); });

    auto* ruler = new QLabel(this);
    ruler->setObjectName(QStringLiteral("Ruler"));
    // 25 groups of nine dots plus the digit i % 10 give 250 characters with a digit at every tenth
    // column: group 10 ends in "0" at column 100, group 25 in "5" at column 250. It shares the
    // editor's font so the marks line up with text columns.
    QString dots;
    for (int i = 1; i <= 25; ++i)
        dots += QStringLiteral(".........") + QString::number(i % 10);
    ruler->setText(dots);
    QFont fixed(sdm.ReadPcConfig(kPrinter, QStringLiteral("Ekran Çıktı Font Adı"), QStringLiteral("Courier")));
    fixed.setStyleHint(QFont::TypeWriter);
    // A missing or non-numeric size turns into 0 through toInt, and the clamp then raises it to 6.
    fixed.setPointSize(std::max(6, sdm.ReadPcConfig(kPrinter, QStringLiteral("Ekran Çıktı Font Büyüklüğü"), QStringLiteral("9")).toInt()));
    MM_->setFont(fixed);
    ruler->setFont(fixed);

    auto* design = new QWidget;
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tablo :")));
    top->addWidget(tableCB_, 1);
    top->addWidget(new QLabel(QStringLiteral("Başlık :")));
    top->addWidget(EBaslik_, 2);
    top->addWidget(cb1_);
    // Editor and grid share the design page in a 2:1 stretch, with the row-count label under the
    // grid.
    auto* dl = new QVBoxLayout(design);
    dl->addLayout(top);
    dl->addWidget(ruler);
    dl->addWidget(MM_, 2);
    dl->addWidget(DBG_, 1);
    dl->addWidget(RCLABEL_);

    auto* wizardPage = new QWidget;
    auto* wl = new QVBoxLayout(wizardPage);
    auto* wtop = new QHBoxLayout;
    wtop->addWidget(new QLabel(QStringLiteral("Tablo :")));
    wtop->addWidget(wizardTable_, 1);
    auto* pick = new QPushButton(QStringLiteral("Alanları Seç"));
    auto* prepare = new QPushButton(QStringLiteral("Sql Hazırla"));
    prepare->setObjectName(QStringLiteral("BtnSqlHazirla"));
    auto* send = new QPushButton(QStringLiteral("Tasarıma Gönder"));
    send->setObjectName(QStringLiteral("BtnTasarimaGonder"));
    wtop->addWidget(pick);
    wtop->addWidget(prepare);
    wtop->addWidget(send);
    wl->addLayout(wtop);
    wl->addWidget(wizard_);
    // Fills the wizard text only when the chosen table's fields load and the chooser is accepted.
    // This handler is not inside the menu wrapper's try/catch.
    connect(pick, &QPushButton::clicked, this, [this] {
        TFAlanSec chooser(this);
        if (chooser.loadTableFields(sdm_.DB(), wizardTable_->currentText()) && chooser.exec() == QDialog::Accepted)
            wizard_->setPlainText(chooser.selectText());
    });
    connect(prepare, &QPushButton::clicked, this, &TFRaporTas::prepareWizard);
    connect(send, &QPushButton::clicked, this, &TFRaporTas::wizardToDesign);

    pages_->setObjectName(QStringLiteral("PC"));
    pages_->addTab(design, QStringLiteral("Tasarım"));
    pages_->addTab(wizardPage, QStringLiteral("SQL Sihirbazı"));
    pages_->addTab(data_, QStringLiteral("Data"));
    // The plain grid shows the result only while its page is open.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) { data_->setModel(index == 2 ? model_ : nullptr); });
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(pages_);
    resize(1000, 700);
}

TFRaporTas::~TFRaporTas() = default;

// Every show returns to the design page with the editor focused and starts SQL tracing for the
// session.
void TFRaporTas::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    pages_->setCurrentIndex(0);
    MM_->setFocus();
    sdm_.session().SqlTraceActive = true;
}

// Turns tracing off again, pairing with showEvent.
void TFRaporTas::closeEvent(QCloseEvent* event)
{
    sdm_.session().SqlTraceActive = false;
    QDialog::closeEvent(event);
}

// Return or Enter in the table combo starts guidedDesign. The key is consumed (true) so it goes no
// further. Any UserError from the guided steps is shown here.
bool TFRaporTas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tableCB_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            try {
                guidedDesign();
            } catch (const UserError& e) {
                sdm_.ShowError(e.message());
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The statement is always the first text block, whatever the wrap mode.
QString TFRaporTas::firstLine() const { return MM_->document()->firstBlock().text(); }

QString TFRaporTas::rowCountText() const { return RCLABEL_->text(); }

void TFRaporTas::setStatement(const QString& sql)
{
    QStringList lines = MM_->toPlainText().split(u'\n');
    if (lines.isEmpty())
        lines << QString();
    lines[0] = oneLine(sql);
    MM_->setPlainText(lines.join(u'\n'));
}

// If the file can't be opened, the error is shown and the editor is left unchanged. Carriage
// returns are stripped, so CRLF files load as plain newline-separated lines.
void TFRaporTas::openFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        sdm_.ShowError(QDir::toNativeSeparators(path) + QStringLiteral(" okunamadı: ") + f.errorString());
        return;
    }
    MM_->setPlainText(decodeUtf8OrCp1254(f.readAll()).remove(u'\r'));
}

// An empty path means the chooser was cancelled. After loading, the editor switches to Lucida
// Console at its current point size.
void TFRaporTas::chooseReport()
{
    const QString path = sdm_.prompter().chooseFile(QStringLiteral("F1 Raporu Seç"), sdm_.installDir().folder(QStringLiteral("Rpr")),
                                                    QStringLiteral("Rapor Dosyaları (*.*)"));
    if (path.isEmpty())
        return;
    openFile(path);
    QFont f(QStringLiteral("Lucida Console"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(MM_->font().pointSize());
    MM_->setFont(f);
}

// Rebuilds model_ from rows_ with one item per cell, so model columns follow rows_ column order.
// gridColumns and exportGrid rely on that order. Numeric kinds are right-aligned.
void TFRaporTas::fillGrid()
{
    model_->clear();
    model_->setColumnCount(rows_.columnCount());
    model_->setHorizontalHeaderLabels(rows_.columns());
    for (int r = 0; r < rows_.rowCount(); ++r) {
        QList<QStandardItem*> items;
        for (int c = 0; c < rows_.columnCount(); ++c) {
            auto* item = new QStandardItem(cellText(rows_.value(r, c)));
            if (isNumericKind(rows_.kind(c)))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        model_->appendRow(items);
    }
    DBG_->resizeColumnsToContents();
}

// Wrap is switched off for the run and set back to the checkbox state afterwards.
void TFRaporTas::runStatement()
{
    const bool wrap = cb1_->isChecked();
    MM_->setLineWrapMode(QPlainTextEdit::NoWrap);
    const DesignRun run = runDesignStatement(sdm_, firstLine(), &rows_);
    // A statement that returns no query result only reports success. ran_, the grid and the
    // row-count label stay as they were.
    if (!run.query) {
        sdm_.ShowInfo(QStringLiteral("İşlem Başarıyla Tamamlandı"));
        return;
    }
    ran_ = true;
    fillGrid();
    RCLABEL_->setText(QStringLiteral(" Listelenen  : ") + QString::number(run.rowCount));
    // A blank title gets a default from the table combo, e.g. table "CARI" gives "CARI Listesi".
    if (EBaslik_->text().trimmed().isEmpty())
        EBaslik_->setText(tableCB_->currentText() + QStringLiteral(" Listesi"));
    MM_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// Needs a successful query run. With four or more editor lines, the user must confirm before the
// generated template lines are appended below the existing text.
void TFRaporTas::generateTemplate()
{
    if (!ran_)
        throw UserError(QStringLiteral("Önce SQL i Yazıp, Çalıştırmalısınız."));
    if (MM_->document()->blockCount() >= 4 && !sdm_.prompter().askYesNo(QStringLiteral("Önceki Tasarım Silinmemiş ; Emin misiniz ?  ")))
        return;
    MM_->appendPlainText(generatedTemplate(gridColumns()).join(u'\n'));
}

// Writes the editor to the Rpr folder under at most eight characters of the user code ("Rapor"
// when there is none), passed through SafeFileName. Example: "ADMINISTRATOR" gives "ADMINIST".
// Lines are written with CRLF endings as UTF-8. The query form TFFilitre is then opened on that
// name.
void TFRaporTas::preview()
{
    QString code = sdm_.session().CurrentUserCode;
    if (code.isEmpty())
        code = QStringLiteral("Rapor");
    const QString name = SafeFileName(code.left(8));
    const QString path = sdm_.installDir().folder(QStringLiteral("Rpr")) + u'/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw UserError(QDir::toNativeSeparators(path) + QStringLiteral(" yazılamadı: ") + f.errorString());
    f.write(MM_->toPlainText().replace(u'\n', QStringLiteral("\r\n")).toUtf8());
    f.close();
    TFFilitre form(sdm_, name, this);
    form.exec();
}

// Uses the same CRLF/UTF-8 encoding as preview. A cancelled chooser leaves nothing written.
void TFRaporTas::saveDefinition()
{
    const QString path = sdm_.prompter().chooseSaveFile(QStringLiteral("F5 Tasarımı Kaydet"), sdm_.installDir().folder(QStringLiteral("Rpr")),
                                                        QStringLiteral("Rapor Dosyaları (*.*)"));
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw UserError(QDir::toNativeSeparators(path) + QStringLiteral(" yazılamadı: ") + f.errorString());
    f.write(MM_->toPlainText().replace(u'\n', QStringLiteral("\r\n")).toUtf8());
}

// After confirmation, clears the editor, result, grid and ran_. The title and table choice are
// kept.
void TFRaporTas::startNew()
{
    if (!sdm_.prompter().askYesNo(QStringLiteral("Değişiklikleri Kaydetmediyseniz Kaybolacaktır  ; Emin misiniz ?")))
        return;
    MM_->clear();
    rows_ = ReportData();
    model_->clear();
    ran_ = false;
}

// Returns false when the table's fields can't be loaded or the chooser is cancelled. guidedDesign
// stops on false.
bool TFRaporTas::chooseFields()
{
    TFAlanSec chooser(this);
    if (!chooser.loadTableFields(sdm_.DB(), tableCB_->currentText()) || chooser.exec() != QDialog::Accepted)
        return false;
    setStatement(chooser.selectText());
    return true;
}

// Runs only when the combo text matches a listed table (MatchFixedString, case-insensitive). Each
// step waits for a Yes, and a No stops with the earlier steps' results kept. The editor is cleared
// before the field chooser, so cancelling it leaves the editor empty.
void TFRaporTas::guidedDesign()
{
    if (tableCB_->findText(tableCB_->currentText(), Qt::MatchFixedString) < 0)
        return;
    if (!MM_->toPlainText().trimmed().isEmpty() && !sdm_.prompter().askYesNo(QStringLiteral("SQL Yeniden Oluşturulacaktır ; Emin misiniz ?")))
        return;
    MM_->clear();
    if (!chooseFields())
        return;
    if (!sdm_.prompter().askYesNo(QStringLiteral("SQL Oluşturuldu, Çalıştırılacaktır ; Devam Edilsin mi ?")))
        return;
    runStatement();
    if (!sdm_.prompter().askYesNo(QStringLiteral("SQL Çalıştırıldı, Rapor Şablonu Oluşturulacaktır ; Devam Edilsin mi ?")))
        return;
    generateTemplate();
    if (sdm_.prompter().askYesNo(QStringLiteral("Rapor Tasarımı Tamamlandı , Rapor Örneğini Görmek İster misiniz ?")))
        preview();
    sdm_.ShowInfo(QStringLiteral("Gerekli Değişiklikleri Yaptıktan Sonra Tasarımı Kaydetmeyi Unutmayınız"));
}

void TFRaporTas::tableStructure()
{
    if (!sdm_.prompter().askYesNo(QStringLiteral("Tablo Yapısı Tasarım Alanına Yazdırılacaktır ; Emin misiniz ?")))
        return;
    const QString table = tableCB_->currentText();
    const db::Table* t = db::Schema::instance().table(table);
    if (!t)
        throw UserError(table + QStringLiteral(" tablosu bulunamadı."));
    QList<std::pair<QString, FieldKind>> fields;
    QList<int> widths;
    for (const db::Column& c : t->columns) {
        fields.append({c.name, c.type == db::ColType::Identity ? FieldKind::Unknown : db::fieldKindOf(c.type)});
        widths << c.width;
    }
    QStringList lines = structureListing(table, fields, widths);
    for (int i = 0; i < int(t->columns.size()); ++i)
        if (t->columns[size_t(i)].type == db::ColType::Identity)
            lines[5 + i] = t->columns[size_t(i)].name.leftJustified(15) + QStringLiteral(" :  AutoNumber");
    MM_->appendPlainText(lines.join(u'\n'));
}

// QTextCursor::selectedText marks line breaks as U+2029. Turning them into '\n' lets oneLine join
// them, and the result replaces the selection. With no selection, oneLine of an empty string is
// inserted at the cursor.
void TFRaporTas::joinSelectedLines()
{
    QTextCursor c = MM_->textCursor();
    c.insertText(oneLine(c.selectedText().replace(QChar::ParagraphSeparator, u'\n')));
}

// The selection is replaced by its turkishUpper form.
void TFRaporTas::upperSelectedLines()
{
    QTextCursor c = MM_->textCursor();
    const QString text = c.selectedText();
    c.insertText(turkishUpper(text));
}

// Writes rows_ as XML to Rapor.XML in the installation folder. A short write counts as a failure,
// just like a failed open.
void TFRaporTas::saveXml()
{
    const QString path = sdm_.installDir().path(QStringLiteral("Rapor.XML"));
    QFile f(path);
    const QByteArray xml = rowsetXml(rows_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml) != xml.size())
        throw UserError(QDir::toNativeSeparators(path) + QStringLiteral(" yazılamadı: ") + f.errorString());
}

// A title is required and becomes the file name in RprX through SafeFileName. The ini stores the
// first editor line as SQL and, under Grid, each header's width, with 0 for a hidden column. An
// existing file is overwritten only after a second confirmation.
void TFRaporTas::saveGridView()
{
    const QString title = EBaslik_->text().trimmed();
    if (title.isEmpty()) {
        EBaslik_->setFocus();
        throw UserError(QStringLiteral("Lütfen Rapor Adını/Başlığını Giriniz"));
    }
    if (!sdm_.prompter().askYesNo(title + QStringLiteral(" Adlı Rapor Tasarımı Saklanacak ; Emin misiniz ?")))
        return;
    const QString path = sdm_.installDir().folder(QStringLiteral("RprX")) + u'/' + SafeFileName(title);
    if (QFileInfo::exists(path) && !sdm_.prompter().askYesNo(title + QStringLiteral(" Eski Tasarımın Üzerine Kopyalanacak ; Emin misiniz ?")))
        return;
    IniFile ini(path);
    ini.setValue(QStringLiteral("Rapor Tasarim"), QStringLiteral("SQL"), firstLine());
    for (int c = 0; c < model_->columnCount(); ++c)
        ini.setValue(QStringLiteral("Grid"), model_->headerData(c, Qt::Horizontal).toString(),
                     QString::number(DBG_->isColumnHidden(c) ? 0 : DBG_->columnWidth(c)));
    if (!ini.save())
        throw UserError(QDir::toNativeSeparators(path) + QStringLiteral(" yazılamadı."));
}

// The reverse of saveGridView. The whole editor is replaced by the stored SQL and run, then widths
// are applied by header name. "0" hides a column, a positive number sets the width, and missing or
// other values leave the column as fillGrid sized it. The title becomes the file name.
void TFRaporTas::openGridView(const QString& chosen)
{
    const QString path = chosen.isEmpty() ? sdm_.prompter().chooseFile(QStringLiteral("Tasarımı Aç"), sdm_.installDir().folder(QStringLiteral("RprX")),
                                                                        QStringLiteral("*.*"))
                                          : chosen;
    if (path.isEmpty())
        return;
    IniFile ini(path);
    ini.load();
    MM_->setPlainText(ini.value(QStringLiteral("Rapor Tasarim"), QStringLiteral("SQL")));
    runStatement();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString width = ini.value(QStringLiteral("Grid"), model_->headerData(c, Qt::Horizontal).toString());
        if (width == u"0")
            DBG_->hideColumn(c);
        else if (width.toInt() > 0)
            DBG_->setColumnWidth(c, width.toInt());
    }
    EBaslik_->setText(QFileInfo(path).fileName());
}

// Passes the current result and window caption to the spreadsheet channel.
void TFRaporTas::sendToSpreadsheet()
{
    ScreenChannels channels(sdm_, this);
    channels.spreadsheet(rows_, windowTitle().trimmed());
}

// Pairs each rows_ column with DBG_'s width and visibility at the same index.
QList<DesignColumn> TFRaporTas::gridColumns() const
{
    QList<DesignColumn> columns;
    for (int c = 0; c < rows_.columnCount(); ++c)
        columns << DesignColumn{rows_.columnName(c), rows_.kind(c), DBG_->columnWidth(c), !DBG_->isColumnHidden(c)};
    return columns;
}

// Builds an automatic layout from the generated template, fills its Master slot with rows_, and
// previews it only when layOutFilled returns a model. A blank title falls back to the window
// caption.
void TFRaporTas::printGrid()
{
    if (!ran_)
        throw UserError(QStringLiteral("Önce SQL i Yazıp, Çalıştırmalısınız."));
    // The grid as a designed list with the title in its heading.
    AutoLayoutOptions options;
    options.columns = rows_.columns();
    const Layout layout = autoLayout(generatedTemplate(gridColumns()), options);
    const QString title = EBaslik_->text().trimmed();
    if (const auto model = layOutFilled(sdm_, this, layout, {DataSlot{QStringLiteral("Master"), &rows_}}, title, QString(), false))
        showPreview(sdm_, this, *model, title.isEmpty() ? windowTitle().trimmed() : title);
}

QString TFRaporTas::exportGrid(ExportFormat format)
{
    // Hidden columns are removed from the last one down, so earlier indices stay valid. Example:
    // with columns 1 and 3 hidden out of 5, index 3 goes first, then 1.
    ExportTable table = exportTableOf(rows_, windowTitle().trimmed());
    // Only the columns the grid shows.
    for (int c = rows_.columnCount() - 1; c >= 0; --c) {
        if (!DBG_->isColumnHidden(c))
            continue;
        table.headers.removeAt(c);
        for (QVariantList& row : table.rows)
            row.removeAt(c);
    }
    // The file name comes from the caption and format. The file is opened with the registered
    // opener, and its path is returned.
    const QString path = sdm_.installDir().path(exportFileName(windowTitle().trimmed(), format));
    exportTable(table, format, path);
    fileOpener()(path);
    return path;
}

// Rewrites the wizard text in place with wizardStatement's result.
void TFRaporTas::prepareWizard() { wizard_->setPlainText(wizardStatement(wizard_->toPlainText())); }

void TFRaporTas::wizardToDesign()
{
    setStatement(wizard_->toPlainText());
    pages_->setCurrentIndex(0);
}

}  // namespace morvena::reports

namespace morvena::reports {

// Nothing opens unless the feature password is accepted. A file path takes precedence over a
// statement, and with neither the editor starts empty.
void openReportDesign(TFSDM& sdm, QWidget* parent, const QString& statement, const QString& path)
{
    if (!AskFeaturePassword(sdm, QStringLiteral("Rapor Tasarıma Giriş Şifresi")))
        return;
    TFRaporTas form(sdm, parent);
    if (!path.isEmpty())
        form.openFile(path);
    else if (!statement.isEmpty())
        form.setStatement(statement);
    form.exec();
}

}  // namespace morvena::reports
