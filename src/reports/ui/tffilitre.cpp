/*
 * Lets the user filter and run a report definition read from its file, and edit that file's text
 * on a second tab. On first show, load() reads and parses the definition, writes the work files,
 * fills the field combos and may lock one row to the session's branch; if loading fails, the
 * dialog rejects itself. The run button builds an RprRunRequest from the filter rows, the extra
 * condition and the sort and group fields, runs the definition and sends the result, by the
 * checked output type, to the chart hook, the layout printer or the text report channels. On the
 * design tab the same button saves the edited text and reloads the form. Up and Down in a value
 * edit step a date or fetch the neighbouring value of the chosen field.
 */
#include "reports/ui/tffilitre.h"

#include "core/codepage.h"
#include "core/formseams.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "reports/render/layout.h"
#include "reports/render/reportoutput.h"
#include "reports/reportsession.h"
#include "reports/textdispatch.h"
#include "reports/ui/layoutprint.h"
#include "reports/ui/screenchannels.h"
#include "reports/ui/tfraportas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvena::reports {

namespace {

const QString kPrinter = QStringLiteral("Printer");
// Key shared by load and report for the page-length edit's stored value.
const QString kPageLines = QStringLiteral("Windows Çıktısında Satır Sayısı");

QString weekday(const QDate& d)
{
    static const QStringList names{QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"), QStringLiteral("Perşembe"),
                                   QStringLiteral("Cuma"),      QStringLiteral("Cumartesi"), QStringLiteral("Pazar")};
    // dayOfWeek gives 1 for Monday to 7 for Sunday, mapped to 0–6; an invalid date gives 0, and
    // value(-1) returns an empty string.
    return names.value(d.dayOfWeek() - 1);
}

bool isArrow(int key) { return key == Qt::Key_Up || key == Qt::Key_Down; }

}  // namespace

// Process-wide chart hook, empty until something assigns it; the Design output button is enabled
// only when it is set.
std::function<void(QWidget*, const QString&, const QVariantList&, const ReportData&)>& chartForm()
{
    static std::function<void(QWidget*, const QString&, const QVariantList&, const ReportData&)> f;
    return f;
}

