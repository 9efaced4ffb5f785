// TFStdAdo: layout, design file, show steps, column filters, search,
// extra filter, date filter and sorting.
#include "forms/ui/tfstdado.h"

#include "core/language.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "forms/tddset.h"
#include "forms/ui/fieldeditors.h"
#include "forms/ui/filterrow.h"
#include "forms/ui/tnmfile.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvena {

namespace {

// Auto-raised tool button with an object name and text; the parent takes ownership.
QToolButton* titleButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

TFStdAdo::TFStdAdo(TFSDM& sdm, const QString& componentName, const QString& caption, QWidget* parent)
    : StdListForm(sdm, componentName, caption, parent)
{
    buildLayout();
    buildPopup();
    // The older forms' own title and row colours.
    DBG_->setRole(ListGrid::Role::List);
    DBD_->setRole(ListGrid::Role::Detail);
    RDBD_->setRole(ListGrid::Role::RecordDetail);
}

void TFStdAdo::buildLayout()
{
    // takeCentralWidget detaches the page stack without deleting it, so it can sit under the title
    // panel in a new central widget.
    QWidget* pages = takeCentralWidget();
    auto* central = new QWidget(this);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);

    // Title panel: the page title and the small buttons of the form.
    Panel1_ = new QWidget(central);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    Panel1_->setAutoFillBackground(true);
    titleLayout_ = new QHBoxLayout(Panel1_);
    titleLayout_->setContentsMargins(4, 2, 4, 2);
    LOGO_ = titleButton(QStringLiteral("LOGO"), QStringLiteral("i"), Panel1_);
    title_ = new QLabel(caption_, Panel1_);
    title_->setObjectName(QStringLiteral("LBaslik"));
    QFont f = title_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    title_->setFont(f);
    LogImage_ = titleButton(QStringLiteral("LogImage"), QStringLiteral("Log"), Panel1_);
    GuvenlikImage_ = titleButton(QStringLiteral("GuvenlikImage"), QStringLiteral("Yetki"), Panel1_);
    RapImg_ = titleButton(QStringLiteral("RapImg"), QStringLiteral("Rapor"), Panel1_);
    SBHelp_ = titleButton(QStringLiteral("SBHelp"), QStringLiteral("?"), Panel1_);
    titleLayout_->addWidget(LOGO_);
    titleLayout_->addWidget(title_, 1);
    titleLayout_->addWidget(LogImage_);
    titleLayout_->addWidget(GuvenlikImage_);
    titleLayout_->addWidget(RapImg_);
    titleLayout_->addWidget(SBHelp_);
    connect(LOGO_, &QToolButton::clicked, this, &TFStdAdo::logoClicked);
    connect(LogImage_, &QToolButton::clicked, this, &TFStdAdo::recordHistory);
    connect(GuvenlikImage_, &QToolButton::clicked, this, &TFStdAdo::rightsDefinitions);
    connect(RapImg_, &QToolButton::clicked, this, &TFStdAdo::reportDesign);
    // Help does nothing while no help seam is set.
    connect(SBHelp_, &QToolButton::clicked, this, [this] {
        if (seams_.help)
            seams_.help(formName());
    });
    centralLayout->addWidget(Panel1_);
    centralLayout->addWidget(pages, 1);
    setCentralWidget(central);

