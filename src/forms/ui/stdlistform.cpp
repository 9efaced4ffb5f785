// Construction, pages, opening modes, showing, rights, keys and closing of
// the list forms.
#include "forms/ui/stdlistform.h"

#include "core/rights.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"
#include "db/schema.h"
#include "forms/listtexts.h"
#include "forms/openmode.h"
#include "forms/tddset.h"
#include "forms/ui/fieldeditors.h"
#include "forms/ui/filterrow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvena {

namespace {
// A dynamic property that marks a menu item the form made unavailable; applyRights keeps such
// items disabled whatever the menu rights allow.
const char* const kUnavailable = "morvenaUnavailable";
}

// A text-only button driven by the action, named "B" plus the action name after its first three
// characters, e.g. "actKaydet" gives "BKaydet"; Expanding makes the buttons share the bar's width.
QToolButton* StdListForm::barButton(QAction* a, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setDefaultAction(a);
    b->setObjectName(QStringLiteral("B") + a->objectName().mid(3));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

StdListForm::StdListForm(TFSDM& sdm, const QString& componentName, const QString& caption, QWidget* parent)
    : QMainWindow(parent), sdm_(sdm), caption_(caption), seams_(defaultListFormSeams()), exportFolder_(QDir::currentPath())
{
    setObjectName(componentName);
    setWindowTitle(caption);
    // The form owns this dataset; list_ points at it until setListDataset puts another in its
    // place, and every page works on list_.
    ownList_ = new TDDSet(sdm, this);
    ownList_->setObjectName(QStringLiteral("tDBG"));
    list_ = ownList_;

    // Pages without tabs: list, record, detail.
    PC_ = new QTabWidget(this);
    PC_->setObjectName(QStringLiteral("PC"));
    // The tab bar is hidden, so the pages change only through setPage and the form's own commands.
    PC_->tabBar()->hide();
    setCentralWidget(PC_);

    TSG_ = new QWidget(PC_);
    TSG_->setObjectName(QStringLiteral("TSG"));
    listLayout_ = new QVBoxLayout(TSG_);
    listLayout_->setContentsMargins(2, 2, 2, 2);
    listLayout_->setSpacing(0);
    TabG_ = new QTabBar(TSG_);
    TabG_->setObjectName(QStringLiteral("TabG"));
    // TabG_ stays hidden until a form fills it; its tab changes build tabCondition_ (connected
    // below).
    TabG_->hide();
    DBG_ = new ListGrid(TSG_);
    DBG_->setObjectName(QStringLiteral("DBG"));
    // The filter row takes its columns from DBG_, so it is rebuilt whenever the grid's columns or
    // dataset change.
    filterRow_ = new FilterRow(DBG_, TSG_);
    filterRow_->setObjectName(QStringLiteral("PFilter"));
    LCount_ = new QLabel(TSG_);
    LCount_->setObjectName(QStringLiteral("LCount"));
    LCount_->setToolTip(QStringLiteral("Tüm Kayıtlar İçin % Yazıp Filitreleyiniz..."));
    listLayout_->addWidget(TabG_);
    listLayout_->addWidget(filterRow_);
    listLayout_->addWidget(DBG_, 1);
    PC_->addTab(TSG_, QStringLiteral("Liste"));

    TSR_ = new QWidget(PC_);
    TSR_->setObjectName(QStringLiteral("TSR"));
    auto* recordLayout = new QVBoxLayout(TSR_);
    Panel3_ = new QWidget(TSR_);
    Panel3_->setObjectName(QStringLiteral("Panel3"));
    auto* panelLayout = new QVBoxLayout(Panel3_);
    auto* scroll = new QScrollArea(Panel3_);
    scroll->setObjectName(QStringLiteral("SCB"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    editorsPanel_ = new QWidget(scroll);
    editorsPanel_->setObjectName(QStringLiteral("PEditors"));
    editorsLayout_ = new QFormLayout(editorsPanel_);
    scroll->setWidget(editorsPanel_);
    editors_ = new FieldEditors(editorsPanel_, editorsLayout_);
    RDBD_ = new ListGrid(Panel3_);
    RDBD_->setObjectName(QStringLiteral("RDBD"));
    RDBD_->hide();
    // Focus entering RDBD_ starts record detail entry through eventFilter.
    RDBD_->installEventFilter(this);
    PAltToplam_ = new QWidget(Panel3_);
    PAltToplam_->setObjectName(QStringLiteral("PAltToplam"));
    panelLayout->addWidget(scroll, 1);
    panelLayout->addWidget(RDBD_, 1);
    panelLayout->addWidget(PAltToplam_);
    recordButtons_ = new QWidget(TSR_);
    recordButtons_->setObjectName(QStringLiteral("PKayit"));
    recordLayout->addWidget(Panel3_, 1);
    recordLayout->addWidget(recordButtons_);
    PC_->addTab(TSR_, QStringLiteral("Kayit"));

    TSD_ = new QWidget(PC_);
    TSD_->setObjectName(QStringLiteral("TSD"));
    auto* detailLayout = new QVBoxLayout(TSD_);
    DBD_ = new ListGrid(TSD_);
    DBD_->setObjectName(QStringLiteral("DBD"));
    // Focus leaving DBD_ saves a pending detail change through eventFilter.
    DBD_->installEventFilter(this);
    Panel8_ = new QWidget(TSD_);
    Panel8_->setObjectName(QStringLiteral("Panel8"));
    auto* gb1 = new QWidget(TSD_);
    gb1->setObjectName(QStringLiteral("GB1"));
    auto* gbLayout = new QHBoxLayout(gb1);
    gbLayout->setContentsMargins(2, 0, 2, 0);
    EAraD_ = new QLineEdit(gb1);
    EAraD_->setObjectName(QStringLiteral("EAraD"));
    LCountD_ = new QLabel(gb1);
    LCountD_->setObjectName(QStringLiteral("LCountD"));
    DBakiye_ = new QLabel(gb1);
    DBakiye_->setObjectName(QStringLiteral("DBakiye"));
    gbLayout->addWidget(EAraD_);
    gbLayout->addWidget(LCountD_);
    gbLayout->addStretch();
    gbLayout->addWidget(DBakiye_);
    detailLayout->addWidget(DBD_, 1);
    detailLayout->addWidget(gb1);
    detailLayout->addWidget(Panel8_);
    PC_->addTab(TSD_, QStringLiteral("Detay"));

    // Commands of the list, record and detail pages; the forms place them.
    makeAction(QStringLiteral("actEkle"), QStringLiteral("&Ekle"), &StdListForm::addRecord);
    makeAction(QStringLiteral("actYenile"), QStringLiteral("&Yenile"), &StdListForm::editRecord);
    makeAction(QStringLiteral("actGor"), QStringLiteral("&Gör"), &StdListForm::viewRecord);
    makeAction(QStringLiteral("actSil"), QStringLiteral(" &Sil"), &StdListForm::KayitSil);
    makeAction(QStringLiteral("actSec"), QStringLiteral(" Se&ç"), &StdListForm::selectRecord);
    makeAction(QStringLiteral("actCogalt"), QStringLiteral("Ç&oğalt"), &StdListForm::cloneRecord);
    makeAction(QStringLiteral("actDetay"), QStringLiteral("&Detay"), &StdListForm::showDetail);
    // No slot here: actFiltrele and actKaydet are connected below to lambdas, so a UserError from
    // them does not pass through makeAction's catch.
    makeAction(QStringLiteral("actFiltrele"), QStringLiteral("&Filtrele"));
    makeAction(QStringLiteral("actKapat"), QStringLiteral("Kapa&t"), &StdListForm::closeCommand);
    makeAction(QStringLiteral("actKaydet"), QStringLiteral("&Kaydet"));
    makeAction(QStringLiteral("actVazgec"), QStringLiteral("&Vazgeç"), &StdListForm::cancelRecord);
    makeAction(QStringLiteral("actKaydetYeni"), QStringLiteral("Kaydet ve &Yeni"), &StdListForm::saveAndNew);
    makeAction(QStringLiteral("actSatirSil"), QStringLiteral("Satır &Sil  "), &StdListForm::deleteRecordDetailRow);
    makeAction(QStringLiteral("actIlk"), QStringLiteral("İlk Kayıt"), &StdListForm::goFirst);
    makeAction(QStringLiteral("actOnceki"), QStringLiteral("Önceki"), &StdListForm::goPrior);
    makeAction(QStringLiteral("actSonraki"), QStringLiteral("Sonraki"), &StdListForm::goNext);
    makeAction(QStringLiteral("actSon"), QStringLiteral("Son Kayıt"), &StdListForm::goLast);
    makeAction(QStringLiteral("actDEkle"), QStringLiteral("&Ekle"), &StdListForm::detailAdd);
    makeAction(QStringLiteral("actDYenile"), QStringLiteral("&Yenile"), &StdListForm::detailEdit);
    makeAction(QStringLiteral("actDSil"), QStringLiteral(" &Sil"), &StdListForm::detailDelete);
    makeAction(QStringLiteral("actDCogalt"), QStringLiteral("Ç&oğalt"), &StdListForm::detailClone);
    makeAction(QStringLiteral("actDYazdir"), QStringLiteral("Ya&zdır"), &StdListForm::detailPrint);
    makeAction(QStringLiteral("actDTazele"), QStringLiteral("Yenile"), &StdListForm::detailReopen);
    makeAction(QStringLiteral("actDExcel"), QStringLiteral("Excel"), &StdListForm::detailExcel);
    makeAction(QStringLiteral("actDKapat"), QStringLiteral("Kapa&t"), &StdListForm::detailBack);
    connect(action(QStringLiteral("actFiltrele")), &QAction::triggered, this, [this] { rebuildQuery(); });
    connect(action(QStringLiteral("actKaydet")), &QAction::triggered, this, [this] { saveRecord(); });

    auto* recordBar = new QHBoxLayout(recordButtons_);
    // The record page's buttons are placed in this order, each named after its action.
    for (const char* name : {"actKaydet", "actVazgec", "actKaydetYeni", "actSatirSil"})
        recordBar->addWidget(barButton(action(QString::fromLatin1(name)), recordButtons_));
    auto* detailBar = new QHBoxLayout(Panel8_);
    for (const char* name : {"actDEkle", "actDYenile", "actDSil", "actDCogalt", "actDYazdir", "actDTazele", "actDExcel", "actDKapat"})
        detailBar->addWidget(barButton(action(QString::fromLatin1(name)), Panel8_));

    menuBar()->setObjectName(QStringLiteral("StdMenu"));

    DBG_->setDataset(list_);
    editors_->setDataset(list_);
    filterRow_->setHint(QStringLiteral("Aramak istediğiniz bilgiyi yazarak Enter a basınız. "));
    DBG_->horizontalHeader()->setSectionsClickable(true);
    // The modifiers are read at the moment of the click, so a Ctrl or Shift click can be told
    // apart in headerClicked.
    connect(DBG_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { headerClicked(logical, QApplication::keyboardModifiers()); });
    // A double click edits only when actYenile is enabled, so the rights, update kinds and state
    // checked in updateActions decide it too.
    connect(DBG_, &QAbstractItemView::doubleClicked, this, [this] {
        if (action(QStringLiteral("actYenile"))->isEnabled())
            editRecord();
    });
    connect(DBG_, &ListGrid::errorOccurred, this, &StdListForm::showError);
    connect(DBD_, &ListGrid::errorOccurred, this, &StdListForm::showError);
    connect(RDBD_, &ListGrid::errorOccurred, this, &StdListForm::showError);
    connect(DBG_, &ListGrid::enterPastLastColumn, this, &StdListForm::enterPastLastColumn);
    connect(filterRow_, &FilterRow::applyRequested, this, [this] { rebuildQuery(); });
    // Clearing empties the filter row first, then queries again without its conditions.
    connect(filterRow_, &FilterRow::clearRequested, this, [this] {
        filterRow_->clear();
        rebuildQuery();
    });
    // index is -1 when the tabs are cleared; before the first show only the condition is stored,
    // and the query is rebuilt only once shown_ is set.
    connect(TabG_, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0 || tabColumn_.isEmpty())
            return;
        tabCondition_ = filterTabCondition(tabColumn_, TabG_->tabText(index));
        if (shown_)
            rebuildQuery();
    });
    connect(PC_, &QTabWidget::currentChanged, this, [this] { PCChange(); });
    connect(EAraD_, &QLineEdit::textEdited, this, &StdListForm::searchDetail);
    // Hooked after the grid and editors have the dataset, so the action states follow the list
    // from the start.
    hookListDataset();

    auto* calc = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12), this);
    connect(calc, &QShortcut::activated, this, [this] {
        if (seams_.calculator)
            seams_.calculator();
    });
    auto* book = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11), this);
    connect(book, &QShortcut::activated, this, [this] {
        if (seams_.addressBook)
            seams_.addressBook();
    });
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] {
        if (seams_.help)
            seams_.help(formName());
    });
    // Ctrl+Del would delete the grid's row without the question.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this);
    auto* saveNew = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert), this);
    // Ctrl+Insert saves and starts a new record only on the record page; elsewhere it does
    // nothing.
    connect(saveNew, &QShortcut::activated, this, [this] {
        if (currentPage() == RecordPage)
            saveAndNew();
    });
}

