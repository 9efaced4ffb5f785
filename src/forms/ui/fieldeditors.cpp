/*
 * Binds form editors to the fields of a dataset and keeps both sides in step. Each add or
 * addLookup creates a widget for a field, puts it with a buddy label into the current form layout
 * and records a Binding. load pushes the dataset's current row into every editor, and user edits
 * go back through write into the dataset. The dataset's row, state and reset signals all call
 * load, which also works out whether the editors accept input; loading_ marks the span where load
 * fills editors, so the change signals that filling raises are not written back.
 */
#include "forms/ui/fieldeditors.h"

#include "core/redaction.h"
#include "core/sqlerror.h"
#include "forms/tddset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace morvena {

namespace {

// A date edit shows its minimum as empty: that is a null date.
const QDate kNoDate(1900, 1, 1);

// Null matches only null; other values match when equal or when their text forms agree, so a
// qlonglong 5 and the string "5" count as the same.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b || a.toString() == b.toString();
}

}  // namespace

FieldEditors::FieldEditors(QWidget* holder, QFormLayout* layout) : QObject(holder), holder_(holder), layout_(layout) {}

// Disconnecting the previous dataset keeps its signals from reloading editors that now belong to
// another one; the final load shows the new current row, or empties every editor when ds is null.
void FieldEditors::setDataset(TDDSet* ds)
{
    if (ds_)
        disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    if (ds_) {
        connect(ds_, &TDDSet::rowChanged, this, &FieldEditors::load);
        connect(ds_, &TDDSet::stateChanged, this, &FieldEditors::load);
        connect(ds_, &TDDSet::reset, this, &FieldEditors::load);
    }
    load();
}

QWidget* FieldEditors::add(const QString& field, const QString& label, FieldKind kind, int maxLength)
{
    QWidget* editor = nullptr;
    switch (kind) {
    // Check boxes, line edits and combos write on clicked, textEdited and activated, which fire
    // only for the user; date and memo editors listen to signals that also fire when show sets
    // them, so those handlers skip writes while loading_ is set.
    case FieldKind::Bit: {
        auto* box = new QCheckBox(holder_);
        connect(box, &QCheckBox::clicked, this, [this, box] { write(*bindingOf(box)); });
        editor = box;
        break;
    }
    case FieldKind::DateTime: {
        auto* date = new QDateEdit(holder_);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // The minimum date doubles as the null marker: with the special value text a date at
        // kNoDate is drawn blank, and read turns it back into null.
        date->setMinimumDate(kNoDate);
        date->setSpecialValueText(QStringLiteral(" "));
        date->setDate(kNoDate);
        connect(date, &QDateEdit::dateChanged, this, [this, date] {
            if (!loading_)
                write(*bindingOf(date));
        });
        editor = date;
        break;
    }
    case FieldKind::Memo: {
        auto* text = new QPlainTextEdit(holder_);
        text->setTabChangesFocus(true);
        connect(text, &QPlainTextEdit::textChanged, this, [this, text] {
            if (!loading_)
                write(*bindingOf(text));
        });
        editor = text;
        break;
    }
    default: {
        auto* line = new QLineEdit(holder_);
        // Float accepts an optional minus, digits and one mark of either kind, such as "-12,5";
        // other numeric kinds accept only a minus and digits, and only text fields get maxLength.
        if (kind == FieldKind::Float) {
            // Either decimal mark, as clerks type them.
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*[.,]?\\d*")), line));
        } else if (isNumericKind(kind)) {
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*")), line));
        } else if (maxLength > 0) {
            line->setMaxLength(maxLength);
        }
        // Secrets show as stars and cannot be copied out.
        if (isSecretName(field))
            line->setEchoMode(QLineEdit::Password);
        connect(line, &QLineEdit::textEdited, this, [this, line] { write(*bindingOf(line)); });
        editor = line;
    }
    }
    editor->setObjectName(QStringLiteral("DB") + field.toUpper());
    editor->installEventFilter(this);
    auto* l = new QLabel(label, holder_);
    l->setObjectName(QStringLiteral("L") + field.toUpper());
    l->setBuddy(editor);
    layout_->addRow(l, editor);
    bindings_.push_back({field.toUpper(), kind, editor, l});
    // Loading after each add shows the new editor's value for the current row and sets whether it
    // is editable, so editors may be added while a row is open.
    load();
    return editor;
}