    // Search bar under the list.
    GBALt_ = new QWidget(TSG_);
    GBALt_->setObjectName(QStringLiteral("GBALt"));
    auto* searchLayout = new QHBoxLayout(GBALt_);
    searchLayout->setContentsMargins(2, 2, 2, 2);
    LBul_ = new QLabel(GBALt_);
    LBul_->setObjectName(QStringLiteral("LBul"));
    EAra_ = new QLineEdit(GBALt_);
    EAra_->setObjectName(QStringLiteral("EAra"));
    // Lets eventFilter turn Home, End, Up and Down in the search box into moves of the list
    // cursor.
    EAra_->installEventFilter(this);
    BBul_ = new QToolButton(GBALt_);
    BBul_->setObjectName(QStringLiteral("BBul"));
    BBul_->setText(QStringLiteral("&Bul"));
    EkFilitre_ = new QLabel(GBALt_);
    EkFilitre_->setObjectName(QStringLiteral("EkFilitre"));
    EkFilitre_->hide();
    cbTarihFiltreVar_ = new QCheckBox(QStringLiteral("Tari&h Filtresi Var"), GBALt_);
    cbTarihFiltreVar_->setObjectName(QStringLiteral("cbTarihFiltreVar"));
    cbTarihFiltreVar_->hide();
    SBEkFilitre_ = titleButton(QStringLiteral("SBEkFilitre"), QStringLiteral("Ek Filitre"), GBALt_);
    auto* clearPanel = new QWidget(GBALt_);
    clearPanel->setObjectName(QStringLiteral("PFilitreSil"));
    auto* clearLayout = new QHBoxLayout(clearPanel);
    clearLayout->setContentsMargins(0, 0, 0, 0);
    SBSil_ = titleButton(QStringLiteral("SBSil"), QStringLiteral("X"), clearPanel);
    clearLayout->addWidget(SBSil_);
    searchLayout->addWidget(LBul_);
    searchLayout->addWidget(EAra_, 1);
    searchLayout->addWidget(BBul_);
    // Adding LCount_ here reparents the row counter into the search bar.
    searchLayout->addWidget(LCount_);
    searchLayout->addWidget(EkFilitre_);
    searchLayout->addWidget(cbTarihFiltreVar_);
    searchLayout->addWidget(SBEkFilitre_);
    searchLayout->addWidget(clearPanel);
    listLayout_->addWidget(GBALt_);
    // autoSearchLimit is read again on each edit; with the default of 100, an 80-row list is
    // searched per keystroke, while a 500-row list waits for Enter or the Bul button.
    connect(EAra_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Small lists are searched while typing; large ones on Enter.
        if (totalRows_ <= autoSearchLimit())
            Bul(text);
    });
    connect(EAra_, &QLineEdit::returnPressed, this, &TFStdAdo::search);
    connect(BBul_, &QToolButton::clicked, this, &TFStdAdo::search);
    connect(SBEkFilitre_, &QToolButton::clicked, this, &TFStdAdo::editExtraFilter);
    connect(SBSil_, &QToolButton::clicked, this, [this] {
        // Clears every column filter at once and requeries.
        filterRow_->clear();
        rebuildQuery();
    });
    connect(cbTarihFiltreVar_, &QCheckBox::toggled, this, &TFStdAdo::dateFilterToggled);

    // Button bar of the list page: ten equal slots.
    auto* print = makeAction(QStringLiteral("actYaz"), QStringLiteral("Ya&z"));
    connect(print, &QAction::triggered, this, &TFStdAdo::printRecord);
    auto* list = makeAction(QStringLiteral("actListele"), QStringLiteral("&Listele"));
    // A UserError from the report is shown as a message instead of leaving the slot.
    connect(list, &QAction::triggered, this, [this] {
        try {
            listReport();
        } catch (const UserError& e) {
            showError(e.message());
        }
    });
    Panel4_ = new QWidget(TSG_);
    Panel4_->setObjectName(QStringLiteral("Panel4"));
    auto* bar = new QHBoxLayout(Panel4_);
    bar->setContentsMargins(2, 2, 2, 2);
    // Each button gets stretch 1 so the ten share the width; each action is looked up by name, so
    // actYaz and actListele must be made before this loop.
    for (const char* name : {"actEkle", "actYenile", "actSil", "actSec", "actCogalt", "actDetay", "actYaz", "actListele", "actFiltrele",
                             "actKapat"})
        bar->addWidget(barButton(action(QString::fromLatin1(name)), Panel4_), 1);
    listLayout_->addWidget(Panel4_);

    // The record page's own print button.
    auto* savePrint = makeAction(QStringLiteral("actKaydetYazdir"), QStringLiteral("Kaydet ve Ya&zdır"));
    connect(savePrint, &QAction::triggered, this, [this] {
        // A record being browsed (recNo 0 or more) is put in edit so saveRecord has a change to
        // save; savingAndNew_ is true only for the duration of that call.
        TDDSet& ds = *list_;
        if (ds.state() == TDDSet::State::Browse && ds.recNo() >= 0)
            ds.edit();
        savingAndNew_ = true;
        const bool saved = saveRecord();
        savingAndNew_ = false;
        if (!saved)
            return;
        // Prints only after a successful save; mode 1 then closes with modal result 1, other modes
        // go back to the list page.
        printRecord();
        if (mode_ == 1) {
            modalResult_ = 1;
            close();
        } else {
            setPage(ListPage);
        }
    });
    // Puts the button at index 3 of the record page's button row.
    static_cast<QHBoxLayout*>(recordButtons_->layout())->insertWidget(3, barButton(savePrint, recordButtons_));
}