StdListForm::~StdListForm() = default;

// The action is also added to the window and kept in actions_, where action() finds it without a
// child search.
QAction* StdListForm::makeAction(const QString& name, const QString& text, void (StdListForm::*slot)())
{
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    addAction(a);
    actions_.insert(name, a);
    if (!slot)
        return a;
    // A UserError from the slot is shown through showError instead of leaving the signal handler.
    connect(a, &QAction::triggered, this, [this, slot] {
        try {
            (this->*slot)();
        } catch (const UserError& e) {
            showError(e.message());
        }
    });
    return a;
}

// listFields_ is keyed in upper case and filled on each reset of an open list, so before the first
// open every field gives nullopt.
std::optional<FieldKind> StdListForm::listFieldKind(const QString& field) const
{
    const auto it = listFields_.constFind(field.toUpper());
    if (it == listFields_.constEnd())
        return std::nullopt;
    return *it;
}

QAction* StdListForm::action(const QString& objectName) const
{
    // The form's own actions are asked for on every row change: look them up by name.
    if (QAction* a = actions_.value(objectName))
        return a;
    // Actions made elsewhere, such as by derived forms, are found among the children; nullptr when
    // there is none.
    return findChild<QAction*>(objectName);
}

void StdListForm::setActionEnabled(const char* name, bool on)
{
    // An unknown name is ignored, so forms without some action can share this code.
    if (QAction* a = action(QString::fromLatin1(name)))
        a->setEnabled(on);
}

