/*
 * Builds the layout designer dialog: a field tree, the canvas in a scroll area and a property
 * panel, all working on one DesignDocument loaded from the file at construction. Fields drag from
 * the tree onto the canvas or are added to the selected band by double click. Edits on the canvas
 * reload the properties, property edits refresh the canvas, and each path ends in edited(), which
 * updates the toolbar states and the status line. Save writes the document back only when it was
 * loaded; closing with changes asks whether to save. installLayoutDesigner registers a function
 * that opens the dialog modally for a path and its datasets.
 */
#include "reports/ui/layoutdesigner.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "reports/render/reportoutput.h"
#include "reports/reportdata.h"
#include "reports/ui/layoutcanvas.h"
#include "reports/ui/layoutprint.h"
#include "reports/ui/layoutproperties.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morvena::reports {

namespace {

// Fields drag out as their "[...]" reference.
class FieldTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    QStringList mimeTypes() const override { return {QLatin1String(kLayoutFieldMime)}; }
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        // Only the first item is used, and items without a reference, such as the dataset
        // headings, return null so no drag starts.
        if (items.isEmpty() || items.first()->data(0, Qt::UserRole).toString().isEmpty())
            return nullptr;
        const QString reference = items.first()->data(0, Qt::UserRole).toString();
        auto* data = new QMimeData;
        data->setData(QLatin1String(kLayoutFieldMime), reference.toUtf8());
        // The reference also goes in as plain text so other drop targets receive it as text.
        data->setText(reference);
        return data;
    }
};

QString rectText(const QRectF& r)
{
    const auto n = [](double v) { return QString::number(v, 'g', 6); };
    // Gives "(x; y)  w × h mm" with up to six significant digits per number.
    return QStringLiteral("(") + n(r.x()) + QStringLiteral("; ") + n(r.y()) + QStringLiteral(")  ") + n(r.width()) + QStringLiteral(" × ")
           + n(r.height()) + QStringLiteral(" mm");
}

}  // namespace

LayoutDesigner::LayoutDesigner(TFSDM& sdm, const QString& path, const QList<DataSlot>& datasets, QWidget* parent)
    : QDialog(parent), sdm_(sdm), path_(path), datasets_(datasets)
{
    setObjectName(QStringLiteral("FLayoutDesigner"));
    setWindowTitle(QString::fromUtf8(kDesignerCaption) + QStringLiteral(" - ") + QFileInfo(path).fileName());
    setSizeGripEnabled(true);
    try {
        // When loading throws, the error is shown and loaded_ stays false; the dialog is still
        // built, but save refuses to write and installLayoutDesigner does not show it.
        doc_.reset(loadLayout(path));
        loaded_ = true;
    } catch (const UserError& e) {
        sdm.ShowError(e.message());
    }

    canvas_ = new LayoutCanvas(doc_, this);
    properties_ = new LayoutProperties(doc_, datasets_, this);
    fields_ = new FieldTree(this);
    fields_->setObjectName(QStringLiteral("FieldList"));
    fields_->setHeaderLabel(QStringLiteral("Alanlar"));
    fields_->setDragEnabled(true);
    fields_->setDragDropMode(QAbstractItemView::DragOnly);
    fields_->setSelectionMode(QAbstractItemView::SingleSelection);
    fillFields();
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));

    auto* scroll = new QScrollArea(this);
    // The scroll area is not widget-resizable, so the canvas keeps the size its refresh sets.
    scroll->setWidget(canvas_);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* propertyScroll = new QScrollArea(this);
    propertyScroll->setWidget(properties_);
    propertyScroll->setWidgetResizable(true);
    propertyScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The extra 24 px leaves room for the vertical scroll bar, since the horizontal one is turned
    // off.
    propertyScroll->setMinimumWidth(properties_->minimumSizeHint().width() + 24);
    auto* split = new QSplitter(this);
    split->addWidget(fields_);
    split->addWidget(scroll);
    split->addWidget(propertyScroll);
    // Only the canvas, at index 1, takes up extra width when the dialog grows.
    split->setStretchFactor(1, 1);
    split->setSizes({180, 760, 300});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    buildToolBar(layout);
    layout->addWidget(split, 1);
    layout->addWidget(status_);

    connect(canvas_, &LayoutCanvas::selectionChanged, this, [this] {
        properties_->reload();
        edited();
    });
    connect(canvas_, &LayoutCanvas::edited, this, [this] {
        properties_->reload();
        edited();
    });
    connect(properties_, &LayoutProperties::edited, this, [this] {
        canvas_->refresh();
        edited();
    });
    connect(fields_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const QString reference = item->data(0, Qt::UserRole).toString();
        if (reference.isEmpty())
            return;
        // A negative result means no band is selected, so the status line asks for one.
        if (doc_.addFieldToSelectedBand(reference) < 0)
            status_->setText(QStringLiteral("Alanın ekleneceği bandı seçiniz."));
        else
            refresh();
    });
    resize(1240, 780);
    refresh();
    canvas_->setFocus();
}

