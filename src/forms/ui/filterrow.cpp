/*
 * Keeps a row of filter edits aligned over the columns of a ListGrid. rebuild creates or reuses
 * one edit per dataset field, keyed by upper-cased field name, and place sets each edit over its
 * header section whenever sections resize or move, the header's geometry changes or the grid
 * scrolls sideways. Enter in an edit emits applyRequested, double-clicks emit clearRequested, and
 * callers read and mark the texts by field name.
 */
#include "forms/ui/filterrow.h"

#include "forms/tddset.h"
#include "forms/ui/listgrid.h"

#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace morvena {

namespace {

// Yellow is the normal filter edit; red is what setValid gives an edit whose text cannot be used.
const QString kEditStyle = QStringLiteral("QLineEdit { background: #FCFDC8; } QLineEdit:disabled { background: palette(button); }");
const QString kBadStyle = QStringLiteral("QLineEdit { background: #FF8080; }");

}  // namespace

FilterRow::FilterRow(ListGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid)
{
    setFixedHeight(24);
    QHeaderView* h = grid_->horizontalHeader();
    connect(h, &QHeaderView::sectionResized, this, &FilterRow::place);
    connect(h, &QHeaderView::sectionMoved, this, &FilterRow::place);
    connect(h, &QHeaderView::geometriesChanged, this, &FilterRow::place);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FilterRow::place);
}

void FilterRow::rebuild()
{
    const TDDSet* ds = grid_->dataset();
    // A closed dataset has no fields for a moment; the edits stay.
    if (ds && !ds->isOpen() && !edits_.isEmpty()) {
        place();
        return;
    }
    QMap<QString, QLineEdit*> kept;
    if (ds) {
        for (int i = 0; i < ds->fieldCount(); ++i) {
            const FieldDef& f = ds->field(i);
            const QString key = f.name.toUpper();
            // take removes each reused edit from edits_, so whatever remains afterwards belongs to
            // fields that no longer exist.
            QLineEdit* e = edits_.take(key);
            if (!e) {
                e = new QLineEdit(this);
                e->setObjectName(f.name);
                e->setStyleSheet(kEditStyle);
                e->installEventFilter(this);
                connect(e, &QLineEdit::returnPressed, this, &FilterRow::applyRequested);
            }
            e->setEnabled(f.kind != FieldKind::Blob);
            e->setToolTip(hint_ + f.name);
            kept.insert(key, e);
        }
    }
    // An edit may be the one whose Enter got us here.
    for (QLineEdit* e : std::as_const(edits_))
        e->deleteLater();
    edits_ = kept;
    place();
}

QLineEdit* FilterRow::edit(const QString& field) const { return edits_.value(field.toUpper()); }

QString FilterRow::text(const QString& field) const
{
    const QLineEdit* e = edit(field);
    return e ? e->text() : QString();
}

void FilterRow::setText(const QString& field, const QString& text)
{
    if (QLineEdit* e = edit(field))
        e->setText(text);
}

bool FilterRow::isEmpty() const
{
    for (const QLineEdit* e : edits_)
        if (!e->text().trimmed().isEmpty())
            return false;
    return true;
}

void FilterRow::clear()
{
    for (QLineEdit* e : edits_) {
        e->clear();
        e->setStyleSheet(kEditStyle);
    }
}

void FilterRow::setValid(const QString& field, bool valid)
{
    if (QLineEdit* e = edit(field))
        e->setStyleSheet(valid ? kEditStyle : kBadStyle);
}

void FilterRow::place()
{
    const QHeaderView* h = grid_->horizontalHeader();
    // The grid's cells start where its viewport does.
    const int origin = grid_->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    for (auto it = edits_.begin(); it != edits_.end(); ++it) {
        const int logical = grid_->columnOf(it.key());
        QLineEdit* e = it.value();
        // A field with no grid column, or whose section is hidden, has its edit hidden.
        if (logical < 0 || h->isSectionHidden(logical)) {
            e->hide();
            continue;
        }
        const int left = origin + h->sectionViewportPosition(logical);
        // One extra pixel covers the grid line; an edit scrolled wholly outside the row's width is
        // hidden.
        e->setGeometry(left, 1, h->sectionSize(logical) + 1, 22);
        e->setVisible(left + e->width() > 0 && left < width());
    }
}

void FilterRow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    place();
}

void FilterRow::mouseDoubleClickEvent(QMouseEvent* e)
{
    QWidget::mouseDoubleClickEvent(e);
    Q_EMIT clearRequested();
}

bool FilterRow::isDateField(const QString& field) const
{
    const TDDSet* ds = grid_->dataset();
    const int i = ds ? ds->fieldIndex(field) : -1;
    return i >= 0 && ds->field(i).kind == FieldKind::DateTime;
}

bool FilterRow::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    // A double-click on an edit is swallowed and clears the filter instead of selecting a word in
    // it.
    if (e && event->type() == QEvent::MouseButtonDblClick) {
        Q_EMIT clearRequested();
        return true;
    }
    if (e && event->type() == QEvent::KeyPress && isDateField(e->objectName())) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            // Up goes a day back, Down a day on; an empty edit starts today.
            const QString fmt = QStringLiteral("dd.MM.yyyy");
            const QDate d = QDate::fromString(e->text().trimmed(), fmt);
            // Empty text, or text that is not a date in that format, restarts at today rather than
            // being stepped.
            if (e->text().trimmed().isEmpty() || !d.isValid())
                e->setText(QDate::currentDate().toString(fmt));
            else
                e->setText(d.addDays(k->key() == Qt::Key_Up ? -1 : 1).toString(fmt));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace morvena