void StdListForm::showError(const QString& text)
{
    // An empty message shows nothing.
    if (!text.isEmpty())
        sdm_.ShowError(text);
}

// Any state, row, insert or remove change of the list recomputes the actions; a reset also
// rebuilds the field kinds and the filter row.
void StdListForm::hookListDataset()
{
    auto refresh = [this] { updateActions(); };
    connect(list_, &TDDSet::stateChanged, this, refresh);
    connect(list_, &TDDSet::rowChanged, this, refresh);
    connect(list_, &TDDSet::rowsInserted, this, refresh);
    connect(list_, &TDDSet::rowsRemoved, this, refresh);
    connect(list_, &TDDSet::reset, this, [this] {
        // A reset that leaves the list closed keeps the field kinds of the last open.
        if (list_->isOpen()) {
            listFields_.clear();
            for (int i = 0; i < list_->fieldCount(); ++i)
                listFields_.insert(list_->field(i).name.toUpper(), list_->field(i).kind);
        }
        filterRow_->rebuild();
        updateActions();
    });
}

// A null dataset or the current one is ignored.
void StdListForm::setListDataset(TDDSet* ds)
{
    if (!ds || ds == list_)
        return;
    // Every connection from the old dataset to this form goes, so only the new one drives the
    // actions.
    disconnect(list_, nullptr, this, nullptr);
    list_ = ds;
    // The required-field and post wrapping happens in ensureCreated, which runs once, so it
    // reaches this dataset only when set before the form is first created.
    hookedList_ = false;
    DBG_->setDataset(ds);
    editors_->setDataset(ds);
    filterRow_->rebuild();
    hookListDataset();
}