TFFilitre::TFFilitre(TFSDM& sdm, const QString& reportName, QWidget* parent) : QDialog(parent), sdm_(sdm), name_(reportName)
{
    setObjectName(QStringLiteral("FFilitre"));
    setWindowTitle(QStringLiteral("Sorgu"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PC"));
    auto* reportPage = new QWidget;
    auto* designPage = new QWidget;
    // The type-button handler built here reads design_, which is created further down; it only
    // runs on a click, after construction has finished.
    buildReportPage(reportPage);
    buildDesignPage(designPage);
    pages_->addTab(reportPage, QStringLiteral("Rapor"));
    pages_->addTab(designPage, QStringLiteral("Tasarım"));
    // Connected after both tabs exist, so the currentChanged emitted when the first tab is added
    // does not reach pageChanged.
    connect(pages_, &QTabWidget::currentChanged, this, &TFFilitre::pageChanged);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("PBaslik"));
    title_->setAlignment(Qt::AlignCenter);
    QFont f = title_->font();
    f.setBold(true);
    title_->setFont(f);

    run_ = new QPushButton(QStringLiteral("&Raporla"), this);
    run_->setObjectName(QStringLiteral("BtnRaporla"));
    run_->setDefault(true);
    auto* menu = new QPushButton(QStringLiteral("&Menüye Ekle"), this);
    menu->setObjectName(QStringLiteral("BtnMenu"));
    design_ = new QPushButton(QStringLiteral("&Dizayn"), this);
    design_->setObjectName(QStringLiteral("BtnDizayn"));
    auto* rightsButton = new QPushButton(QStringLiteral("Yetkiler"), this);
    rightsButton->setObjectName(QStringLiteral("BtnYetki"));
    auto* close = new QPushButton(QStringLiteral("&Kapat"), this);
    close->setObjectName(QStringLiteral("BtnKapat"));
    connect(run_, &QPushButton::clicked, this, &TFFilitre::runButton);
    connect(menu, &QPushButton::clicked, this, &TFFilitre::addToMenu);
    connect(design_, &QPushButton::clicked, this, &TFFilitre::designLayout);
    connect(rightsButton, &QPushButton::clicked, this, &TFFilitre::rights);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(run_);
    buttons->addWidget(menu);
    buttons->addWidget(design_);
    buttons->addWidget(rightsButton);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
}

void TFFilitre::buildReportPage(QWidget* page)
{
    auto* grid = new QGridLayout;
    // Each of the kRows filters takes two grid rows: its inputs on row i*2 and the two name labels
    // under them on row i*2+1.
    for (int i = 0; i < kRows; ++i) {
        Row r;
        const QString n = QString::number(i);
        r.field = new QComboBox(page);
        r.field->setObjectName(QStringLiteral("TableCB") + n);
        r.field->setMinimumWidth(150);
        // The leading empty item means no field; filterRows then sends an empty field name for
        // that row.
        r.field->addItem(QString());
        r.first = new QLineEdit(page);
        r.first->setObjectName(QStringLiteral("EDeger") + n);
        r.last = new QLineEdit(page);
        r.last->setObjectName(QStringLiteral("EDeger") + n + u's');
        auto* copy = new QPushButton(QStringLiteral(">"), page);
        copy->setObjectName(QStringLiteral("BtnCopy") + n);
        copy->setFixedWidth(24);
        // The Row is captured by value, so only its widget pointers are copied and the lambda
        // stays valid as rows_ grows.
        connect(copy, &QPushButton::clicked, this, [r] {
            r.last->setText(r.first->text());
            r.last->setFocus();
        });
        auto* connector = new QWidget(page);
        connector->setObjectName(QStringLiteral("RGBaglac") + n);
        auto* and_ = new QRadioButton(QStringLiteral("Ve"), connector);
        r.orButton = new QRadioButton(QStringLiteral("Veya"), connector);
        // "Ve" starts checked and only the "Veya" button is kept, so filterRows reports whether
        // the row is OR-joined.
        and_->setChecked(true);
        auto* cl = new QHBoxLayout(connector);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->addWidget(and_);
        cl->addWidget(r.orButton);
        // The first row has nothing before it to join to, so its connector is hidden and its OR
        // flag stays false.
        connector->setVisible(i > 0);
        r.firstName = new QLabel(page);
        r.firstName->setObjectName(QStringLiteral("EDeger") + n + QStringLiteral("adi"));
        r.lastName = new QLabel(page);
        r.lastName->setObjectName(QStringLiteral("Edeger") + n + QStringLiteral("sadi"));
        // Both value edits are filtered so eventFilter can handle arrow keys and clear the name
        // labels.
        r.first->installEventFilter(this);
        r.last->installEventFilter(this);
        grid->addWidget(connector, i * 2, 0);
        grid->addWidget(r.field, i * 2, 1);
        grid->addWidget(r.first, i * 2, 2);
        grid->addWidget(copy, i * 2, 3);
        grid->addWidget(r.last, i * 2, 4);
        grid->addWidget(r.firstName, i * 2 + 1, 2);
        grid->addWidget(r.lastName, i * 2 + 1, 4);
        rows_ << r;
    }
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    order_ = new QComboBox(page);
    order_->setObjectName(QStringLiteral("OrderByEdit"));
    order_->setMinimumWidth(150);
    group_ = new QComboBox(page);
    group_->setObjectName(QStringLiteral("GruplaE"));
    group_->setMinimumWidth(150);
    pageLength_ = new QLineEdit(page);
    pageLength_->setObjectName(QStringLiteral("ESS"));
    extra_ = new QLineEdit(page);
    extra_->setObjectName(QStringLiteral("EkWhere"));
    auto* extraBox = new QGroupBox(QStringLiteral("Ek Koşullar"), page);
    extraBox->setObjectName(QStringLiteral("GBEkWhere"));
    auto* el = new QVBoxLayout(extraBox);
    el->addWidget(extra_);
    el->addWidget(new QLabel(QStringLiteral("Örnek : AND KODU LIKE 'AHMET*' AND YASI>21"), extraBox));
    // The report design form opens from the group's title.
    extraBox->installEventFilter(this);

    auto* typeBox = new QGroupBox(QStringLiteral("Çıktı Şekli"), page);
    typeBox->setObjectName(QStringLiteral("RG"));
    auto* tl = new QVBoxLayout(typeBox);
    // Button ids are the list positions, and the code compares them with OutputType values as
    // ints, so this list must follow that enum's order.
    types_ = new QButtonGroup(this);
    const QStringList items{QStringLiteral("&1 Ekran I"),      QStringLiteral("&2 Ekran II"),  QStringLiteral("&3 Excele Gönder"),
                            QStringLiteral("&4 Dosyaya Ekle"), QStringLiteral("&5 Grafik Çiz"), QStringLiteral("&6 XML Oluştur"),
                            QStringLiteral("&7 Tasarım Raporu"), QStringLiteral("&8 Tasarım Raporu 2")};
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), typeBox);
        types_->addButton(b, i);
        tl->addWidget(b);
    }
    // Without the chart there is nothing to draw.
    types_->button(int(OutputType::Design))->setEnabled(bool(chartForm()));
    connect(types_, &QButtonGroup::idClicked, this, [this](int id) {
        // The design button shows only for DesignedFr3, a user level above 5 and a set layout
        // designer hook; setOutputType applies the same rule.
        design_->setVisible(id == int(OutputType::DesignedFr3) && sdm_.session().CurrentUserLevel > 5 && bool(layoutDesigner()));
    });

    auto* side = new QFormLayout;
    side->addRow(QStringLiteral("Göre &Sırala"), order_);
    side->addRow(QStringLiteral("Göre Grupla"), group_);
    side->addRow(QStringLiteral("Sayfadaki Satır Sayısı"), pageLength_);
    auto* right = new QVBoxLayout;
    right->addLayout(side);
    right->addWidget(typeBox);
    right->addStretch();
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addWidget(extraBox);
    top->addLayout(left, 3);
    top->addLayout(right, 1);
    page->setLayout(top);
}