QComboBox* FieldEditors::addLookup(const QString& field, const QString& label, const QList<QPair<QVariant, QString>>& items)
{
    auto* combo = new QComboBox(holder_);
    fillLookup(combo, items);
    combo->setObjectName(QStringLiteral("DB") + field.toUpper());
    combo->installEventFilter(this);
    connect(combo, &QComboBox::activated, this, [this, combo] { write(*bindingOf(combo)); });
    auto* l = new QLabel(label, holder_);
    l->setObjectName(QStringLiteral("L") + field.toUpper());
    l->setBuddy(combo);
    layout_->addRow(l, combo);
    bindings_.push_back({field.toUpper(), FieldKind::Unknown, combo, l});
    load();
    return combo;
}

void FieldEditors::fillLookup(QComboBox* combo, const QList<QPair<QVariant, QString>>& items)
{
    combo->clear();
    // Item 0 has null data and empty text; show falls back to it when no item matches, and
    // choosing it writes null.
    combo->addItem(QString(), QVariant());
    for (const auto& [value, text] : items)
        combo->addItem(text, value);
}

void FieldEditors::setLookupItems(const QString& field, const QList<QPair<QVariant, QString>>& items)
{
    for (const Binding& b : bindings_)
        if (auto* combo = qobject_cast<QComboBox*>(b.editor); combo && b.field.compare(field, Qt::CaseInsensitive) == 0) {
            // Refilling leaves the blank item current, so load is needed to select the row's value
            // among the new items.
            fillLookup(combo, items);
            load();
        }
}

QWidget* FieldEditors::firstEditor() const { return bindings_.empty() ? nullptr : bindings_.front().editor; }

QLabel* FieldEditors::labelOf(const QString& field) const
{
    for (const Binding& b : bindings_)
        if (b.field.compare(field, Qt::CaseInsensitive) == 0)
            return b.label;
    return nullptr;
}

const FieldEditors::Binding* FieldEditors::bindingOf(QObject* editor) const
{
    for (const Binding& b : bindings_)
        if (b.editor == editor)
            return &b;
    return nullptr;
}

void FieldEditors::setAutoEdit(bool on)
{
    autoEdit_ = on;
    updateEditable();
}

// Combos give item data, check boxes 1 or 0, dates a midnight date-time or null at kNoDate, memos
// their text. A blank number edit gives null, as does "-" alone for integer kinds; "3,25" in a
// Float field becomes 3.25.
QVariant FieldEditors::read(const Binding& b) const
{
    if (auto* combo = qobject_cast<QComboBox*>(b.editor))
        return combo->currentData();
    if (auto* box = qobject_cast<QCheckBox*>(b.editor))
        return box->isChecked() ? 1 : 0;
    if (auto* date = qobject_cast<QDateEdit*>(b.editor))
        return date->date() == kNoDate ? QVariant() : QVariant(QDateTime(date->date(), QTime(0, 0)));
    if (auto* text = qobject_cast<QPlainTextEdit*>(b.editor))
        return text->toPlainText();
    const QString t = static_cast<QLineEdit*>(b.editor)->text();
    if (b.kind == FieldKind::Float)
        return t.trimmed().isEmpty() ? QVariant() : QVariant(QString(t).replace(u',', u'.').toDouble());
    if (isNumericKind(b.kind))
        return t.trimmed().isEmpty() || t.trimmed() == QLatin1String("-") ? QVariant() : QVariant(t.toLongLong());
    return t;
}