QString TFStdAdo::designFilePath() const { return TnmFile(sdm_.installDir(), formName()).path(); }

int TFStdAdo::autoSearchLimit()
{
    bool ok = false;
    // Any text that does not parse as an integer falls back to 100; " 250 " gives 250, and 0 means
    // only an empty list is searched while typing.
    const int n = sdm_.ReadConfig(QStringLiteral("Genel Tanimlar"), QStringLiteral("NORMAL MOD da otomatik arama yapilacak maximum kayit sayisi"),
                                  QStringLiteral("100"))
                      .trimmed()
                      .toInt(&ok);
    return ok ? n : 100;
}

// --- Creation, design file, showing --------------------------------------------

void TFStdAdo::createForm()
{
    TnmFile file(sdm_.installDir(), formName());
    // Only the value "2" opens the form maximised.
    if (file.read(QStringLiteral("Gorunum"), QStringLiteral("Ilk Form Buyuklugu (1:Normal,2:Max)"), QStringLiteral("1")) == QLatin1String("2"))
        setWindowState(windowState() | Qt::WindowMaximized);
    bool ok = false;
    // The session's row limit is the default; a non-number or a value of 0 or less becomes 1000.
    maxRows_ = file.read(QStringLiteral("Max"), QStringLiteral("Açılırken Max Kayıt"), sdm_.session().ListRowLimit).trimmed().toInt(&ok);
    if (!ok || maxRows_ <= 0)
        maxRows_ = 1000;
    file.save();
}

namespace {

// A dataset that has never been open learns its fields from an empty read.
void learnFields(TDDSet& ds)
{
    // A filter of 1=0 opens the dataset with no rows, just to learn its fields; the filter and its
    // parameters are put back afterwards, and an open failure is swallowed.
    if (ds.isOpen() || ds.fieldCount() > 0)
        return;
    const QString filter = ds.eFilter;
    const QVariantList params = ds.eFilterParams;
    ds.eFilter = QStringLiteral("1=0");
    ds.eFilterParams.clear();
    try {
        ds.open();
    } catch (const UserError&) {
        // The show step reports an open failure with its repair question.
    }
    ds.eFilter = filter;
    ds.eFilterParams = params;
}

}  // namespace

void TFStdAdo::fillSectionFromGrid(TnmFile& file, const QString& section, ListGrid* grid, TDDSet* ds)
{
    // The columns the form declared (or every field but secrets), with
    // their titles and widths: what the user is meant to see.
    const bool wasOpen = ds->isOpen();
    // wasOpen is taken before learnFields, so a dataset opened only to learn its fields is closed
    // again.
    learnFields(*ds);
    const int fallback = grid->horizontalHeader()->defaultSectionSize();
    for (const ListGrid::Column& c : grid->shownColumns())
        file.set(section, c.field, (c.caption.isEmpty() ? c.field : c.caption) + u',' + QString::number(c.width > 0 ? c.width : fallback));
    if (!wasOpen)
        ds->close();
}

void TFStdAdo::createDesignFile(TnmFile& file)
{
    fillSectionFromGrid(file, QStringLiteral("Alanlar"), DBG_, list_);
    // Columns that must have a value are the required fields.
    if (isPlainIdentifier(list_->eTableName)) {
        const TableInfo info = sdm_.DB().tableInfo(list_->eTableName);
        for (const ColumnInfo& c : info.columns)
            if (c.notNull && !c.identity)
                file.set(QStringLiteral("Zorunlu Alanlar"), c.name, c.name);
    }
}

