#pragma once

#include "core/formseams.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QListWidget;

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

// "Rapor Seç": the designed reports of a list form's folder. "&Ekran" and
// "&Yazıcı" print the chosen one once for every row the caller hands over;
// the management buttons are for users of level 5 and above.
class TFRaporSec : public QDialog {
    Q_OBJECT
public:
    // The datasets of one print, per selected row of the calling form.
    using RowPrints = std::function<QList<QList<PrintDataset>>()>;

    TFRaporSec(TFSDM& sdm, const QString& folder, RowPrints rows, QWidget* parent = nullptr);

    QString currentPath() const;
    QListWidget* files() const { return files_; }
    QComboBox* printers() const { return printers_; }
    void reload(const QString& select = {});

    void show(bool toPrinter);  // "&Ekran" / "&Yazıcı"
    void rename();              // "&Ad Değiştir"
    void remove();              // "Rapor Sil"
    void copy();                // "K&opyala"
    void design();              // "&Tasarla"
    void newReport();           // "Yeni Rapor"
    void fixPrinter();          // "Seçilen Yazıcıyı Sabitle"

private:
    void openDesigner(const QString& path);

    TFSDM& sdm_;
    QString folder_;
    RowPrints rows_;
    QListWidget* files_;
    QComboBox* printers_;
};

}  // namespace morvena::reports
