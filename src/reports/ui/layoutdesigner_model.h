#pragma once

#include "reports/render/layout.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace morvena::reports {

// The layout being designed, with the selection, the snap grid and the undo
// history. The designer's widgets only call into it, so every edit can be
// driven and checked without a mouse.
//
// Each edit is one undo step. Edits given the same non-zero merge key one
// after another (a mouse drag, typing into one property) make one step.
class DesignDocument {
public:
    explicit DesignDocument(Layout layout = Layout::empty());

    const Layout& layout() const { return layout_; }
    // Replaces everything: the history is dropped and the layout counts as saved.
    void reset(Layout layout);

    // ---- selection: a band alone (object -1), an object of it, or nothing (band -1)
    int selectedBand() const { return band_; }
    int selectedObject() const { return object_; }
    void select(int band, int object = -1);
    const Band* currentBand() const;
    const LayoutObject* currentObject() const;

    // ---- snap grid in mm; 0 is off
    double snap() const { return snap_; }
    void setSnap(double mm) { snap_ = mm > 0 ? mm : 0; }
    double snapped(double mm) const;
    // What one arrow key moves: a grid step, or half a millimetre without a grid.
    double keyStep() const { return snap_ > 0 ? snap_ : 0.5; }

    // ---- bands
    // Placed after the bands of its kind and of the kinds that come before it
    // in print order; named after the kind ("GroupHeader2"). Selected.
    int addBand(BandKind kind);
    bool removeBand(int band);
    bool setBandHeight(int band, double heightMm, int mergeKey = 0);
    bool updateBand(int band, const Band& value, int mergeKey = 0);

    // ---- objects of the selected band (or the given one)
    // A new object at the snapped position, named "Memo3", "Line1", ...;
    // selected, its band grown to hold it.
    int addObject(ObjectKind kind, QPointF topLeftMm = {});
    int addObject(int band, ObjectKind kind, QPointF topLeftMm);
    // A text object showing the field; returns its index (-1 without such a band).
    int dropField(int band, const QString& reference, QPointF topLeftMm);
    // Double-click in the field list: into the selected band, right of what it holds.
    int addFieldToSelectedBand(const QString& reference);
    // Where a new object of that width goes in a band: on the grid right of
    // the band's last object, or starting a row below them all when that is full.
    QPointF freeSpot(int band, double widthMm) const;

    bool moveObjectTo(int band, int object, QPointF topLeftMm, int mergeKey = 0);
    bool resizeObjectTo(int band, int object, QSizeF sizeMm, int mergeKey = 0);
    bool updateObject(int band, int object, const LayoutObject& value, int mergeKey = 0);
    // Arrow keys on the selected object: steps to the next grid line that way.
    bool nudgeSelected(int dx, int dy);
    bool resizeSelected(int dw, int dh);
    // Delete: the selected object, else the selected band.
    bool removeSelected();

    // ---- the page
    bool updatePage(const Layout& page, int mergeKey = 0);  // takes everything but the bands

    // ---- history
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool undo();
    bool redo();
    bool modified() const { return layout_ != saved_; }
    void markSaved() { saved_ = layout_; }
    // Writes the file (UserError when it cannot) and marks the layout saved.
    void save(const QString& path);

    // "[FIELD]" for the master, "[Name.FIELD]" for the other slots
    // (the slot's place name when the dataset has none).
    static QString fieldReference(int slot, const QString& datasetName, const QString& field);
    // "Memo", "Line", "Box", "Picture".
    static QString objectBaseName(ObjectKind kind);
    // A name not yet used in the layout: base + the first free number from 1.
    QString freeName(const QString& base) const;

private:
    struct Snapshot {
        Layout layout;
        int band = -1, object = -1;
    };
    void change(int mergeKey);  // call before each edit
    LayoutObject* objectAt(int band, int object);
    Band* bandAt(int band);
    double snapDirected(double v, int direction) const;
    double minimumSize(const LayoutObject& o, bool horizontal) const;

    Layout layout_;
    Layout saved_;
    int band_ = -1, object_ = -1;
    double snap_ = 1;
    int lastMerge_ = 0;
    std::vector<Snapshot> undo_, redo_;
};

}  // namespace morvena::reports
