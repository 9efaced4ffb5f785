#pragma once

#include <QMap>
#include <QWidget>

class QLineEdit;

namespace morvena {

class ListGrid;

// One edit per column of a grid, laid exactly above the column and named
// after its field. Enter asks for the filter to be applied, a double click
// on the row clears it. In a date column Up and Down step the day.
class FilterRow : public QWidget {
    Q_OBJECT
public:
    explicit FilterRow(ListGrid* grid, QWidget* parent = nullptr);

    // Makes the edits for the grid's fields, keeping the texts of fields
    // that stay.
    void rebuild();
    QLineEdit* edit(const QString& field) const;
    QStringList fields() const { return edits_.keys(); }
    QString text(const QString& field) const;
    void setText(const QString& field, const QString& text);
    bool isEmpty() const;
    void clear();
    // Shows whether a field's text could be made a condition.
    void setValid(const QString& field, bool valid);
    void setHint(const QString& prefix) { hint_ = prefix; }

Q_SIGNALS:
    void applyRequested();
    void clearRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void place();
    bool isDateField(const QString& field) const;

    ListGrid* grid_;
    QMap<QString, QLineEdit*> edits_;  // by upper-case field name
    QString hint_;
};

}  // namespace morvena
