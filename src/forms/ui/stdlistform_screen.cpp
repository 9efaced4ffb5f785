// Screens declared as data, and the drop-downs of the program's code lists.
#include "db/schema.h"
#include "forms/tddset.h"
#include "forms/ui/fieldeditors.h"
#include "forms/ui/stdlistform.h"

#include <QFormLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvena {

QComboBox* StdListForm::addLookupEditor(const QString& field, const QString& label, Lookup which)
{
    // The field and its list are remembered, so reloadLookups can refill the editor later from
    // lookupItems.
    lookupEditors_.append({field, which});
    return addLookupEditor(field, label, lookupItems(sdm_, which));
}

void StdListForm::reloadLookups()
{
    for (const auto& [field, which] : lookupEditors_)
        editors_->setLookupItems(field, lookupItems(sdm_, which));
}

QTabWidget* StdListForm::recordTabs()
{
    // The tab widget is created once, on first use.
    if (recordTabs_)
        return recordTabs_;
    recordTabs_ = new QTabWidget(Panel3_);
    recordTabs_->setObjectName(QStringLiteral("PCRecord"));
    // SCB is the scroll area that holds editors made before any tabs existed.
    auto* scroll = Panel3_->findChild<QScrollArea*>(QStringLiteral("SCB"));
    // The tabs are placed at the top of Panel3_'s layout with stretch 1. The code casts that
    // layout to QVBoxLayout.
    static_cast<QVBoxLayout*>(Panel3_->layout())->insertWidget(0, recordTabs_, 1);
    // Editors made before the tabs keep a page of their own.
    if (!editors_->isEmpty())
        recordTabs_->addTab(scroll, QStringLiteral("Genel"));
    else
        scroll->hide();
    return recordTabs_;
}

int StdListForm::addRecordTab(QWidget* page, const QString& title) { return recordTabs()->addTab(page, title); }

void StdListForm::addEditorPage(const QString& title)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* panel = new QWidget(scroll);
    // The number is the count of tabs before this page is added, which includes a "Genel" tab that
    // recordTabs may have just created.
    panel->setObjectName(QStringLiteral("PEditors") + QString::number(recordTabs()->count()));
    editorsPanel_ = panel;
    editorsLayout_ = new QFormLayout(panel);
    scroll->setWidget(panel);
    // editors_ is retargeted, so the editors and headings that follow land on this new page.
    editors_->setTarget(editorsPanel_, editorsLayout_);
    addRecordTab(scroll, title);
}

void StdListForm::addEditorHeading(const QString& text)
{
    // The heading goes onto the current editor page, the one set by addEditorPage.
    auto* heading = new QLabel(text, editorsPanel_);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    editorsLayout_->addRow(heading);
}

void StdListForm::setLookupItems(const QString& field, const QList<QPair<QVariant, QString>>& items)
{
    editors_->setLookupItems(field, items);
}

void StdListForm::applyScreen(const ScreenDef& def)
{
    TDDSet& ds = listDataset();
    ds.eTableName = def.table;
    ds.eOrder = def.order;
    ds.eColumns = def.selectColumns();
    QList<ListGrid::Column> columns;
    QString group, page;
    for (const ScreenColumn& c : def.columns) {
        const QString& field = c.field;
        // The list grid uses listCaption when it is set, while the editors keep caption.
        const QString& caption = c.listCaption.isEmpty() ? c.caption : c.listCaption;
        // RecordOnly columns get no grid column.
        if (c.place != ScreenColumn::RecordOnly) {
            ListGrid::Column col{field, caption, c.width};
            if (c.isLookupColumn())
                col = ListGrid::Column::lookup(field, caption, c.width, c.keyField, c.table, c.key, c.result);
            col.calculated = c.isCalculated();
            columns << col;
        }
        // ListOnly columns and columns not stored get no editor.
        if (c.place == ScreenColumn::ListOnly || !c.stored())
            continue;
        // A new page starts whenever the page name changes between consecutive columns. Columns of
        // one page must therefore be adjacent, or a second tab with the same title appears.
        if (c.page != page) {
            page = c.page;
            addEditorPage(page);
            group.clear();
        }
        // The group resets on each new page. Only non-empty groups get a heading.
        if (c.group != group) {
            group = c.group;
            if (!group.isEmpty())
                addEditorHeading(group);
        }
        if (c.lookup != Lookup::None) {
            addLookupEditor(field, c.caption, c.lookup);
        } else if (!c.values.isEmpty()) {
            // Numbers are offered as numbers, so the stored value finds its line.
            const FieldKind kind = c.kind != FieldKind::Unknown ? c.kind : db::Schema::instance().kindOf(def.table, field);
            QList<QPair<QVariant, QString>> items;
            for (const QString& v : c.values)
                items.append({isIntegerKind(kind) && !v.isEmpty() ? QVariant(v.toInt()) : QVariant(v), v});
            addLookupEditor(field, c.caption, items);
        } else {
            addFieldEditor(field, c.caption, c.kind);
        }
    }
    // The grid columns are set once, after every screen column has been seen.
    setListColumns(columns);
}

}  // namespace morvena