// The detail dataset is made on the first call and the same one returned after; until then the
// detail page has none and removeUnusedPages drops it.
TDDSet& StdListForm::useDetailDataset()
{
    if (!detail_) {
        detail_ = new TDDSet(sdm_, this);
        detail_->setObjectName(QStringLiteral("TDBD"));
        DBD_->setDataset(detail_);
        auto refresh = [this] {
            countDetail();
            updateActions();
        };
        connect(detail_, &TDDSet::reset, this, refresh);
        connect(detail_, &TDDSet::rowsRemoved, this, refresh);
        connect(detail_, &TDDSet::stateChanged, this, refresh);
        // A page read while scrolling leaves the count as it is: no query.
        connect(detail_, &TDDSet::rowsInserted, this, [this, refresh] {
            // Insert state means the user added a row, so the count is taken again.
            if (detail_->state() == TDDSet::State::Insert)
                refresh();
            else
                updateActions();
        });
    }
    return *detail_;
}

// Made on the first call; RDBD_ is shown only from then on.
TDDSet& StdListForm::useRecordDetailDataset()
{
    if (!recordDetail_) {
        recordDetail_ = new TDDSet(sdm_, this);
        recordDetail_->setObjectName(QStringLiteral("tRDBD"));
        RDBD_->setDataset(recordDetail_);
        RDBD_->show();
    }
    return *recordDetail_;
}