// Nothing is set when the editor already holds the value, so a reload leaves an unchanged editor
// untouched.
void FieldEditors::show(const Binding& b, const QVariant& v)
{
    if (sameValue(read(b), v))
        return;
    if (auto* combo = qobject_cast<QComboBox*>(b.editor)) {
        // Index 0 stays when v is null or no item matches; if several items match, the last one
        // wins.
        int at = 0;
        for (int i = 1; i < combo->count(); ++i)
            if (!v.isNull() && sameValue(combo->itemData(i), v))
                at = i;
        combo->setCurrentIndex(at);
    } else if (auto* box = qobject_cast<QCheckBox*>(b.editor)) {
        box->setChecked(v.toInt() != 0);
    } else if (auto* date = qobject_cast<QDateEdit*>(b.editor)) {
        date->setDate(v.isNull() ? kNoDate : v.toDate());
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(b.editor)) {
        text->setPlainText(v.toString());
    } else {
        static_cast<QLineEdit*>(b.editor)->setText(v.isNull() ? QString() : v.toString());
    }
}

void FieldEditors::load()
{
    // Null is shown when there is no dataset, it is closed, it has no current row or it lacks the
    // field.
    loading_ = true;
    for (const Binding& b : bindings_) {
        QVariant v;
        if (ds_ && ds_->isOpen() && ds_->recNo() >= 0 && ds_->hasField(b.field))
            v = ds_->value(b.field);
        show(b, v);
    }
    loading_ = false;
    updateEditable();
}

// Editors accept input while the dataset is in Edit or Insert, or, with auto edit on, while it
// browses a current row and its allowed update kinds include ukModify. Line and text edits turn
// read-only rather than disabled, so their text can still be selected.
void FieldEditors::updateEditable()
{
    const bool editing = ds_ && (ds_->state() == TDDSet::State::Edit || ds_->state() == TDDSet::State::Insert);
    const bool browsing = ds_ && ds_->state() == TDDSet::State::Browse && ds_->recNo() >= 0;
    const bool editable = editing || (autoEdit_ && browsing && (ds_->eAllowedUpdateKinds & ukModify));
    for (const Binding& b : bindings_) {
        if (auto* line = qobject_cast<QLineEdit*>(b.editor))
            line->setReadOnly(!editable);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(b.editor))
            text->setReadOnly(!editable);
        else
            b.editor->setEnabled(editable);
    }
}

// Writes are dropped while loading and when the dataset is missing, closed or lacks the field.
// When setValue refuses or throws a UserError, load puts the dataset's value back into the editor.
void FieldEditors::write(const Binding& b)
{
    if (loading_ || !ds_ || !ds_->isOpen() || !ds_->hasField(b.field))
        return;
    try {
        if (!ds_->setValue(b.field, read(b)))
            load();
    } catch (const UserError&) {
        load();
    }
}

bool FieldEditors::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && bindingOf(watched)) {
        // An editor takes Ctrl+Ins as "copy"; on the record page it saves
        // and starts a new record, so the form's shortcut must see it.
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Insert && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
            return true;
    }
    if (event->type() != QEvent::KeyPress || !bindingOf(watched))
        return QObject::eventFilter(watched, event);
    const auto* k = static_cast<QKeyEvent*>(event);
    const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // In a combo, Delete resets a chosen value to the blank item and writes null; Up and Down open
    // the list instead of stepping items straight into the field.
    if (auto* combo = qobject_cast<QComboBox*>(watched); combo && plain) {
        if (k->key() == Qt::Key_Delete && combo->currentIndex() > 0) {
            combo->setCurrentIndex(0);
            write(*bindingOf(combo));
            return true;
        }
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            combo->showPopup();
            return true;
        }
    }
    // Memos are left out so Enter still breaks lines there; elsewhere Enter is swallowed and a
    // synthetic Tab press is sent in its place.
    if (plain && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !qobject_cast<QPlainTextEdit*>(watched)) {
        // Enter moves on to the next control, as Tab does.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace morvena
