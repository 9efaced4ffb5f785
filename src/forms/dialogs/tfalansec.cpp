/*
 * Builds a two-list chooser dialog where entries move between the candidate list and the chosen
 * list by the arrow buttons or a double-click, and the chosen list can be reordered with ^ and v.
 * Each item can carry a QVariant under Qt::UserRole, and moves copy or transfer the whole item, so
 * that data travels with it. loadTableFields fills the candidates and the sort box from the
 * database catalogue and remembers the table. selectText turns the chosen names, the "all fields"
 * box and the sort choice into a SELECT through buildSelect. Changes to the list contents end in
 * setButtons, which enables the move buttons from the two item counts.
 */
#include "forms/dialogs/tfalansec.h"

#include "core/database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace morvena {

namespace {

// Collects the item texts in list order, so candidates() and chosen() report the order the user
// sees, including any reordering done with ^ and v.
QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Every arrow button is narrow and has autoDefault off, so focusing one never makes it the
// dialog's default and Enter still reaches the default button.
QPushButton* smallButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFixedWidth(32);
    return b;
}

}  // namespace

TFAlanSec::TFAlanSec(QWidget* parent)
    : QDialog(parent), srcList_(new QListWidget(this)), dstList_(new QListWidget(this)),
      sortLabel_(new QLabel(QStringLiteral("Sıralama"), this)), sort_(new QComboBox(this)),
      all_(new QCheckBox(QStringLiteral("Tüm Alanları Seç (*)"), this)),
      include_(smallButton(QStringLiteral(">"), QStringLiteral("IncludeBtn"), this)),
      includeAll_(smallButton(QStringLiteral(">>"), QStringLiteral("IncAllBtn"), this)),
      exclude_(smallButton(QStringLiteral("<"), QStringLiteral("ExcludeBtn"), this)),
      excludeAll_(smallButton(QStringLiteral("<<"), QStringLiteral("ExAllBtn"), this)),
      up_(smallButton(QStringLiteral("^"), QStringLiteral("UpBtn"), this)),
      down_(smallButton(QStringLiteral("v"), QStringLiteral("DownBtn"), this)),
      ok_(new QPushButton(QStringLiteral("&Aktar"), this)), cancel_(new QPushButton(QStringLiteral("&Vazgeç"), this))
{
    setObjectName(QStringLiteral("TFAlanSec"));
    setWindowTitle(QStringLiteral("Alan Seçimi"));
    setModal(true);

    srcList_->setObjectName(QStringLiteral("SrcList"));
    dstList_->setObjectName(QStringLiteral("DstList"));
    // Extended selection lets several rows be picked at once; moveSelected then moves all of them
    // in their list order.
    for (QListWidget* l : {srcList_, dstList_})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* srcLabel = new QLabel(QStringLiteral("Alan Seçenekleri"), this);
    srcLabel->setObjectName(QStringLiteral("SrcLabel"));
    auto* dstLabel = new QLabel(QStringLiteral("Seçilenler"), this);
    dstLabel->setObjectName(QStringLiteral("DstLabel"));
    sortLabel_->setObjectName(QStringLiteral("LSiralama"));
    sort_->setObjectName(QStringLiteral("cbSiralama"));
    all_->setObjectName(QStringLiteral("Hepsi"));
    ok_->setObjectName(QStringLiteral("OkBtn"));
    cancel_->setObjectName(QStringLiteral("BtnVazgec"));

    auto* moveButtons = new QVBoxLayout;
    moveButtons->addStretch();
    for (QPushButton* b : {include_, includeAll_, exclude_, excludeAll_})
        moveButtons->addWidget(b);
    moveButtons->addStretch();
    auto* orderButtons = new QVBoxLayout;
    orderButtons->addStretch();
    orderButtons->addWidget(up_);
    orderButtons->addWidget(down_);
    orderButtons->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(srcLabel, 0, 0);
    lists->addWidget(dstLabel, 0, 2);
    lists->addWidget(srcList_, 1, 0);
    lists->addLayout(moveButtons, 1, 1);
    lists->addWidget(dstList_, 1, 2);
    lists->addLayout(orderButtons, 1, 3);

    auto* options = new QHBoxLayout;
    options->addWidget(sortLabel_);
    options->addWidget(sort_, 1);
    options->addWidget(all_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);

    // Double-clicking an item moves the current selection, which at that moment holds the clicked
    // item, in the same way as the matching arrow button.
    connect(include_, &QPushButton::clicked, this, [this] { moveSelected(srcList_, dstList_); });
    connect(exclude_, &QPushButton::clicked, this, [this] { moveSelected(dstList_, srcList_); });
    connect(includeAll_, &QPushButton::clicked, this, [this] { moveAll(srcList_, dstList_); });
    connect(excludeAll_, &QPushButton::clicked, this, [this] { moveAll(dstList_, srcList_); });
    connect(srcList_, &QListWidget::itemDoubleClicked, this, [this] { moveSelected(srcList_, dstList_); });
    connect(dstList_, &QListWidget::itemDoubleClicked, this, [this] { moveSelected(dstList_, srcList_); });
    connect(up_, &QPushButton::clicked, this, [this] { moveChosen(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveChosen(1); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Both lists start empty here, so the four move buttons start disabled until items are added.
    setButtons();
}

void TFAlanSec::addCandidate(const QString& text, const QVariant& data)
{
    auto* item = new QListWidgetItem(text, srcList_);
    item->setData(Qt::UserRole, data);
    setButtons();
}

void TFAlanSec::addChosen(const QString& text, const QVariant& data)
{
    auto* item = new QListWidgetItem(text, dstList_);
    item->setData(Qt::UserRole, data);
    setButtons();
}

QStringList TFAlanSec::candidates() const { return texts(srcList_); }

QStringList TFAlanSec::chosen() const { return texts(dstList_); }

QVariantList TFAlanSec::chosenData() const
{
    QVariantList out;
    for (int i = 0; i < dstList_->count(); ++i)
        out << dstList_->item(i)->data(Qt::UserRole);
    return out;
}

bool TFAlanSec::loadTableFields(Database& db, const QString& table)
{
    // Everything is cleared before the lookup, so an unknown table leaves empty lists, an empty
    // sort box and an empty tableName().
    srcList_->clear();
    sort_->clear();
    table_.clear();
    setButtons();
    // The name goes into a statement as text: only a name the catalogue knows.
    const TableInfo info = db.tableInfo(table);
    if (!info.exists)
        return false;
    table_ = table;
    // The blank first entry stands for no sorting: its trimmed text is empty, so buildSelect adds
    // no ORDER BY.
    sort_->addItem(QString());
    for (const ColumnInfo& c : info.columns) {
        // Each column becomes a candidate with empty data and, in catalogue order, a sort choice.
        addCandidate(c.name);
        sort_->addItem(c.name);
    }
    return true;
}

QString TFAlanSec::selectText() const
{
    return buildSelect(chosen(), table_, all_->isChecked(), sort_->currentText().trimmed());
}

// For example, fields {A, B}, table T, allFields false and sortField NAME give "SELECT A,B  FROM T
// WHERE 1=1  ORDER BY NAME". The field list is ignored entirely when allFields is true.
QString TFAlanSec::buildSelect(const QStringList& fields, const QString& table, bool allFields,
                               const QString& sortField)
{
    QString columns;
    if (allFields) {
        columns = QStringLiteral("*");
    } else {
        for (const QString& f : fields)
            columns += f + u',';
        // The last comma becomes a blank, as the designer has always shown it.
        if (!columns.isEmpty())
            columns[columns.size() - 1] = u' ';
    }
    // The constant "WHERE 1=1 " ends the text so the editor's user can append further conditions
    // with AND.
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE 1=1 ");
    if (!sortField.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + sortField;
    return sql;
}

void TFAlanSec::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Re-checks the button states on every show, whatever the caller added to the lists before
    // opening the dialog.
    setButtons();
}

void TFAlanSec::moveSelected(QListWidget* from, QListWidget* to)
{
    // Selected rows are gathered first, because removing items while scanning would shift the
    // indices still to be checked.
    QList<int> rows;
    for (int i = 0; i < from->count(); ++i)
        if (from->item(i)->isSelected())
            rows << i;
    const int first = rows.isEmpty() ? -1 : rows.first();
    // Clones keep their text and UserRole data, and they are appended to the target in their
    // source order.
    for (int r : rows)
        to->addItem(from->item(r)->clone());
    // Removal runs from the highest row down, so each taken index is still valid. With rows 1 and
    // 3, row 3 goes first and row 1 is unchanged.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        delete from->takeItem(*it);
    selectAfterMove(from, first);
}

void TFAlanSec::moveAll(QListWidget* from, QListWidget* to)
{
    // Items are taken from the front one by one and appended, so the target receives them in the
    // source order without copying.
    while (from->count() > 0)
        to->addItem(from->takeItem(0));
    selectAfterMove(from, 0);
}

// One entry of the list the entries left stays selected, so the user can go
// on with the keyboard.
void TFAlanSec::selectAfterMove(QListWidget* list, int index)
{
    // The first moved row becomes the new current row and is clamped into range. For example, with
    // five items and rows 3 and 4 moved, three items remain and index 3 is clamped to 2, the last
    // one.
    list->setFocus();
    list->clearSelection();
    if (list->count() > 0) {
        if (index < 0)
            index = 0;
        else if (index >= list->count())
            index = list->count() - 1;
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    setButtons();
}

void TFAlanSec::moveChosen(int step)
{
    // Only the first selected row is moved, even when several are selected. A step of -1 on row 0
    // gives j = -1 and does nothing.
    int i = -1;
    for (int r = 0; r < dstList_->count() && i < 0; ++r)
        if (dstList_->item(r)->isSelected())
            i = r;
    const int j = i + step;
    if (i < 0 || j < 0 || j >= dstList_->count())
        return;
    // Only the texts change places; attached data stays where it was.
    QListWidgetItem* a = dstList_->item(i);
    QListWidgetItem* b = dstList_->item(j);
    const QString text = a->text();
    a->setText(b->text());
    b->setText(text);
    // The selection follows the moved text, so repeated presses keep moving the same entry.
    dstList_->setCurrentRow(j, QItemSelectionModel::ClearAndSelect);
}

void TFAlanSec::setButtons()
{
    // Only the four move buttons follow the counts here, and ^ and v keep the enabled state they
    // were given.
    const bool candidates = srcList_->count() > 0;
    const bool chosenAny = dstList_->count() > 0;
    include_->setEnabled(candidates);
    includeAll_->setEnabled(candidates);
    exclude_->setEnabled(chosenAny);
    excludeAll_->setEnabled(chosenAny);
}

}  // namespace morvena