void LayoutDesigner::buildToolBar(QLayout* into)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("DesignerBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds a named toolbar action whose triggered signal runs `slot` in the dialog's context and
    // returns it so callers can store or extend it.
    const auto action = [this, bar](const QString& name, const QString& text, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction* save = action(QStringLiteral("actSave"), QStringLiteral("Kaydet"), [this] { this->save(); });
    save->setShortcut(QKeySequence::Save);
    action(QStringLiteral("actPreview"), QStringLiteral("Önizle"), [this] { preview(); });
    bar->addSeparator();
    undo_ = action(QStringLiteral("actUndo"), QStringLiteral("Geri Al"), [this] {
        if (doc_.undo())
            refresh();
    });
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = action(QStringLiteral("actRedo"), QStringLiteral("Yinele"), [this] {
        if (doc_.redo())
            refresh();
    });
    // Redo has two shortcuts, Ctrl+Y and Ctrl+Shift+Z.
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    bar->addSeparator();

    auto* bandMenu = new QMenu(this);
    // One menu entry per band kind, from ReportTitle through PageFooter; each adds a band of that
    // kind.
    for (int k = int(BandKind::ReportTitle); k <= int(BandKind::PageFooter); ++k) {
        const BandKind kind = BandKind(k);
        QAction* a = bandMenu->addAction(bandKindCaption(kind));
        a->setObjectName(QStringLiteral("actAddBand_") + bandKindName(kind));
        connect(a, &QAction::triggered, this, [this, kind] {
            doc_.addBand(kind);
            refresh();
        });
    }
    auto* bandButton = new QToolButton(bar);
    bandButton->setObjectName(QStringLiteral("BtnAddBand"));
    bandButton->setText(QStringLiteral("Bant Ekle"));
    bandButton->setMenu(bandMenu);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(bandButton);
    deleteBand_ = action(QStringLiteral("actDeleteBand"), QStringLiteral("Bant Sil"), [this] {
        if (doc_.removeBand(doc_.selectedBand()))
            refresh();
    });
    bar->addSeparator();

    const std::pair<ObjectKind, const char*> kinds[] = {
        {ObjectKind::Text, "Metin"}, {ObjectKind::Line, "Çizgi"}, {ObjectKind::Box, "Kutu"}, {ObjectKind::Picture, "Resim"}};
    for (const auto& [kind, text] : kinds) {
        // Object names come from DesignDocument::objectBaseName, e.g. "actAdd" plus the base name
        // of Text.
        objectAdds_ << action(QStringLiteral("actAdd") + DesignDocument::objectBaseName(kind), QString::fromUtf8(text), [this, kind] {
            const int band = doc_.selectedBand();
            doc_.addObject(band, kind, doc_.freeSpot(band, kind == ObjectKind::Picture ? 20 : 30));
            refresh();
            // Focus returns to the canvas so the new object can be moved with the arrow keys right
            // away.
            canvas_->setFocus();
        });
    }
    // Delete is the canvas's key; editors keep theirs.
    delete_ = action(QStringLiteral("actDelete"), QStringLiteral("Sil"), [this] {
        if (doc_.removeSelected())
            refresh();
    });
    bar->addSeparator();

    bar->addWidget(new QLabel(QStringLiteral(" Izgara "), bar));
    auto* snap = new QComboBox(bar);
    snap->setObjectName(QStringLiteral("CBSnap"));
    snap->addItem(QStringLiteral("Yok"), 0.0);
    snap->addItem(QStringLiteral("1 mm"), 1.0);
    snap->addItem(QStringLiteral("2,5 mm"), 2.5);
    // The snap box starts on the entry whose value matches the document's current snap.
    snap->setCurrentIndex(snap->findData(doc_.snap()));
    connect(snap, &QComboBox::currentIndexChanged, this, [this, snap](int i) {
        doc_.setSnap(snap->itemData(i).toDouble());
        canvas_->update();
    });
    bar->addWidget(snap);
    bar->addWidget(new QLabel(QStringLiteral(" Görünüm "), bar));
    auto* zoom = new QComboBox(bar);
    zoom->setObjectName(QStringLiteral("CBZoom"));
    for (int percent : {50, 75, 100, 150, 200})
        zoom->addItem(QString::number(percent) + QStringLiteral(" %"), percent / 100.0);
    // Index 2 is the 100 % entry, matching the canvas's starting zoom of 1.
    zoom->setCurrentIndex(2);
    connect(zoom, &QComboBox::currentIndexChanged, this, [this, zoom](int i) { canvas_->setZoom(zoom->itemData(i).toDouble()); });
    bar->addWidget(zoom);
    into->addWidget(bar);
}

void LayoutDesigner::fillFields()
{
    fields_->clear();
    for (int i = 0; i < datasets_.size(); ++i) {
        // Slots are numbered from 1; a dataset with a blank name is listed under its position
        // name.
        const int slot = i + 1;
        const DataSlot& d = datasets_[i];
        const QString name = d.name.trimmed().isEmpty() ? slotPositionName(slot) : d.name.trimmed();
        auto* top = new QTreeWidgetItem(fields_, {name});
        // Dataset headings are enabled but neither selectable nor draggable, and they carry no
        // reference.
        top->setFlags(Qt::ItemIsEnabled);
        if (!d.data)
            continue;
        for (const QString& column : d.data->columns()) {
            // Columns of the first dataset are listed bare; those of later datasets are prefixed
            // with the dataset name.
            auto* item = new QTreeWidgetItem(top, {slot == 1 ? column : name + QLatin1Char('.') + column});
            item->setData(0, Qt::UserRole, DesignDocument::fieldReference(slot, name, column));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        }
    }
    fields_->expandAll();
}

void LayoutDesigner::refresh()
{
    canvas_->refresh();
    properties_->reload();
    edited();
}

void LayoutDesigner::edited()
{
    // Band and object actions need a selected band, and the status line shows the band, the
    // selected object with its rect, and a modified marker.
    undo_->setEnabled(doc_.canUndo());
    redo_->setEnabled(doc_.canRedo());
    deleteBand_->setEnabled(doc_.currentBand() != nullptr);
    delete_->setEnabled(doc_.currentBand() != nullptr);
    for (QAction* a : objectAdds_)
        a->setEnabled(doc_.currentBand() != nullptr);
    QString text;
    if (const Band* b = doc_.currentBand()) {
        text = b->name;
        if (const LayoutObject* o = doc_.currentObject())
            text += QStringLiteral(" / ") + o->name + QStringLiteral("   ") + rectText(o->rect);
    }
    if (doc_.modified())
        text += (text.isEmpty() ? QString() : QStringLiteral("   ")) + QStringLiteral("Değiştirildi");
    status_->setText(text);
}

bool LayoutDesigner::save()
{
    if (!loaded_)
        return false;  // never write over a file that was not read
    try {
        doc_.save(path_);
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
        return false;
    }
    // Called again after saving so the status line reflects the document's new modified state.
    edited();
    return true;
}

LayoutInputs LayoutDesigner::previewInputs(Layout* filled)
{
    // The preview fills what printing fills, so it shows what will print.
    *filled = doc_.layout();
    // Files ending in ".FRF", in any case, are passed on to sessionFill as the first designer's
    // layouts.
    const bool firstDesigner = path_.endsWith(QLatin1String(".FRF"), Qt::CaseInsensitive);
    // A copy of the layout is filled with the session's values for named objects, so the document
    // itself stays unchanged.
    fillNamedObjects(*filled, sessionFill(sdm_, QString(), QString(), firstDesigner));
    return sessionInputs(sdm_, datasets_, QDateTime::currentDateTime());
}

PageModel LayoutDesigner::previewModel()
{
    Layout filled;
    const LayoutInputs inputs = previewInputs(&filled);
    // Lays out the same filled copy as preview, but directly, without the progress dialog or the
    // preview window.
    return renderLayout(filled, inputs);
}

void LayoutDesigner::preview()
{
    try {
        Layout filled;
        const LayoutInputs inputs = previewInputs(&filled);
        const std::optional<PageModel> model = layOutWithProgress(this, filled, inputs);
        // When layOutWithProgress returns no model, nothing is shown.
        if (model)
            showPreview(sdm_, this, *model, QFileInfo(path_).completeBaseName());
    } catch (const UserError& e) {
        sdm_.ShowError(e.message());
    }
}

void LayoutDesigner::reject()
{
    if (loaded_ && doc_.modified()) {
        switch (sdm_.prompter().askYesNoCancel(QFileInfo(path_).fileName() + QStringLiteral(" tasarımı değiştirildi. Kaydedilsin mi?"))) {
        case Answer::Yes:
            // A failed save keeps the dialog open, as does Cancel; an unloaded document closes
            // without asking.
            if (!save())
                return;
            break;
        case Answer::No:
            break;
        case Answer::Cancel:
            return;
        }
    }
    QDialog::reject();
}

void installLayoutDesigner(TFSDM& sdm)
{
    // The function keeps a reference to sdm, so sdm must outlive every later call. The dialog
    // lives on the stack and runs modally; a layout that failed to load has already shown its
    // error and is not opened.
    layoutDesigner() = [&sdm](QWidget* parent, const QString& path, const QList<DataSlot>& datasets) {
        LayoutDesigner designer(sdm, path, datasets, parent);
        if (designer.loaded())
            designer.exec();
    };
}

}  // namespace morvena::reports
