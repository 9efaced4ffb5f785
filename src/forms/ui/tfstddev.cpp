// TFStdDev: bars, design record, show steps, the list's conditions (filter
// row, date bar, tabs, branches), sorting, titles and label renames.
#include "forms/ui/tfstddev.h"

#include "core/language.h"
#include "core/login.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "forms/listtexts.h"
#include "forms/tddset.h"
#include "forms/ui/checklistdialog.h"
#include "forms/ui/fieldeditors.h"
#include "forms/ui/filterrow.h"
#include "forms/ui/filtertext.h"
#include "forms/ui/gridlayoutfile.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvena {

namespace {

// A date edit at its minimum is an empty date.
const QDate kNoDate(1900, 1, 1);

QDateEdit* makeDateEdit(const QString& name, QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The minimum date stands for an empty date; the special value text shows it as a blank.
    d->setMinimumDate(kNoDate);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(kNoDate);
    return d;
}

// Turns the empty-date minimum back into a null QDate for the condition builders.
QDate dateOf(const QDateEdit* d) { return d->date() == kNoDate ? QDate() : d->date(); }

QString stateText(TDDSet::State s)
{
    switch (s) {
    case TDDSet::State::Inactive:
        return QStringLiteral("Aktif Değil");
    case TDDSet::State::Edit:
        return QStringLiteral("Düzelt");
    case TDDSet::State::Insert:
        return QStringLiteral("Yeni Kayıt");
    default:
        // Any other state leaves the status panel empty.
        return {};
    }
}

}  // namespace

TFStdDev::TFStdDev(TFSDM& sdm, const QString& componentName, const QString& caption, QWidget* parent)
    : StdListForm(sdm, componentName, caption, parent)
{
    // Read before buildBars so the bars can be built with the session's mode already set.
    qalMode_ = sdm.session().QalV3Active;
    buildBars();
    recordButtons_->hide();  // Kaydet and Kapat stand in the bar
}