QList<ListGrid::Column> TFStdAdo::columnsOf(const TnmFile& file, const QString& section, const ListGrid& grid, TDDSet& ds) const
{
    QList<ListGrid::Column> columns;
    // Columns follow the file's key order, and a key the dataset does not know is dropped.
    for (const QString& key : file.keys(section)) {
        // The file may be edited by hand: only fields of the dataset are
        // used (the grid never shows a password or hash).
        if (!ds.knowsField(key))
            continue;
        const QString entry = file.value(section, key);
        // What the form declared of the column (lookup, calculated) stays.
        ListGrid::Column c;
        if (const ListGrid::Column* declared = grid.designedColumn(key))
            c = *declared;
        c.field = key;
        // Only field, caption and width come from the file; everything else is the grid's declared
        // column, or defaults.
        c.caption = TnmFile::titleOf(entry);
        c.width = TnmFile::widthOf(entry);
        columns.append(c);
    }
    return columns;
}

void TFStdAdo::AlanlariOku()
{
    TnmFile file(sdm_.installDir(), formName());
    const bool wasOpen = list_->isOpen();
    // Fields are learned before the design file may be created from them.
    learnFields(*list_);
    if (!file.hasColumns())
        createDesignFile(file);
    dateFilter_ = file.read(QStringLiteral("Genel"), QStringLiteral("Tarih Filitresi Aktif"), QStringLiteral("0")) == QLatin1String("1");
    if (dateFilter_) {
        dateColumn_ = file.read(QStringLiteral("Genel"), QStringLiteral("Tablodaki Tarih Alaninin Adi"), QStringLiteral("TARIH")).trimmed();
        // The date filter stays on only when the dataset has the named column.
        dateFilter_ = list_->knowsField(dateColumn_);
        dateHasTime_ = file.read(QStringLiteral("Genel"), QStringLiteral("Tablodaki Tarih Filtresi Alanı Saat Bilgisi İçeriyor"),
                                 QStringLiteral("0"))
                       == QLatin1String("1");
    }
    DBG_->setColumns(columnsOf(file, QStringLiteral("Alanlar"), *DBG_, *list_));
    // Rebuilt after setColumns, so the filter edits follow the columns just read.
    filterRow_->rebuild();
    listTitle_ = file.read(QStringLiteral("Başlık"), QStringLiteral("Liste Başlığı"), caption_);
    recordTitle_ = file.read(QStringLiteral("Başlık"), QStringLiteral("Kart Başlığı"), caption_);
    detailTitle_ = file.read(QStringLiteral("Başlık"), QStringLiteral("Detay Başlığı"), caption_);
    DBG_->setReadOnly(file.read(QStringLiteral("Genel"), QStringLiteral("Listeden Bilgi Girilemesin"), QStringLiteral("0")) == QLatin1String("1"));
    if (detail_) {
        DBD_->setReadOnly(file.read(QStringLiteral("Genel"), QStringLiteral("Detay Listeden Bilgi Girilemesin"), QStringLiteral("0"))
                          == QLatin1String("1"));
        // A missing detail section is written from the detail grid before being read back.
        if (file.keys(QStringLiteral("Detay Alanlar")).isEmpty())
            fillSectionFromGrid(file, QStringLiteral("Detay Alanlar"), DBD_, detail_);
        DBD_->setColumns(columnsOf(file, QStringLiteral("Detay Alanlar"), *DBD_, *detail_));
    }
    if (recordDetail_) {
        const QString section = QStringLiteral("Record Form Detay Alanlar");
        if (file.keys(section).isEmpty())
            fillSectionFromGrid(file, section, RDBD_, recordDetail_);
        RDBD_->setColumns(columnsOf(file, section, *RDBD_, *recordDetail_));
        const QStringList keys = file.keys(section);
        const QString params = QStringLiteral("Record Form Detay Parametreleri");
        file.read(params, QStringLiteral("Edit Buton Kolonu"), keys.value(0).toUpper());
        file.read(params, QStringLiteral("Otomatik Acilacak Kolon"), keys.value(1).toUpper());
    }
    // Required fields are the keys of the section, not its values.
    required_ = file.keys(QStringLiteral("Zorunlu Alanlar"));

    // Tabs: the first column of the statement, else the numbered values.
    const QString tabSection = QStringLiteral("Ilk Formdaki Tab Ayarlari");
    QString tabColumn = file.read(tabSection, QStringLiteral("Tab de kullanilacak Alan"), QString()).trimmed();
    // A tab column the dataset does not know turns tabs off, and no values are read.
    if (!list_->knowsField(tabColumn))
        tabColumn.clear();
    const int tabWidth = file.read(tabSection, QStringLiteral("Tab Genisligi"), QStringLiteral("0")).toInt();
    QStringList values;
    if (!tabColumn.isEmpty()) {
        const QString sql = file.value(tabSection, QStringLiteral("SQL")).trimmed();
        if (!sql.isEmpty()) {
            try {
                // The first column of each row becomes a tab value; a failing query is shown and
                // leaves no values.
                const ResultSet r = sdm_.DB().query(sql);
                for (int i = 0; i < r.rowCount(); ++i)
                    values << r.value(i, 0).toString();
            } catch (const UserError& e) {
                sdm_.ShowError(e.message());
            }
        } else {
            // Keys 1 to 100 are tried and empty ones skipped, so keys 1, 2 and 5 give three tabs.
            for (int n = 1; n <= 100; ++n) {
                const QString v = file.value(tabSection, QString::number(n));
                if (!v.isEmpty())
                    values << v;
            }
        }
    }
    // filterTabCaptions is called only when there are values.
    buildTabs(tabColumn, values.isEmpty() ? QStringList() : filterTabCaptions(values), tabWidth);
    // A file that cannot be written is only reported on the status line.
    if (!file.save())
        sdm_.ShowStatus(QStringLiteral("Form tasarım dosyası yazılamadı: ") + file.path());
    if (!wasOpen && list_->isOpen())
        list_->close();
    afterDesignRead();

    // The date filter starts on today in the list mode.
    cbTarihFiltreVar_->setVisible(dateFilter_ && hasExtraFilter());
    if (dateFilter_ && hasExtraFilter()) {
        if (QLineEdit* e = filterRow_->edit(dateColumn_)) {
            if (!datePicker_) {
                // Created once as a child of the date filter edit, which it covers; the filter on
                // the edit keeps it sized on resize.
                datePicker_ = new QDateEdit(e);
                datePicker_->setObjectName(QStringLiteral("dtp") + dateColumn_.toUpper());
                datePicker_->setCalendarPopup(true);
                datePicker_->setDisplayFormat(kDateFormat);
                e->installEventFilter(this);
                connect(datePicker_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
                    QLineEdit* edit = filterRow_->edit(dateColumn_);
                    // A date is copied into the filter edit only while the checkbox is ticked.
                    if (!edit || !cbTarihFiltreVar_->isChecked())
                        return;
                    edit->setText(d.toString(kDateFormat));
                    rebuildQuery();
                });
            }
            placeDatePicker();
            // The signal blockers stop dateFilterToggled and dateChanged from requerying while
            // today's date is put in; other modes only hide the picker.
            if (mode_ == 0) {
                const QSignalBlocker block(cbTarihFiltreVar_);
                e->setText(QDate::currentDate().toString(kDateFormat));
                cbTarihFiltreVar_->setChecked(true);
                const QSignalBlocker blockPicker(datePicker_);
                datePicker_->setDate(QDate::currentDate());
                datePicker_->show();
            } else {
                datePicker_->hide();
            }
        }
    }
}

