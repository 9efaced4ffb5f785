#pragma once

#include "reports/render/layoutpass.h"
#include "reports/ui/layoutdesigner_model.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QTreeWidget;

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

class LayoutCanvas;
class LayoutProperties;

// "Tasarım Raporu - " + file name: the designer of a layout file, with the
// fields of the datasets it prints on. Closing with unsaved changes asks.
class LayoutDesigner : public QDialog {
    Q_OBJECT
public:
    LayoutDesigner(TFSDM& sdm, const QString& path, const QList<DataSlot>& datasets, QWidget* parent = nullptr);

    // False when the file could not be read (already told).
    bool loaded() const { return loaded_; }
    const QString& path() const { return path_; }
    DesignDocument& document() { return doc_; }
    LayoutCanvas* canvas() const { return canvas_; }
    LayoutProperties* properties() const { return properties_; }
    QTreeWidget* fieldList() const { return fields_; }

    bool save();  // "Kaydet"; false when it failed (told)
    // The layout as it prints now: named objects filled, laid out on the datasets.
    PageModel previewModel();
    void preview();  // "Önizle"
    // Everything shown again after the document changed.
    void refresh();

    void reject() override;

private:
    void buildToolBar(QLayout* into);
    void fillFields();
    LayoutInputs previewInputs(Layout* filled);
    void edited();

    TFSDM& sdm_;
    QString path_;
    QList<DataSlot> datasets_;
    DesignDocument doc_;
    bool loaded_ = false;
    LayoutCanvas* canvas_;
    LayoutProperties* properties_;
    QTreeWidget* fields_;
    QLabel* status_;
    QAction *undo_ = nullptr, *redo_ = nullptr, *deleteBand_ = nullptr, *delete_ = nullptr;
    QList<QAction*> objectAdds_;
};

// Makes the program's design commands open the designer.
void installLayoutDesigner(TFSDM& sdm);

}  // namespace morvena::reports