// The width comes from the table's column info; an Unknown kind is taken from the schema, then
// from the column info, and Text when both give Unknown.
QWidget* StdListForm::addFieldEditor(const QString& field, const QString& label, FieldKind kind)
{
    int width = 0;
    const QString table = list_->eTableName;
    // Only a plain identifier is looked up, so a command text that is not a single table leaves
    // width 0 and the kind as given.
    if (isPlainIdentifier(table)) {
        const TableInfo info = sdm_.DB().tableInfo(table);
        if (const ColumnInfo* c = info.column(field)) {
            width = c->width;
            if (kind == FieldKind::Unknown) {
                kind = db::Schema::instance().kindOf(table, field);
                if (kind == FieldKind::Unknown)
                    kind = c->kind;
            }
        }
    }
    if (kind == FieldKind::Unknown)
        kind = FieldKind::Text;
    QWidget* editor = editors_->add(field, label, kind, width);
    editors_->labelOf(field)->installEventFilter(this);
    return editor;
}

void StdListForm::addEditorRow(const QString& label, QWidget* widget)
{
    editorsLayout_->addRow(label, widget);
}

QComboBox* StdListForm::addLookupEditor(const QString& field, const QString& label, const QString& sql, const QVariantList& params)
{
    // The query runs once here; its rows become the combo's fixed items.
    return addLookupEditor(field, label, queryItems(sdm_, {sql, params}));
}

QComboBox* StdListForm::addLookupEditor(const QString& field, const QString& label, const QList<QPair<QVariant, QString>>& items)
{
    QComboBox* combo = editors_->addLookup(field, label, items);
    editors_->labelOf(field)->installEventFilter(this);
    return combo;
}

// The filter row is rebuilt because its columns come from the grid.
void StdListForm::setListColumns(const QList<ListGrid::Column>& columns)
{
    DBG_->setColumns(columns);
    filterRow_->rebuild();
}

// One static key shared by every list form; setMode clears it on each opening.
QString& StdListForm::lastSelectedKey()
{
    static QString key;
    return key;
}

// --- Opening -------------------------------------------------------------------

void StdListForm::ensureCreated()
{
    if (created_)
        return;
    // created_ is set before createForm runs, so a UserError thrown there is shown once and
    // createForm is never run again.
    created_ = true;
    try {
        createForm();
    } catch (const UserError& e) {
        showError(e.message());
    }
    if (!hookedList_) {
        hookedList_ = true;
        // Required fields and the post events of the form ride on the
        // dataset's own events, so grid edits are checked as well.
        auto before = list_->beforePost;
        // The order holds: the required-field check throws first, naming the field, then the
        // dataset's earlier hook, then the form's own handler.
        list_->beforePost = [this, before](TDDSet& ds) {
            if (const QString f = firstMissingRequired(ds); !f.isEmpty())
                throw UserError(requiredFieldMessage(f));
            if (before)
                before(ds);
            if (onRecordBeforePost)
                onRecordBeforePost(ds);
        };
        auto after = list_->afterPost;
        // The dataset's earlier hook runs before the form's handler.
        list_->afterPost = [this, after](TDDSet& ds) {
            if (after)
                after(ds);
            if (onRecordAfterPost)
                onRecordAfterPost(ds);
        };
    }
}

void StdListForm::setMode(int mode, const QString& condition, const QVariantList& params)
{
    ensureCreated();
    // Only the absolute value is stored, while applyOpenMode and the fmNewRecord check get the
    // mode with its sign.
    mode_ = qAbs(mode);
    lastSelectedKey().clear();
    if (mode != fmNewRecord && !condition.trimmed().isEmpty())
        list_->eFilterParams += params;
    try {
        applyOpenMode(*list_, mode, condition);
    } catch (const SilentAbort&) {
    } catch (const UserError& e) {
        showError(e.message());
    }
}