void TFStdDev::buildBars()
{
    action(QStringLiteral("actEkle"))->setText(QStringLiteral("&Ekle"));
    action(QStringLiteral("actSil"))->setText(QStringLiteral("&Sil"));
    action(QStringLiteral("actSec"))->setText(QStringLiteral("Se&ç"));
    action(QStringLiteral("actKaydetYeni"))->setText(QStringLiteral("Kaydet Yeni"));
    // Ctrl+K saves and starts a new record.
    action(QStringLiteral("actKaydetYeni"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    action(QStringLiteral("actDKapat"))->setText(QStringLiteral("Geri"));

    titleBar_ = addToolBar(QStringLiteral("Form Başlık"));
    titleBar_->setObjectName(QStringLiteral("Form Başlık"));
    titleBar_->setMovable(false);
    auto* rights = makeAction(QStringLiteral("actYetki"), QStringLiteral("Form Yetki Tanımları"));
    auto* log = makeAction(QStringLiteral("actLog"), QStringLiteral("Kayıt Geçmişi"));
    connect(rights, &QAction::triggered, this, &TFStdDev::rightsDefinitions);
    connect(log, &QAction::triggered, this, &TFStdDev::recordHistory);
    titleBar_->addAction(rights);
    titleBar_->addAction(log);
    mnuFormCaption_ = new QLabel(caption_, titleBar_);
    mnuFormCaption_->setObjectName(QStringLiteral("mnuFormCaption"));
    mnuFormCaption_->setFixedWidth(550);
    QFont f = mnuFormCaption_->font();
    f.setBold(true);
    mnuFormCaption_->setFont(f);
    titleBar_->addWidget(mnuFormCaption_);
    auto* branchLabel = new QLabel(QStringLiteral("Şube :"), titleBar_);
    branchLabel->setObjectName(QStringLiteral("LSubeler"));
    BESubeler_ = new QLineEdit(titleBar_);
    BESubeler_->setObjectName(QStringLiteral("BESubeler"));
    BESubeler_->setReadOnly(true);
    BESubeler_->setMaximumWidth(160);
    auto* pick = BESubeler_->addAction(QIcon(), QLineEdit::TrailingPosition);
    pick->setText(QStringLiteral("..."));
    pick->setObjectName(QStringLiteral("actSubeSec"));
    connect(pick, &QAction::triggered, this, &TFStdDev::pickBranches);
    titleBar_->addWidget(branchLabel);
    branchAction_ = titleBar_->addWidget(BESubeler_);

    addToolBarBreak();
    standardBar_ = addToolBar(QStringLiteral("Standart (Küçük)"));
    standardBar_->setObjectName(QStringLiteral("Standart (Küçük)"));
    standardBar_->setMovable(false);
    standardBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char* name : {"actEkle", "actYenile", "actGor", "actSil", "actSec", "actCogalt", "actDetay"})
        standardBar_->addAction(action(QString::fromLatin1(name)));
    auto* print = makeAction(QStringLiteral("actYazdir"), QStringLiteral("Ya&zdır"));
    connect(print, &QAction::triggered, this, [this] {
        if (!seams_.chooseDesignerReport)
            return;
        // A record being edited or inserted is saved first; if saving fails, no report is chosen.
        if (list_->state() == TDDSet::State::Edit || list_->state() == TDDSet::State::Insert) {
            if (!saveRecord())
                return;
        }
        seams_.chooseDesignerReport(*this, sdm_.installDir().folder(QStringLiteral("RPRTSR/") + formName()));
    });
    standardBar_->addAction(print);
    auto* list = makeAction(QStringLiteral("actListele"), QStringLiteral("&Listele"));
    connect(list, &QAction::triggered, this, [this] {
        if (seams_.listReport)
            seams_.listReport(*this);
    });
    auto* listButton = new QToolButton(standardBar_);
    listButton->setObjectName(QStringLiteral("BListele"));
    listButton->setDefaultAction(list);
    // A click on the button lists; its arrow opens the export menu.
    listButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* exportMenu = new QMenu(listButton);
    exportMenu->setObjectName(QStringLiteral("mnuListele"));
    buildExportMenu(exportMenu);
    listButton->setMenu(exportMenu);
    standardBar_->addWidget(listButton);
    auto* tools = new QToolButton(standardBar_);
    tools->setObjectName(QStringLiteral("BAraclar"));
    tools->setText(QStringLiteral("&Araçlar"));
    tools->setPopupMode(QToolButton::InstantPopup);
    auto* toolsMenu = new QMenu(tools);
    toolsMenu->setObjectName(QStringLiteral("mnuAraclar"));
    buildToolsMenu(toolsMenu);
    tools->setMenu(toolsMenu);
    standardBar_->addWidget(tools);
    standardBar_->addAction(action(QStringLiteral("actKaydet")));
    standardBar_->addAction(action(QStringLiteral("actKaydetYeni")));
    standardBar_->addAction(action(QStringLiteral("actKapat")));

    navigatorBar_ = addToolBar(QStringLiteral("Gezgin"));
    navigatorBar_->setObjectName(QStringLiteral("Gezgin"));
    navigatorBar_->setMovable(false);
    navigatorBar_->addAction(action(QStringLiteral("actIlk")));
    navigatorBar_->addAction(action(QStringLiteral("actOnceki")));
    mnuRecInfo_ = new QLabel(QStringLiteral("0/0"), navigatorBar_);
    mnuRecInfo_->setObjectName(QStringLiteral("mnuRecInfo"));
    mnuRecInfo_->setMinimumWidth(90);
    mnuRecInfo_->setAlignment(Qt::AlignCenter);
    navigatorBar_->addWidget(mnuRecInfo_);
    navigatorBar_->addAction(action(QStringLiteral("actSonraki")));
    navigatorBar_->addAction(action(QStringLiteral("actSon")));

    // The date bar sits above the list.
    PStdT_ = new QToolBar(QStringLiteral("PStdT"), TSG_);
    PStdT_->setObjectName(QStringLiteral("PStdT"));
    PStdT_->addWidget(new QLabel(QStringLiteral("İlk Tarih : "), PStdT_));
    SDTP1_ = makeDateEdit(QStringLiteral("SDTP1"), PStdT_);
    PStdT_->addWidget(SDTP1_);
    PStdT_->addWidget(new QLabel(QStringLiteral("Son Tarih : "), PStdT_));
    SDTP2_ = makeDateEdit(QStringLiteral("SDTP2"), PStdT_);
    PStdT_->addWidget(SDTP2_);
    auto* dateFilter = makeAction(QStringLiteral("actTarihFiltrele"), QStringLiteral("&Filitrele  "));
    connect(dateFilter, &QAction::triggered, this, [this] { rebuildQuery(); });
    PStdT_->addAction(dateFilter);
    PStdT_->hide();
    listLayout_->insertWidget(0, PStdT_);

    // Under the list: what the filter row holds, with a button to clear it.
    filterInfo_ = new QWidget(TSG_);
    filterInfo_->setObjectName(QStringLiteral("PFiltreBilgi"));
    auto* infoLayout = new QHBoxLayout(filterInfo_);
    infoLayout->setContentsMargins(2, 0, 2, 0);
    auto* clear = new QToolButton(filterInfo_);
    clear->setObjectName(QStringLiteral("SBFiltreSil"));
    clear->setText(QStringLiteral("X"));
    // Clearing the filter row also rebuilds the query, so the list shows all rows again at once.
    connect(clear, &QToolButton::clicked, this, [this] {
        filterRow_->clear();
        rebuildQuery();
    });
    filterInfoText_ = new QLabel(filterInfo_);
    filterInfoText_->setObjectName(QStringLiteral("LFiltreBilgi"));
    infoLayout->addWidget(clear);
    infoLayout->addWidget(filterInfoText_, 1);
    filterInfo_->hide();
    listLayout_->addWidget(filterInfo_);
    // The row count goes under the filter info, so the filter summary sits between the grid and
    // the count.
    listLayout_->addWidget(LCount_);

    SBar_ = new QStatusBar(this);
    SBar_->setObjectName(QStringLiteral("SBar"));
    for (int i = 0; i < 2; ++i) {
        statusPanels_[i] = new QLabel(SBar_);
        statusPanels_[i]->setObjectName(QStringLiteral("SBarPanel%1").arg(i));
        // Panel 0 shows the dataset state and keeps its size; panel 1 takes the stretch.
        SBar_->addWidget(statusPanels_[i], i == 0 ? 0 : 1);
    }
    statusPanels_[0]->setMinimumWidth(90);
    setStatusBar(SBar_);
}

void TFStdDev::showTable(const QString& table)
{
    TDDSet& ds = listDataset();
    // Only a plain identifier becomes a table name; anything else throws before the dataset is
    // touched.
    if (!isPlainIdentifier(table))
        throw UserError(QStringLiteral("Geçersiz tablo adı: ") + table);
    ds.eTableName = table;
    ds.eFilter.clear();
    ds.eFilterParams.clear();
}

void TFStdDev::showSelect(const QString& select, const QVariantList& params)
{
    // The statement becomes a derived table, so the filters still apply;
    // a name longer than 30 characters is used as it stands.
    QString from = QStringLiteral("(") + select + QStringLiteral(") LISTE");
    // The FROM text is padded with spaces to at least 31 characters: "(SELECT 1) LISTE" has 16, so
    // 15 spaces are added.
    while (from.size() <= 30)
        from += u' ';
    TDDSet& ds = listDataset();
    ds.eTableName = from;
    // The parameters need a filter to be attached to, so "1=1" is set only when there are any.
    ds.eFilter = params.isEmpty() ? QString() : QStringLiteral("1=1");
    ds.eFilterParams = params;
    // Zero update kinds make a listed statement read-only.
    ds.eAllowedUpdateKinds = 0;
}

void TFStdDev::setDateBarColumn(const QString& column)
{
    dateBarColumn_ = column;
    PStdT_->setWindowTitle(column);
}

// A panel outside 0 and 1 gives an empty string.
QString TFStdDev::statusText(int panel) const { return panel >= 0 && panel < 2 ? statusPanels_[panel]->text() : QString(); }

QString TFStdDev::recordPositionText() const { return mnuRecInfo_->text(); }

QString TFStdDev::gridLayoutFile() const { return gridLayoutPath(sdm_, formName()); }

// --- Creation and showing ------------------------------------------------------

void TFStdDev::createForm()
{
    // Order matters: date defaults and the tab condition are reset before the form record is read,
    // and the tabs are built last, from the tab column the record names.
    setPage(ListPage);
    applyDateDefaults();
    tabCondition_.reset();
    ReadFormValues();
    // Tabs: the values of TABSQL, else the lines of TABS as they are.
    QStringList captions;
    const QString tabColumn = listHasField(design_.tabColumn) ? design_.tabColumn : QString();
    // Tabs need the tab column to be a list field; otherwise buildTabs gets an empty column and no
    // captions.
    if (!tabColumn.isEmpty()) {
        if (!design_.tabSql.isEmpty()) {
            try {
                const ResultSet r = sdm_.DB().query(design_.tabSql);
                QStringList values;
                for (int i = 0; i < r.rowCount(); ++i)
                    values << r.value(i, 0).toString();
                if (!values.isEmpty())
                    captions = filterTabCaptions(values);
            } catch (const UserError& e) {
                sdm_.ShowError(e.message());
            }
        }
        if (captions.isEmpty() && !design_.tabs.isEmpty())
            captions = QStringList{QStringLiteral("&0 HEPSI")} + design_.tabs;
    }
    buildTabs(tabColumn, captions, design_.tabWidth);
    RecordFormName(sdm_, caption_);
}

void TFStdDev::applyDateDefaults()
{
    const QDate today = QDate::currentDate();
    static const QStringList todayForms = {QStringLiteral("FKASA"), QStringLiteral("FBANKA"), QStringLiteral("FGELGID"),
                                           QStringLiteral("FCARI")};
    // Tag 1 or one of the four named forms: both ends today. Tag 2: the first to the last day of
    // this month. Tag 3: the whole year. Otherwise both ends empty.
    if (dateBarTag_ == 1 || todayForms.contains(formName().toUpper())) {
        SDTP1_->setDate(today);
        SDTP2_->setDate(today);
    } else if (dateBarTag_ == 2) {
        SDTP1_->setDate(QDate(today.year(), today.month(), 1));
        SDTP2_->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    } else if (dateBarTag_ == 3) {
        SDTP1_->setDate(QDate(today.year(), 1, 1));
        SDTP2_->setDate(QDate(today.year(), 12, 31));
    } else {
        SDTP1_->setDate(kNoDate);
        SDTP2_->setDate(kNoDate);
    }
}

void TFStdDev::ReadFormValues()
{
    FormDefaults d;
    d.formName = formName();
    d.caption = caption_;
    d.maximised = designedMaximised_;
    d.listEditing = listEditing_;
    d.detailEditing = detailEditing_;
    const TDDSet& ds = listDataset();
    d.tableName = ds.eTableName;
    d.filter = ds.eFilter;
    d.columns = ds.eColumns;
    d.order = ds.eOrder;
    // Only a size the form's code set is a designed one.
    d.width = testAttribute(Qt::WA_Resized) ? width() : 0;
    d.height = testAttribute(Qt::WA_Resized) ? height() : 0;
    d.dateBarCaption = dateBarColumn_;
    design_ = readFormDesign(sdm_, d);

    if (design_.maximised) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        const bool sized = testAttribute(Qt::WA_Resized);
        // A designed size over 100 wins; else the code's own size, else 0.
        setDesignedSize({design_.width > 100 ? design_.width : sized ? width() : 0,
                         design_.height > 100 ? design_.height : sized ? height() : 0});
    }
    listTitle_ = design_.listTitle;
    recordTitle_ = design_.recordTitle;
    detailTitle_ = design_.detailTitle;
    // The design's row limit comes first, then the session limit; if both are zero or unparsable,
    // 1000.
    maxRows_ = design_.maxRows > 0 ? design_.maxRows : sdm_.session().ListRowLimit.toInt();
    if (maxRows_ <= 0)
        maxRows_ = 1000;
    DBG_->setReadOnly(!design_.listEditing);
    DBD_->setReadOnly(!design_.detailEditing);
    // Names from the form record are used only when they are fields.
    dateColumn_ = listHasField(design_.dateColumn) ? design_.dateColumn : QString();
    // With no usable date column in the record, the date bar's column is used and written back to
    // FORMLAR so later opens find it there; a failed write only reaches the status bar.
    if (dateColumn_.isEmpty() && !dateBarColumn_.isEmpty() && listHasField(dateBarColumn_)) {
        dateColumn_ = dateBarColumn_;
        try {
            sdm_.DB().exec(QStringLiteral("UPDATE FORMLAR SET TARIHALANI = ? WHERE FORMADI = ?"), {dateColumn_, formName()});
        } catch (const UserError& e) {
            sdm_.ShowStatus(e.message());
        }
    }
    PStdT_->setVisible(!dateColumn_.isEmpty());
    required_ = design_.requiredFields;
    applyLabels();
}