void TFFilitre::buildDesignPage(QWidget* page)
{
    designPath_ = new QLabel(page);
    designPath_->setObjectName(QStringLiteral("LDosya"));
    designText_ = new QPlainTextEdit(page);
    designText_->setObjectName(QStringLiteral("MM"));
    designText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    fixed.setStyleHint(QFont::TypeWriter);
    designText_->setFont(fixed);
    wordWrap_ = new QCheckBox(QStringLiteral("Satır Kaydır"), page);
    connect(wordWrap_, &QCheckBox::toggled, this,
            [this](bool on) { designText_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); });
    auto* l = new QVBoxLayout(page);
    l->addWidget(designPath_);
    l->addWidget(designText_);
    l->addWidget(wordWrap_);
}

void TFFilitre::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading runs once. On failure, reject is queued so it runs after showEvent returns and the
    // dialog's own event loop is running.
    if (!loaded_ && !load())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

bool TFFilitre::load()
{
    // Set before any work, so a failed load is not retried on a later show.
    loaded_ = true;
    try {
        // The server engine picks a different definition path through rprFilePath.
        const bool server = sdm_.DB().engine() == Engine::PostgreSQL;
        const QString path = rprFilePath(sdm_.installDir(), name_, server);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw UserError(QDir::toNativeSeparators(path) + u' ' + sdm_.TranslateText(QStringLiteral("Rapor Dosyasi Bulunamadi")));
        sourceText_ = decodeUtf8OrCp1254(f.readAll());
        def_ = parseRprDefinition(name_, sourceText_);
        // A definition asking for DesignedFr3 without its layout file on disk falls back to
        // ScreenTwo.
        if (def_.outputType == int(OutputType::DesignedFr3)
            && !QFileInfo::exists(layoutPath(sdm_.installDir().root(), LayoutFamily::Second, def_.baseName())))
            def_.outputType = int(OutputType::ScreenTwo);
        writeRprWorkFiles(sdm_.installDir(), def_, sourceText_);
        designPath_->setText(QDir::toNativeSeparators(path));
        // Works on a copy because remove() changes the string in place; sourceText_ keeps its
        // carriage returns for writeRprWorkFiles.
        designText_->setPlainText(QString(sourceText_).remove(u'\r'));
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return false;
    }
    pageLength_->setText(sdm_.ReadPcConfig(kPrinter, kPageLines, QStringLiteral("75")));
    const QStringList fields = def_.fields();
    // Fields are added after each combo's leading empty item; saveDesign resets the combos before
    // calling load again, so the items are not duplicated.
    for (Row& r : rows_)
        r.field->addItems(fields);
    order_->addItem(QString());
    order_->addItems(fields);
    group_->addItem(QString());
    group_->addItems(fields);
    // The session's branch is a fixed filter of reports over branches.
    const QString branch = sdm_.DB().eSUBEID.trimmed();
    // The branch row is locked only when the SQL mentions SUBEID and the session has a non-empty
    // branch.
    if (def_.sql.contains(QLatin1String("SUBEID"), Qt::CaseInsensitive) && !branch.isEmpty()) {
        int at = -1;
        // Picks the row whose index equals SUBEID's position in the field list, checked only
        // within the row count. Fields [KODU, SUBEID] lock row 1; if SUBEID is absent or sits past
        // the last row, row 0 is used.
        for (int i = 0; i < rows_.size() && at < 0; ++i)
            if (fields.value(i).compare(QLatin1String("SUBEID"), Qt::CaseInsensitive) == 0)
                at = i;
        Row& r = rows_[at < 0 ? 0 : at];
        r.field->setCurrentText(QStringLiteral("SUBEID"));
        // setCurrentText on a non-editable combo only selects an existing item, so a missing
        // SUBEID is appended and then selected.
        if (r.field->currentText() != u"SUBEID") {
            r.field->addItem(QStringLiteral("SUBEID"));
            r.field->setCurrentText(QStringLiteral("SUBEID"));
        }
        r.first->setText(branch);
        r.last->setText(branch);
        // Disabled widgets still return their text, so filterRows always sends this branch filter.
        r.field->setEnabled(false);
        r.first->setEnabled(false);
        r.last->setEnabled(false);
    }
    title_->setText(def_.title.trimmed());
    setOutputType(def_.outputType);
    // Focus goes to the first enabled field combo, skipping a locked branch row.
    for (const Row& r : rows_)
        if (r.field->isEnabled()) {
            r.field->setFocus();
            break;
        }
    return true;
}