int StdListForm::execModal()
{
    setWindowModality(Qt::ApplicationModal);
    // The result starts at 0, which is returned when the form closes without setting it.
    modalResult_ = 0;
    QEventLoop loop;
    // closeEvent emits closed, which ends the local loop below.
    connect(this, &StdListForm::closed, &loop, &QEventLoop::quit);
    show();
    // If showing left the window hidden, the loop is not entered and 0 (or the result set
    // meanwhile) returns at once.
    if (isVisible())
        loop.exec();
    return modalResult_;
}

void StdListForm::setVisible(bool visible)
{
    // Size and window state come from the design before the first show.
    if (visible)
        ensureCreated();
    QMainWindow::setVisible(visible);
}

void StdListForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Only the first show opens the list and places the window; later shows only pass to the base
    // class.
    if (shown_)
        return;
    shown_ = true;
    // The busy scope lasts until the show steps and window placement end.
    BusyScope busy(sdm_.prompter());
    keepShortcutsInside();
    runShowSteps();
    placeWindow();
}

void StdListForm::openListOnShow()
{
    TDDSet& ds = *list_;
    // A list already open is kept: only its count and record number are shown, and closeEvent will
    // not close it.
    listWasOpen_ = ds.isOpen();
    if (listWasOpen_) {
        totalRows_ = countRows(ds);
        RecordNoShow();
        return;
    }
    // The command text is cleared before the query is rebuilt unless eNotClrCT is set or the
    // filter is exactly " 1=1 ".
    if (!ds.eNotClrCT && ds.eFilter != QLatin1String(" 1=1 "))
        ds.commandText.clear();
    rebuildQuery();
}

bool StdListForm::hasRecordPage() const { return PC_->indexOf(TSR_) >= 0; }
bool StdListForm::hasDetailPage() const { return PC_->indexOf(TSD_) >= 0; }