void TFStdAdo::placeDatePicker()
{
    if (datePicker_ && datePicker_->parentWidget())
        datePicker_->setGeometry(datePicker_->parentWidget()->rect());
}

void TFStdAdo::runShowSteps()
{
    // Tab conditions are cleared before the design file is read again.
    tabCondition_.reset();
    action(QStringLiteral("actVazgec"))->setVisible(true);
    AlanlariOku();
    openListOnShow();
    removeUnusedPages();
    activateModePage();
    applyRights();
    // Without the right to change rows the list is only read.
    if (!rightEdit_)
        DBG_->setReadOnly(true);
    // Mode 0 focuses the list search, mode 2 the detail search, any other mode focusOnShow.
    if (mode_ == 0)
        EAra_->setFocus();
    else if (mode_ == 2)
        EAraD_->setFocus();
    else
        focusOnShow();
    const QList<int> columns = DBG_->visibleColumns();
    const bool english = sdm_.session().CurrentLanguage.compare(QLatin1String("ENGLISH"), Qt::CaseInsensitive) == 0;
    if (!columns.isEmpty()) {
        LBul_->setText(DBG_->fieldAt(columns.first()));
        // With a first visible column ADI captioned "Adı", the Turkish button reads "&Bul  Adı".
        BBul_->setText((english ? QStringLiteral("&Find ") : QStringLiteral("&Bul  ")) + DBG_->captionAt(columns.first()));
    }
    RecordFormName(sdm_, caption_);
    ApplyCaptionFile(this, captionFilePath(), captionLanguage());
    // Every title image needs hasSecurityImages; the rights button also needs security on, and the
    // log button a database user code.
    GuvenlikImage_->setVisible(hasSecurityImages() && sdm_.session().SecurityActive);
    LogImage_->setVisible(hasSecurityImages() && !sdm_.DB().eUserCode.isEmpty());
    RapImg_->setVisible(hasSecurityImages());
    SBEkFilitre_->setVisible(hasExtraFilter());
}

