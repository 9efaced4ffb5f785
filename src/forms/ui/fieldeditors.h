#pragma once

#include "core/fieldkind.h"

#include <QObject>
#include <QVariant>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QWidget;

namespace morvena {

class TDDSet;

// The editors of a record page, each bound to a field of the list
// dataset: they show the current row and write what the user changes.
class FieldEditors : public QObject {
    Q_OBJECT
public:
    FieldEditors(QWidget* holder, QFormLayout* layout);

    void setDataset(TDDSet* ds);
    // Where the next editors go (a page of a tabbed record page).
    void setTarget(QWidget* holder, QFormLayout* layout)
    {
        holder_ = holder;
        layout_ = layout;
    }
    // An editor for the field's kind: a line edit (numbers checked), a check
    // box for bits, a date edit for dates, a text box for memos. The label
    // is named "L" + field, the editor "DB" + field.
    QWidget* add(const QString& field, const QString& label, FieldKind kind, int maxLength = 0);
    // A drop-down of (value, text) pairs; the field takes the value.
    QComboBox* addLookup(const QString& field, const QString& label, const QList<QPair<QVariant, QString>>& items);
    // New values for a drop-down; the row's value stays shown.
    void setLookupItems(const QString& field, const QList<QPair<QVariant, QString>>& items);

    bool isEmpty() const { return bindings_.empty(); }
    QWidget* firstEditor() const;
    QLabel* labelOf(const QString& field) const;
    // While off, the editors only show the row unless it is being edited.
    void setAutoEdit(bool on);
    bool autoEdit() const { return autoEdit_; }
    // Shows the dataset's current row.
    void load();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QString field;
        FieldKind kind;
        QWidget* editor;
        QLabel* label;
    };
    static void fillLookup(QComboBox* combo, const QList<QPair<QVariant, QString>>& items);
    void write(const Binding& b);
    void show(const Binding& b, const QVariant& v);
    QVariant read(const Binding& b) const;
    void updateEditable();
    const Binding* bindingOf(QObject* editor) const;

    QWidget* holder_;
    QFormLayout* layout_;
    TDDSet* ds_ = nullptr;
    std::vector<Binding> bindings_;
    bool loading_ = false;
    bool autoEdit_ = true;
};

}  // namespace morvena