void StdListForm::removeUnusedPages()
{
    // Without useDetailDataset the detail page has no dataset, so it goes.
    if (!detail_ && hasDetailPage())
        PC_->removeTab(PC_->indexOf(TSD_));
    // A record page with no editors of the derived form has nothing to show.
    bool designed = !editors_->isEmpty() || !editorsPanel_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    // Any direct child of Panel3_ other than RDBD_, PAltToplam_ and the scroll area counts as a
    // designed record page.
    for (QWidget* w : Panel3_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        designed = designed || (w != RDBD_ && w != PAltToplam_ && w->objectName() != QLatin1String("SCB"));
    if (!designed && hasRecordPage())
        PC_->removeTab(PC_->indexOf(TSR_));
    // RDBD_ is shown only when the form asked for a record detail dataset.
    RDBD_->setVisible(recordDetail_ != nullptr);
}

StdListForm::Page StdListForm::currentPage() const
{
    const QWidget* w = PC_->currentWidget();
    return w == TSR_ ? RecordPage : w == TSD_ ? DetailPage : ListPage;
}

void StdListForm::setPage(Page p)
{
    QWidget* w = p == RecordPage ? TSR_ : p == DetailPage ? TSD_ : TSG_;
    // A removed page falls back to the list page.
    if (PC_->indexOf(w) < 0)
        w = TSG_;
    PC_->setCurrentWidget(w);
}

QString StdListForm::pageTitle(Page p)
{
    if (p == RecordPage)
        return recordTitle_;
    if (p == DetailPage)
        return fillTitle(detailTitle_, [this](const QString& field) -> std::optional<QString> {
            if (!list_->isOpen() || !list_->hasField(field) || list_->recNo() < 0)
                return std::nullopt;
            return list_->value(field).toString();
        });
    return listTitle_;
}

void StdListForm::activateModePage()
{
    // Mode 2 opens on the detail page and mode 1 on the record page when those pages exist; any
    // other mode, or a missing page, gives the list page.
    const Page p = mode_ == 2 && hasDetailPage() ? DetailPage : mode_ == 1 && hasRecordPage() ? RecordPage : ListPage;
    setPage(p);
    PCChange();
    // In record mode entry starts as "EKLE" when the list is inserting, else as "YENILE".
    if (mode_ == 1) {
        const bool inserting = list_->state() == TDDSet::State::Insert;
        beginEntry(inserting ? QStringLiteral("EKLE") : QStringLiteral("YENILE"));
    }
}

void StdListForm::setMenuItemAvailable(QAction* item, bool available)
{
    // Making an item available again does not enable it; applyRights decides that.
    item->setProperty(kUnavailable, !available);
    if (!available)
        item->setEnabled(false);
}

void StdListForm::applyRights()
{
    // The form's rights are read by caption, the menu's under the caption plus " Menu".
    CaptionRights form(sdm_, caption_);
    rightAdd_ = form.allows(Right::Ekle);
    rightEdit_ = form.allows(Right::Yenile);
    rightDelete_ = form.allows(Right::Sil);
    rightSelect_ = form.allows(Right::Sec);
    rightClone_ = form.allows(Right::Cogalt);
    rightPrint_ = form.allows(Right::Yazdir);
    rightList_ = form.allows(Right::Rapor);
    rightDetail_ = form.allows(Right::Detay);
    CaptionRights menu(sdm_, caption_ + QStringLiteral(" Menu"));
    const QList<QAction*> items = menuBar()->actions();
    for (int i = 0; i < items.size(); ++i)
        items[i]->setEnabled(!items[i]->property(kUnavailable).toBool() && menu.allows(menuItemRight(i), 2));
    updateActions();
}

void StdListForm::focusOnShow()
{
    if (currentPage() == RecordPage) {
        if (QWidget* first = editors_->firstEditor())
            first->setFocus();
        return;
    }
    if (currentPage() == ListPage) {
        DBG_->setFocus();
        // goToRow selects the dataset's current row so the grid shows the same row.
        if (list_->isOpen() && list_->rowCount() > 0 && list_->recNo() >= 0)
            DBG_->goToRow(list_->recNo());
    }
}

// --- Actions, keys, closing ---------------------------------------------------

void StdListForm::updateActions()
{
    // Every action is recomputed from the rights, the list's state and its allowed update kinds,
    // which are tested as bit flags.
    const TDDSet& ds = *list_;
    const bool open = ds.isOpen();
    const bool editing = ds.state() == TDDSet::State::Edit || ds.state() == TDDSet::State::Insert;
    const bool browsing = ds.state() == TDDSet::State::Browse;
    const bool hasRows = open && ds.rowCount() > 0;
    const int kinds = ds.eAllowedUpdateKinds;
    const Page page = currentPage();
    setActionEnabled("actEkle", rightAdd_ && (kinds & ukInsert));
    // Editing starts only when no edit or insert is pending; delete, select and clone below need
    // Browse state.
    setActionEnabled("actYenile", rightEdit_ && hasRows && (kinds & ukModify) && !editing);
    setActionEnabled("actGor", hasRows);
    setActionEnabled("actSil", rightDelete_ && hasRows && (kinds & ukDelete) && browsing);
    setActionEnabled("actSec", rightSelect_ && hasRows && browsing);
    setActionEnabled("actCogalt", rightClone_ && hasRows && (kinds & ukInsert) && browsing);
    setActionEnabled("actDetay", rightDetail_ && detail_ != nullptr && hasRows);
    setActionEnabled("actKaydet", editing);
    setActionEnabled("actVazgec", page == RecordPage);
    setActionEnabled("actKaydetYeni", page == RecordPage && rightAdd_ && (kinds & ukInsert));
    setActionEnabled("actSatirSil", page == RecordPage && recordDetail_ && recordDetail_->isOpen() && recordDetail_->rowCount() > 0);
    const int row = ds.recNo();
    const bool atFirst = !hasRows || row <= 0;
    // The last row counts only when nothing is left to fetch, e.g. with 50 of more rows read and
    // row 49 current, Sonraki and Son stay enabled.
    const bool atLast = !hasRows || (row >= ds.rowCount() - 1 && !ds.canFetchMore());
    setActionEnabled("actIlk", !atFirst);
    setActionEnabled("actOnceki", !atFirst);
    setActionEnabled("actSonraki", !atLast);
    setActionEnabled("actSon", !atLast);
    const bool detailOpen = detail_ && detail_->isOpen();
    const bool detailRows = detailOpen && detail_->rowCount() > 0;
    const int dkinds = detail_ ? detail_->eAllowedUpdateKinds : 0;
    // A read-only DBD_ turns off adding and editing detail rows, but not deleting or cloning them.
    setActionEnabled("actDEkle", detailOpen && (dkinds & ukInsert) && !DBD_->isReadOnly());
    setActionEnabled("actDYenile", detailRows && (dkinds & ukModify) && !DBD_->isReadOnly());
    setActionEnabled("actDSil", detailRows && (dkinds & ukDelete));
    setActionEnabled("actDCogalt", detailRows && (dkinds & ukInsert));
    setActionEnabled("actDYazdir", detailRows && bool(seams_.textReport));
    setActionEnabled("actDTazele", detail_ != nullptr);
    // The Excel command needs the spreadsheet seam when detailExcelOn is true, the text report
    // seam otherwise.
    setActionEnabled("actDExcel", detailRows && (detailExcelOn() ? bool(seams_.spreadsheetExport) : bool(seams_.textReport)));
}

void StdListForm::closeCommand()
{
    // Kapat cancels the record on the record page, goes back on the detail page and closes the
    // form on the list page.
    switch (currentPage()) {
    case RecordPage:
        cancelRecord();
        break;
    case DetailPage:
        detailBack();
        break;
    default:
        close();
    }
}

void StdListForm::enterPastLastColumn()
{
    // Enter in the last column starts a new row unless the grid is read-only.
    if (DBG_->isReadOnly() || !action(QStringLiteral("actEkle"))->isEnabled())
        return;
    // The new row's number is shown at once.
    list_->append();
    RecordNoShow();
}

void StdListForm::keyPressEvent(QKeyEvent* e)
{
    // Escape acts only when no edit or insert is pending, so it never drops unsaved work.
    const bool browsing = list_->state() != TDDSet::State::Edit && list_->state() != TDDSet::State::Insert;
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && browsing) {
        // A form opened in a mode, or on its list page, closes; on another page Escape goes back
        // to the list.
        if (currentPage() == ListPage || mode_ > 0) {
            close();
        } else {
            setPage(ListPage);
        }
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool StdListForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RDBD_ && event->type() == QEvent::FocusIn)
        enterRecordDetail();
    if (watched == DBD_ && event->type() == QEvent::FocusOut)
        saveDetailIfChanged();
    // The events are only watched, never consumed.
    return QMainWindow::eventFilter(watched, event);
}