QString TFStdAdo::openFailureQuestion(const QString& error, const TDDSet&) const
{
    return error + QStringLiteral(" :  Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?");
}

void TFStdAdo::showTitle(const QString& title) { title_->setText(title); }

void TFStdAdo::connectionReopened()
{
    // The title panel turns maroon: this form's data came over a new connection.
    QPalette p = Panel1_->palette();
    // Both the panel and the title label get the palette so the label's text turns white as well.
    p.setColor(QPalette::Window, QColor(0x80, 0x00, 0x00));
    p.setColor(QPalette::WindowText, Qt::white);
    Panel1_->setPalette(p);
    title_->setPalette(p);
}

// --- Conditions, search, sorting ---------------------------------------------

SqlCondition TFStdAdo::userCondition()
{
    // A filter with no field kind, blank text, or a column the grid does not show (when it shows
    // any) is marked valid and adds nothing.
    SqlCondition c;
    const QList<ListGrid::Column>& shown = DBG_->columns();
    for (const QString& key : filterRow_->fields()) {
        const QString text = filterRow_->text(key);
        const std::optional<FieldKind> kind = listFieldKind(key);
        const bool hidden = !shown.isEmpty() && std::none_of(shown.begin(), shown.end(), [&](const ListGrid::Column& col) {
            return col.field.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (!kind || text.trimmed().isEmpty() || hidden) {
            filterRow_->setValid(key, true);
            continue;
        }
        FilterColumn column =
            DBG_->filterColumn(key.compare(QLatin1String("HESAPKODU"), Qt::CaseInsensitive) == 0 ? QStringLiteral("KODU") : key, *kind);
        // Times are taken into account only on the date column, and only when the design file says
        // it holds times.
        column.hasTime = dateHasTime_ && column.field.compare(dateColumn_, Qt::CaseInsensitive) == 0;
        const std::optional<SqlCondition> cond = columnFilterCondition(column, text);
        // Text that gives no condition marks its edit invalid and is left out rather than failing
        // the query.
        filterRow_->setValid(key, cond.has_value());
        if (cond)
            c.andWith(*cond);
    }
    if (const auto own = ownDateCondition())
        c.andWith(*own);
    if (tabCondition_)
        c.andWith(*tabCondition_);
    // The extra filter is SQL by design; its password guards it.
    if (hasExtraFilter() && !extraFilter_.trimmed().isEmpty())
        c.andWith({u'(' + extraFilter_ + u')', {}});
    return c;
}

void TFStdAdo::search()
{
    try {
        Bul(EAra_->text());
    } catch (const UserError& e) {
        showError(e.message());
    }
}

void TFStdAdo::editExtraFilter()
{
    // Needs the extra filter feature and its password.
    if (!hasExtraFilter() || !AskFeaturePassword(sdm_, QStringLiteral("Ek Filitre Şifresi")))
        return;
    QString text = extraFilter_;
    // Cancelling or leaving the text unchanged does not requery; the stored text is trimmed and
    // the label hidden when empty.
    if (!sdm_.prompter().askText(QStringLiteral("Ek Filitreyi Giriniz"), QStringLiteral("Ek Filitre"), text) || text == extraFilter_)
        return;
    extraFilter_ = text.trimmed();
    EkFilitre_->setText(extraFilter_);
    EkFilitre_->setVisible(!extraFilter_.isEmpty());
    rebuildQuery();
}

void TFStdAdo::dateFilterToggled(bool on)
{
    QLineEdit* e = filterRow_->edit(dateColumn_);
    if (!e)
        return;
    if (on) {
        const QString before = e->text();
        // A text that does not parse as dd.MM.yyyy, including an empty one, is replaced by today's
        // date.
        QDate d = QDate::fromString(e->text().trimmed(), kDateFormat);
        if (!d.isValid()) {
            d = QDate::currentDate();
            e->setText(d.toString(kDateFormat));
        }
        if (datePicker_) {
            const QSignalBlocker block(datePicker_);
            datePicker_->setDate(d);
            datePicker_->show();
        }
        // Requeries only if the edit's text changed, since the picker update is blocked from doing
        // it.
        if (e->text() != before)
            rebuildQuery();
        return;
    }
    if (datePicker_)
        datePicker_->hide();
    // Turning off clears the edit and requeries only if it held text.
    if (!e->text().isEmpty()) {
        e->clear();
        rebuildQuery();
    }
}

void TFStdAdo::headerClicked(int logical, Qt::KeyboardModifiers)
{
    const QString field = DBG_->fieldAt(logical);
    // Only a column with a plain identifier as its field can sort.
    if (!isPlainIdentifier(field))
        return;
    // The dataset's own order is kept once, on the first sort click.
    if (!orderKept_) {
        designedOrder_ = list_->eOrder;
        orderKept_ = true;
    }
    // A second click returns the list to its own order.
    if (sortColumn_ == field) {
        // Clicking the sorted column again restores the kept order and removes the highlight;
        // clicking another switches the sort to it.
        sortColumn_.clear();
        list_->eOrder = designedOrder_;
        DBG_->setHighlightColumn(-1);
    } else {
        sortColumn_ = field;
        list_->eOrder = BracketName(field);
        DBG_->setHighlightColumn(logical);
    }
    // Closed so rebuildQuery reopens it in the new order.
    list_->close();
    rebuildQuery();
}

bool TFStdAdo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EAra_ && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        try {
            // These keys move the list and are consumed, so the caret in the search box stays put.
            switch (k->key()) {
            case Qt::Key_End:
                list_->last();
                return true;
            case Qt::Key_Home:
                list_->first();
                return true;
            case Qt::Key_Up:
                list_->prior();
                return true;
            case Qt::Key_Down:
                list_->next();
                return true;
            default:
                break;
            }
        } catch (const UserError& e) {
            // Navigation errors are shown and the key still consumed.
            showError(e.message());
            return true;
        }
    }
    // A resize of the date edit re-fits the picker over it.
    if (datePicker_ && watched == datePicker_->parentWidget() && event->type() == QEvent::Resize)
        placeDatePicker();
    return StdListForm::eventFilter(watched, event);
}