// With no button checked this returns 0, the first output type.
int TFFilitre::outputType() const { return types_->checkedId() < 0 ? 0 : types_->checkedId(); }

void TFFilitre::setOutputType(int type)
{
    // An out-of-range type has no button, which leaves the previous selection checked.
    if (QAbstractButton* b = types_->button(type))
        b->setChecked(true);
    design_->setVisible(type == int(OutputType::DesignedFr3) && sdm_.session().CurrentUserLevel > 5 && bool(layoutDesigner()));
}

QList<FilterRow> TFFilitre::filterRows() const
{
    QList<FilterRow> out;
    for (const Row& r : rows_)
        out << FilterRow{r.field->currentText(), r.first->text(), r.last->text(), r.orButton->isChecked()};
    return out;
}

RprRunRequest TFFilitre::request() const
{
    RprRunRequest req;
    req.rows = filterRows();
    req.extra = extra_->text();
    req.sortField = order_->currentText();
    req.groupField = group_->currentText();
    return req;
}

void TFFilitre::runButton()
{
    // Tab index 1 is the design tab, where the button saves instead of running.
    if (pages_->currentIndex() == 1)
        saveDesign();
    else
        report();
}

void TFFilitre::report()
{
    try {
        const QDate today = QDate::currentDate();
        const RprRun run = runRprDefinition(sdm_, def_, request(), today);
        // A config switch shows the final SQL before any output.
        if (sdm_.ReadConfig(QStringLiteral("Rapor Tasarım"), QStringLiteral("Raporlarken SQL i Filitreleri ile Birlikte Göster"), QStringLiteral("0")) == u"1")
            sdm_.ShowInfo(run.statement.sql);
        if (!run.query)
            return;
        const int type = outputType();
        const QString title = title_->text().trimmed();
        if (type == int(OutputType::Design)) {
            chartForm()(this, run.statement.sql, run.statement.params, run.data);
            return;
        }
        if (type == int(OutputType::DesignedFrf) || type == int(OutputType::DesignedFr3)) {
            PrintRequest print;
            // The layout file name is the definition's base name plus ".FRF" or ".FR3", chosen by
            // the output type.
            print.layout = def_.baseName() + (type == int(OutputType::DesignedFrf) ? QStringLiteral(".FRF") : QStringLiteral(".FR3"));
            print.datasets << PrintDataset{QStringLiteral("Master"), run.data.rows()};
            printLayoutRequest(sdm_, this, print);
            return;
        }
        // A non-empty page length is stored before the text run, which reads it from config; the
        // edit is reloaded from config afterwards.
        if (!pageLength_->text().trimmed().isEmpty())
            sdm_.WritePcConfig(kPrinter, kPageLines, pageLength_->text().trimmed());
        // The template as this run prints it (the group mark included).
        RprDefinition printed = run.definition;
        // Rewrites the work files from this run's definition, so the text output uses the template
        // as this run prints it.
        writeRprWorkFiles(sdm_.installDir(), printed, sourceText_);
        ScreenChannels channels(sdm_, this);
        channels.setTitles(title, run.condition.summary);
        TextReportRun text;
        // Backslashes become slashes so fileName() keeps only the last path part on any platform,
        // for example "SATIS\\GUNLUK" gives "GUNLUK".
        text.templateName = QFileInfo(QString(name_).replace(u'\\', u'/')).fileName();
        text.type = OutputType(type);
        text.context = textReportContext(sdm_, text.templateName, title, run.condition, today, QTime::currentTime());
        // Per-row forms run the template once for each data row with that row's index; other
        // reports run once with row 0.
        if (def_.isPerRowForm()) {
            text.option = sdm_.ReadConfig(kPrinter, QStringLiteral("Şablon Standart Printer"), QString());
            for (int row = 0; row < run.data.rowCount(); ++row)
                runTextReport(text, sdm_.installDir(), run.data, row, run.data, channels, sdm_.prompter());
        } else {
            runTextReport(text, sdm_.installDir(), run.data, 0, run.data, channels, sdm_.prompter());
        }
        pageLength_->setText(sdm_.ReadPcConfig(kPrinter, kPageLines, QStringLiteral("75")));
    } catch (const UserError& e) {
        // Errors of the SilentAbort type end the run without a message.
        if (!dynamic_cast<const SilentAbort*>(&e))
            sdm_.ShowError(e.message());
    }
}