void StdListForm::closeEvent(QCloseEvent* e)
{
    // The form's handler runs before any saving or closing.
    if (onFormBeforeClose)
        onFormBeforeClose(*this);
    TDDSet& ds = *list_;
    const bool editing = ds.state() == TDDSet::State::Edit || ds.state() == TDDSet::State::Insert;
    // Only a modified record on the record page, when the form asks at all, brings the question;
    // No keeps the form open, Yes drops the changes.
    if (editing && currentPage() == RecordPage && askOnUnsavedClose() && isRecordModified()) {
        if (!sdm_.AskYesNo(QStringLiteral("Kaydetmeden kapatıyorsunuz. Emin misiniz?"))) {
            e->ignore();
            return;
        }
        ds.cancel();
    }
    // A pending edit left, e.g. from the grid, is posted; if posting fails the error is shown, the
    // changes are cancelled and the form closes anyway.
    if (ds.state() == TDDSet::State::Edit || ds.state() == TDDSet::State::Insert) {
        try {
            ds.post();
        } catch (const UserError& err) {
            sdm_.ShowError(err.message() + QStringLiteral(" : Form Kapanacaktır ! Kayıt Yapılamadı."));
            ds.cancel();
        }
    }
    try {
        // The list is closed only when the form opened it; the detail dataset always, the record
        // detail one only if it was not open before.
        if (!listWasOpen_)
            ds.close();
        if (detail_) {
            detail_->cancel();
            detail_->close();
        }
        if (recordDetail_ && !recordDetailWasOpen_) {
            recordDetail_->cancel();
            recordDetail_->close();
        }
    } catch (const UserError& err) {
        // An error while closing the datasets is shown and closing goes on.
        sdm_.ShowError(err.message() + QStringLiteral(" : Table Kapatılamıyor"));
    }
    sdm_.ShowStatus(QString());
    rememberGeometry();
    QMainWindow::closeEvent(e);
    // closed is emitted last, after the state is saved, and ends a waiting execModal.
    Q_EMIT closed();
}

}  // namespace morvena