void TFStdAdo::updateActions()
{
    StdListForm::updateActions();
    // Print and list need both the user's right and a seam; the other actions need only their
    // seam.
    setActionEnabled("actYaz", rightPrint_ && bool(seams_.printRecord));
    setActionEnabled("actListele", rightList_ && bool(seams_.listReport));
    setActionEnabled("actKaydetYazdir", currentPage() == RecordPage && bool(seams_.printRecord));
    setActionEnabled("actLogAdo", bool(seams_.logList));
    setActionEnabled("actYetkiAdo", bool(seams_.rightsForm));
    setActionEnabled("actRaporTasarimAdo", bool(seams_.reportDesign));
    setActionEnabled("actFormdaAlanlar", bool(seams_.columnChooser));
    setActionEnabled("actLanguageDesign", bool(seams_.textEditor));
    setActionEnabled("actAktifParametreler", bool(seams_.activeParameters));
    setActionEnabled("actTelefonRehberi", bool(seams_.addressBook));
    setActionEnabled("actHesapMakinesi", bool(seams_.calculator));
    for (const char* name : {"actListeDizayn", "actKayitYazDizayn", "actDetayListeDizayn", "actDetayKayitYazDizayn", "actTasarimDosyasi"})
        setActionEnabled(name, bool(seams_.textEditor));
    // SBHelp_ stands for all four title buttons, which buildLayout makes together.
    if (SBHelp_) {
        SBHelp_->setEnabled(bool(seams_.help));
        LogImage_->setEnabled(bool(seams_.logList));
        GuvenlikImage_->setEnabled(bool(seams_.rightsForm));
        RapImg_->setEnabled(bool(seams_.reportDesign));
    }
}

}  // namespace morvena