void TFFilitre::saveDesign()
{
    if (!sdm_.prompter().askYesNo(QStringLiteral("Rapor Tasarımında Değişiklikleri kaydetmek İstiyor musunuz")))
        return;
    const QString path = rprFilePath(sdm_.installDir(), name_, sdm_.DB().engine() == Engine::PostgreSQL);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        sdm_.ShowError(QDir::toNativeSeparators(path) + QStringLiteral(" yazılamadı: ") + f.errorString());
        return;
    }
    // The text is written as UTF-8 with CRLF line ends, replacing the whole file.
    f.write(designText_->toPlainText().replace(u'\n', QStringLiteral("\r\n")).toUtf8());
    f.close();
    sdm_.ShowInfo(QStringLiteral("Yaptığınız Değişiklikler Kaydedildi."));
    // Each field combo is reduced to its single empty item before load refills the combos.
    for (Row& r : rows_) {
        r.field->clear();
        r.field->addItem(QString());
    }
    order_->clear();
    group_->clear();
    load();
}

void TFFilitre::pageChanged(int index)
{
    // The password is asked once per dialog. On refusal, the switch back to tab 0 emits
    // currentChanged(0) again, which restores the report-tab button text.
    if (index == 1 && !designAllowed_) {
        designAllowed_ = AskFeaturePassword(sdm_, QStringLiteral("Rapor Tasarıma Giriş Şifresi"));
        if (!designAllowed_) {
            pages_->setCurrentIndex(0);
            return;
        }
    }
    const bool design = index == 1;
    run_->setText(design ? QStringLiteral("Kayde&t") : QStringLiteral("&Raporla"));
    wordWrap_->setVisible(design);
    // On the design tab the window title shows the report name.
    setWindowTitle(design ? name_ : QStringLiteral("Sorgu"));
    if (design)
        showMaximized();
}

