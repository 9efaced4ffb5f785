#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <optional>

class QListWidget;

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

// "Formu Seçiniz": the print formats of a form as (display name, template);
// OK returns 11, cancel 10; "+" opens the form's design file in the text
// editor after the system password.
class TFRPFSec : public QDialog {
    Q_OBJECT
public:
    TFRPFSec(TFSDM& sdm, const QList<QPair<QString, QString>>& formats, const QString& designFile, QWidget* parent = nullptr);
    QString chosen() const;
    QListWidget* list() const { return list_; }
    void editDesign();  // "+"

    // The template of the format chosen: the only one without asking,
    // nothing when cancelled.
    static std::optional<QString> choose(TFSDM& sdm, const QList<QPair<QString, QString>>& formats, const QString& designFile,
                                         QWidget* parent);

private:
    TFSDM& sdm_;
    QList<QPair<QString, QString>> formats_;
    QString designFile_;
    QListWidget* list_;
};

}  // namespace morvena::reports
