#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QListWidget;

namespace morvena {

// A list of items with a check box each; OK returns the checked ones.
class CheckListDialog : public QDialog {
    Q_OBJECT
public:
    CheckListDialog(const QString& caption, const QStringList& items, const QStringList& checked, QWidget* parent = nullptr);

    QStringList checkedItems() const;
    void setChecked(const QString& item, bool on);
    QListWidget* list() const { return list_; }
    QDialogButtonBox* buttons() const { return buttons_; }

private:
    QListWidget* list_;
    QDialogButtonBox* buttons_;
};

}  // namespace morvena