void TFFilitre::addToMenu()
{
    if (!sdm_.prompter().askYesNo(QStringLiteral("Seçtiğiniz Rapor Raporlar Menüsüne Eklenecek ; Emin misiniz ?")))
        return;
    try {
        // Works on a copy so the menu entry uses the shown title without changing def_.
        RprDefinition d = def_;
        d.title = title_->text();
        addToUserMenu(sdm_, d);
        sdm_.ShowInfo(QStringLiteral("Seçtiğiniz Rapor Raporlar Menüsüne Eklendi."));
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void TFFilitre::designLayout()
{
    try {
        checkLayoutRight(sdm_, name_);
        if (!mayDesignLayouts(sdm_))
            return;
        // Runs the definition with the current filters so the designer gets real data in its
        // "Master" slot.
        const RprRun run = runRprDefinition(sdm_, def_, request(), QDate::currentDate());
        const QString path = layoutPath(sdm_.installDir().root(), LayoutFamily::Second, def_.baseName());
        // A missing layout file is created empty the first time.
        if (!QFileInfo::exists(path)) {
            saveLayout(Layout::empty(), path);
            sdm_.ShowInfo(QStringLiteral("Dizayn Dosyası Yaratıldı ; Rapor İçin FSDM.q tablosunu kullanınız..."));
        }
        // run.data is passed by address and lives only until this try block ends.
        layoutDesigner()(this, path, {DataSlot{QStringLiteral("Master"), &run.data}});
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void TFFilitre::rights()
{
    if (!AskSystemPassword(sdm_))
        return;
    FormRequest r;
    r.className = QStringLiteral("TFYetkiTDev");
    r.modal = true;
    r.condition = QStringLiteral("FORM = ?");
    r.params = {name_};
    openForm(sdm_, r);
}

void TFFilitre::stepDate(QLineEdit* edit, QLabel* label, int days)
{
    QDate d = QDate::fromString(edit->text(), QStringLiteral("dd.MM.yyyy"));
    // Empty or unparsable text starts from today before stepping.
    if (!d.isValid())
        d = QDate::currentDate();
    d = d.addDays(days);
    edit->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    label->setText(d.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + weekday(d));
}

void TFFilitre::stepValue(int row, QLineEdit* edit, QLabel* label, bool up)
{
    const QString field = rows_.at(row).field->currentText();
    if (field.isEmpty())
        return;
    try {
        // The base statement is built without filter rows; stepQuery builds the step SQL from it,
        // and the parameters are bound as the base ones followed by the step ones.
        const BoundSql base = preparedStatement(sdm_, def_, {}, QDate::currentDate());
        // An empty edit sends an empty string as the current value.
        const QVariant current = edit->text().isEmpty() ? QVariant(QString()) : filterValue(def_, field, edit->text(), QDate::currentDate());
        const BoundSql step = stepQuery(base.sql, field, current, up);
        const ResultSet r = sdm_.DB().query(step.sql, base.params + step.params);
        // With no neighbouring value the edit and its label stay unchanged.
        if (r.isEmpty())
            return;
        edit->setText(r.value(0, 0).toString());
        // The label takes the first column found among fieldADI, fieldNAME and ADI.
        for (const QString& c : QStringList{field + QStringLiteral("ADI"), field + QStringLiteral("NAME"), QStringLiteral("ADI")}) {
            if (r.indexOf(c) >= 0) {
                label->setText(r.value(0, c).toString());
                break;
            }
        }
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

bool TFFilitre::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse press on the extra-condition group opens the report design; returning false still
    // lets the group handle the press.
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == u"GBEkWhere") {
        openReportDesign(sdm_, this, {}, rprFilePath(sdm_.installDir(), name_, sdm_.DB().engine() == Engine::PostgreSQL));
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    for (int i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_.at(i);
        // Only this row's two value edits are handled; other watched objects move on to the next
        // row.
        QLineEdit* edit = watched == r.first ? r.first : watched == r.last ? r.last : nullptr;
        if (!edit)
            continue;
        QLabel* label = edit == r.first ? r.firstName : r.lastName;
        // The row counts as a date when its field's typeMark is 'D'.
        const bool date = !r.field->currentText().isEmpty() && def_.typeMark(r.field->currentText()) == u'D';
        if (date) {
            // Any key pressed in an empty date edit first fills it with today.
            if (edit->text().isEmpty())
                edit->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
            if (isArrow(key)) {
                stepDate(edit, label, key == Qt::Key_Up ? -1 : 1);
                return true;
            }
        } else if (isArrow(key)) {
            stepValue(i, edit, label, key == Qt::Key_Up);
            return true;
        }
        // Other keys clear the name label because the value may change; Left and Right only move
        // the cursor.
        if (key != Qt::Key_Left && key != Qt::Key_Right)
            label->clear();
        return false;
    }
    // Key presses from objects that are not value edits go to the base filter.
    return QDialog::eventFilter(watched, event);
}

// Checks the user's right to run the report and that the definition file exists before opening the
// filter form modally.
void RunRprReport(TFSDM& sdm, QWidget* parent, const QString& name)
{
    try {
        if (!mayRunReport(sdm, name))
            return;
        const QString path = rprFilePath(sdm.installDir(), name, sdm.DB().engine() == Engine::PostgreSQL);
        if (!QFileInfo::exists(path)) {
            sdm.ShowError(QDir::toNativeSeparators(path) + u' ' + QStringLiteral("Dosyası Bulunamadı"));
            return;
        }
        TFFilitre form(sdm, name, parent);
        form.exec();
    } catch (const UserError& e) {
        if (!dynamic_cast<const SilentAbort*>(&e))
            sdm.ShowError(e.message());
    }
}

}  // namespace morvena::reports