void TFStdDev::applyLabels()
{
    // A label rename is found by object name and applied to a label, a button or an action; other
    // objects are left alone.
    for (auto it = design_.labels.constBegin(); it != design_.labels.constEnd(); ++it) {
        QObject* o = findChild<QObject*>(it.key());
        if (auto* l = qobject_cast<QLabel*>(o))
            l->setText(it.value());
        else if (auto* b = qobject_cast<QAbstractButton*>(o))
            b->setText(it.value());
        else if (auto* a = qobject_cast<QAction*>(o))
            a->setText(it.value());
    }
    // Every named label can be renamed by a double click.
    for (QLabel* l : findChildren<QLabel*>())
        if (!l->objectName().isEmpty())
            l->installEventFilter(this);
}

bool TFStdDev::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto* l = qobject_cast<QLabel*>(watched); l && !l->objectName().isEmpty()) {
            renameLabel(l);
            return true;
        }
    return StdListForm::eventFilter(watched, event);
}

void TFStdDev::renameLabel(QLabel* label)
{
    QString text = label->text();
    // A cancelled prompt or blank text leaves the label as it was.
    if (!sdm_.prompter().askText(QStringLiteral("Yeni Etiket"), QStringLiteral("Yeni Etiket"), text) || text.trimmed().isEmpty())
        return;
    label->setText(text);
    try {
        saveLabel(sdm_, formName(), label->objectName(), text);
        // The stored design is updated only when saving succeeds, but the label already shows the
        // new text either way.
        design_.labels.insert(label->objectName(), text);
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void TFStdDev::listOpening()
{
    // filtering_ holds what the last userCondition built, so a filtered list reads
    // "Filtreleniyor".
    statusPanels_[0]->setText(filtering_ ? QStringLiteral("Filtreleniyor") : QStringLiteral("Açılıyor"));
    statusPanels_[0]->repaint();  // a long read shows it before it ends
}

void TFStdDev::runShowSteps()
{
    // UniqueConnection keeps repeated show runs from connecting the same slot twice.
    connect(&listDataset(), &TDDSet::aboutToReset, this, &TFStdDev::listOpening, Qt::UniqueConnection);
    if (onFormBeforeShow) {
        try {
            // A throwing hook is shown and the show steps go on.
            onFormBeforeShow(*this);
        } catch (const UserError& e) {
            sdm_.ShowError(e.message());
        }
    }
    // The branch picker shows when the list has a branch code field, or SUBEID when the dataset
    // demands a branch.
    const bool branches = listHasField(QStringLiteral("KSKODU")) || listHasField(QStringLiteral("SKODU"))
                          || listHasField(QStringLiteral("SUBEKODU"))
                          || (listDataset().eSubeZorunlu && listHasField(QStringLiteral("SUBEID")));
    branchAction_->setVisible(branches);
    BESubeler_->setText(sdm_.session().UserBranchCodes);
    // The saved sort applies to the first open.
    const GridLayoutFile layout(gridLayoutFile());
    restoreSort(layout.sort(QStringLiteral("DBG")));
    openListOnShow();
    AlanlariOku();
    removeUnusedPages();
    activateModePage();
    if (mode_ == 1)
        editors_->setAutoEdit(true);
    applyRights();
    if (sdm_.session().SecurityActive)
        statusPanels_[1]->setText(QStringLiteral("User : ") + sdm_.session().CurrentRightsCode + QStringLiteral("    Form : ") + caption_
                                  + QStringLiteral("  ve  ") + caption_ + QStringLiteral(" Menu "));
    // Without a record page the grid is where rows are edited.
    if (!hasRecordPage())
        DBG_->setReadOnly(!rightEdit_ || !(listDataset().eAllowedUpdateKinds & ukModify));
    focusOnShow();
    // Language columns above 0 are switched to, but only when the seam exists.
    if (const int column = LanguageColumn(sdm_.session().CurrentLanguage); column > 0 && seams_.switchLanguage)
        seams_.switchLanguage(*this, column);
    if (onFormAfterShow) {
        try {
            onFormAfterShow(*this);
        } catch (const UserError& e) {
            sdm_.ShowError(e.message());
        }
    }
}

bool TFStdDev::listHasField(const QString& field) { return listDataset().knowsField(field); }

// --- Conditions ---------------------------------------------------------------

SqlCondition TFStdDev::userCondition()
{
    FilterGroup group;
    QStringList parts;
    // Each filter row field with a known kind and non-blank text is parsed; others are marked
    // valid and skipped. Each criterion also adds "caption: text" to the summary under the grid.
    for (const QString& key : filterRow_->fields()) {
        const QString text = filterRow_->text(key);
        const std::optional<FieldKind> kind = listFieldKind(key);
        if (!kind || text.trimmed().isEmpty()) {
            filterRow_->setValid(key, true);
            continue;
        }
        const FilterColumn column = DBG_->filterColumn(key, *kind);
        const ParsedFilter parsed = parseFilterCriterion(column, text);
        filterRow_->setValid(key, parsed.valid);
        if (parsed.criterion) {
            group.criteria.push_back(*parsed.criterion);
            const int i = DBG_->columnOf(key);
            parts << (i >= 0 ? DBG_->captionAt(i) : key) + QStringLiteral(": ") + text.trimmed();
        }
    }
    updateFilterInfo(parts);
    SqlCondition c = gridFilterCondition(group);
    // The date range uses the bar's two dates; empty dates come back as null QDates.
    if (!dateColumn_.isEmpty())
        if (const auto dates = dateRangeCondition(dateColumn_, dateOf(SDTP1_), dateOf(SDTP2_), false))
            c.andWith(*dates);
    if (tabCondition_)
        c.andWith(*tabCondition_);
    // Remembered for the status text shown while the list reopens.
    filtering_ = !c.isEmpty();
    return c;
}

void TFStdDev::updateFilterInfo(const QStringList& parts)
{
    filterInfoText_->setText(parts.join(QStringLiteral("  ve  ")));
    filterInfo_->setVisible(!parts.isEmpty());
}

SqlCondition TFStdDev::branchCondition()
{
    const TDDSet& ds = listDataset();
    // KSKODU and SKODU match a code list directly; every other field takes the id rule.
    auto rule = [&](const QString& field, const QString& codes) -> std::optional<SqlCondition> {
        if (field == QLatin1String("KSKODU") || field == QLatin1String("SKODU"))
            return branchCodeListCondition(field, codes);
        return branchIdCondition(codes);
    };
    // The id rule goes through SUBELER by SUBEID, so the list needs that field.
    QStringList fields;
    for (const char* f : {"KSKODU", "SKODU"})
        if (listHasField(QString::fromLatin1(f)))
            fields << QString::fromLatin1(f);
    if (listHasField(QStringLiteral("SUBEID"))
        && (listHasField(QStringLiteral("SUBEKODU")) || ds.eSubeZorunlu))
        fields << QStringLiteral("SUBEID");
    SqlCondition out;
    // From the picker's codes, only the last field in the list whose rule gives a condition is
    // used.
    if (branchAction_->isVisible()) {
        std::optional<SqlCondition> chosen;
        for (const QString& f : fields)
            if (const auto c = rule(f, BESubeler_->text()))
                chosen = c;
        if (chosen)
            out.andWith(*chosen);
    }
    const QString userCodes = sdm_.session().UserBranchCodes;
    // The user's own branch codes are ANDed for every field, so they narrow the list on top of the
    // picker.
    if (!userCodes.trimmed().isEmpty())
        for (const QString& f : fields)
            if (const auto c = rule(f, userCodes))
                out.andWith(*c);
    return out;
}

void TFStdDev::pickBranches()
{
    QStringList items;
    const QStringList userCodes = sdm_.session().UserBranchCodes.split(u',', Qt::SkipEmptyParts);
    try {
        const ResultSet r = sdm_.DB().query(QStringLiteral("SELECT SUBEKODU, SUBEADI FROM SUBELER ORDER BY SUBEKODU"));
        for (int i = 0; i < r.rowCount(); ++i) {
            const QString code = r.value(i, 0).toString().trimmed();
            // A user with branch codes sees only those; a user without any sees all branches.
            if (userCodes.isEmpty() || userCodes.contains(code))
                items << code + u' ' + r.value(i, 1).toString();
        }
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return;
    }
    QStringList checked;
    const QStringList current = BESubeler_->text().split(u',', Qt::SkipEmptyParts);
    // An item is checked when its code, the text before the first space, is in the edit box.
    for (const QString& item : items)
        if (current.contains(item.section(u' ', 0, 0)))
            checked << item;
    CheckListDialog dialog(QStringLiteral("Şube Seçimi"), items, checked, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QStringList codes;
    for (const QString& item : dialog.checkedItems())
        codes << item.section(u' ', 0, 0);
    BESubeler_->setText(codes.join(u','));
    // On the detail page only the detail reopens; elsewhere the list query is rebuilt.
    if (currentPage() == DetailPage)
        detailReopen();
    else
        rebuildQuery();
}

// --- Sorting ----------------------------------------------------------------------

void TFStdDev::headerClicked(int logical, Qt::KeyboardModifiers modifiers)
{
    const QString field = DBG_->fieldAt(logical);
    // Only plain identifiers are sorted, since the field goes into the ORDER BY.
    if (!isPlainIdentifier(field))
        return;
    auto it = std::find_if(sortKeys_.begin(), sortKeys_.end(), [&](const SortKey& k) { return k.field == field; });
    if (modifiers & Qt::ControlModifier) {
        // Ctrl adds a column, turns it round, and then takes it away.
        if (it == sortKeys_.end())
            sortKeys_.append({field, false});
        else if (!it->descending)
            it->descending = true;
        else
            sortKeys_.erase(it);
    } else if (sortKeys_.size() == 1 && it != sortKeys_.end()) {
        it->descending = !it->descending;
    } else {
        sortKeys_ = {{field, false}};
    }
    if (sortKeys_.isEmpty()) {
        // Without a sorted column the list keeps its last order.
        DBG_->horizontalHeader()->setSortIndicatorShown(false);
        return;
    }
    applySort();
    // The list is closed first, so the rebuild reads it again in the new order.
    listDataset().close();
    rebuildQuery();
}

void TFStdDev::applySort()
{
    QStringList parts;
    for (const SortKey& k : sortKeys_)
        parts << BracketName(k.field) + (k.descending ? QStringLiteral(" DESC") : QString());
    // An empty key list leaves eOrder as it was.
    if (!parts.isEmpty())
        listDataset().eOrder = parts.join(u',');
}

QString TFStdDev::sortText() const
{
    QStringList parts;
    for (const SortKey& k : sortKeys_)
        parts << k.field + (k.descending ? QStringLiteral(":D") : QStringLiteral(":A"));
    return parts.join(u',');
}

void TFStdDev::restoreSort(const QString& text)
{
    sortKeys_.clear();
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QString field = part.section(u':', 0, 0);
        if (isPlainIdentifier(field))
            sortKeys_.append({field, part.section(u':', 1) == QLatin1String("D")});
    }
    applySort();
}

void TFStdDev::listReopened()
{
    QHeaderView* h = DBG_->horizontalHeader();
    // The indicator shows only the first key, and hides when its field has no column in the grid.
    const int first = sortKeys_.isEmpty() ? -1 : DBG_->columnOf(sortKeys_.first().field);
    h->setSortIndicatorShown(first >= 0);
    if (first >= 0)
        h->setSortIndicator(first, sortKeys_.first().descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// --- Pages, titles, actions -----------------------------------------------------

void TFStdDev::showTitle(const QString& title) { mnuFormCaption_->setText(title); }

void TFStdDev::PCChange()
{
    StdListForm::PCChange();
    // The date bar belongs to the list (and shows on the detail page).
    PStdT_->setVisible(!dateColumn_.isEmpty() && currentPage() != RecordPage);
}

void TFStdDev::selectRecord()
{
    // An empty or closed list throws instead of opening the record page.
    if (!listDataset().isOpen() || listDataset().rowCount() == 0)
        throw UserError(QStringLiteral("Kayıt Yok!"));
    RecordShow();
}

void TFStdDev::enterPastLastColumn() { addRecord(); }

void TFStdDev::updateActions()
{
    StdListForm::updateActions();
    // The status bar is made last in buildBars, so calls before then stop after the base class's
    // work.
    if (!SBar_)
        return;
    const TDDSet& ds = listDataset();
    setActionEnabled("actYazdir", rightPrint_ && bool(seams_.chooseDesignerReport));
    setActionEnabled("actListele", rightList_ && bool(seams_.listReport));
    setActionEnabled("actFormDizayn", bool(seams_.formDesigner));
    setActionEnabled("actDilTablosu", bool(seams_.languageTable));
    for (const char* name : {"actIngilizce", "actAlmanca", "actRusca", "actTurkce"})
        setActionEnabled(name, bool(seams_.switchLanguage));
    setActionEnabled("actMenuOlustur", bool(seams_.menuDesigner));
    setActionEnabled("actYetki", bool(seams_.rightsForm));
    // The log needs an open list with a current record.
    setActionEnabled("actLog", bool(seams_.logList) && ds.isOpen() && ds.recNo() >= 0);
    setActionEnabled("actRaporTasarim", bool(seams_.reportDesign));
    setActionEnabled("actRaporTasarim2", bool(seams_.reportDesign));
    setActionEnabled("actFormKaydiGoster", bool(seams_.formListEditor));
    setActionEnabled("actMorvenaExcel", bool(seams_.spreadsheetExport) && ds.isOpen());
    statusPanels_[0]->setText(stateText(ds.state()));
    const bool inserting = ds.state() == TDDSet::State::Insert;
    mnuRecInfo_->setText(recordPosition(ds.recNo() + 1, totalRows_, inserting));
    if (currentPage() == DetailPage)
        showTitle(pageTitle(DetailPage));
}

void TFStdDev::resizeEvent(QResizeEvent* e)
{
    StdListForm::resizeEvent(e);
    // The caption keeps 260 pixels for the rest of the title bar, but never drops below 120: a
    // 1000-pixel form gives 740, a 300-pixel form 120.
    mnuFormCaption_->setFixedWidth(qMax(120, width() - 260));
}

}  // namespace morvena
