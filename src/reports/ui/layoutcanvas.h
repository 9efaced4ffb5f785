#pragma once

#include "reports/render/layout.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>

namespace morvena::reports {

class DesignDocument;

// What a field dragged from the designer's field list carries: its "[...]" reference.
inline constexpr const char* kLayoutFieldMime = "application/x-morvena-layout-field";

// The caption of a band kind on the canvas and in the menus.
QString bandKindCaption(BandKind kind);

// The page of the layout being designed: the bands stacked under their
// captions, their objects drawn where they print. Clicks select, drags move
// (the corner handle resizes, a band's lower edge sets its height), arrow
// keys move the selected object (Shift resizes), Delete removes, and fields
// dropped on a band become text objects.
class LayoutCanvas : public QWidget {
    Q_OBJECT
public:
    explicit LayoutCanvas(DesignDocument& doc, QWidget* parent = nullptr);

    void setZoom(double zoom);  // 1 is full size
    double zoom() const { return zoom_; }
    double pixelsPerMm() const;

    // Geometry in widget pixels.
    QRectF captionArea(int band) const;
    QRectF bandArea(int band) const;  // the band's body
    QRectF objectArea(int band, int object) const;
    QRectF resizeHandle(int band, int object) const;
    // The band under a point (its caption or body), with the point in mm
    // within the band's body; -1 when none.
    int bandAt(QPointF px, QPointF* localMm = nullptr) const;

    // After the document changed: new size, repainted.
    void refresh();
    QSize sizeHint() const override;

Q_SIGNALS:
    void selectionChanged();
    void edited();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };
    double pageTop(int band) const;  // y of the band's caption
    QRectF pageArea() const;
    QRectF bodyStrip(int band) const;  // the band's body across the whole paper
    bool hitObject(QPointF px, int* band, int* object) const;
    int bandEdgeAt(QPointF px) const;
    void paintObject(QPainter& p, const LayoutObject& o, const QRectF& r) const;

    DesignDocument& doc_;
    double zoom_ = 1;
    Drag drag_ = Drag::None;
    int dragBand_ = -1, dragObject_ = -1;
    QPointF dragStart_;
    QRectF startRect_;     // mm, of the object dragged
    double startHeight_ = 0;  // mm, of the band dragged
    int dragKey_ = 1000;   // merge key of the current drag; property keys stay below
};

}  // namespace morvena::reports
