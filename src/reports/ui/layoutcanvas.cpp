/*
 * Draws a report layout as a stacked page and turns mouse, key and drop input into edits of a
 * DesignDocument. All geometry is derived on demand from the document's bands and objects: pageTop
 * stacks each band as caption strip, body and gap, and the other rectangles (captions, bodies,
 * objects, handles) build on it, scaled by zoom and screen DPI. A press picks what the drag will
 * change, later moves send the total offset from the press to the document, and a release ends the
 * drag. After any accepted change refresh resizes and repaints the widget, and selectionChanged or
 * edited is emitted for the surrounding designer.
 */
#include "reports/ui/layoutcanvas.h"

#include "reports/render/painter.h"
#include "reports/ui/layoutdesigner_model.h"

#include <QDragEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace morvena::reports {

namespace {

constexpr double kBorder = 12;   // px around the page
constexpr double kCaption = 16;  // px of a band's caption strip
constexpr double kGap = 4;       // px below each band
constexpr double kHandle = 7;    // px of the resize handle
constexpr double kGrab = 3;      // px of slack for thin objects and band edges

// Up to six significant digits, so 12.5 prints as "12.5" and 10 as "10".
QString mm(double v)
{
    return QString::number(v, 'g', 6);
}

// Merges the object's horizontal and vertical alignment into one flag set for QPainter::drawText.
Qt::Alignment qtAlign(const LayoutObject& o)
{
    Qt::Alignment a;
    switch (o.hAlign) {
    case HAlign::Left: a |= Qt::AlignLeft; break;
    case HAlign::Center: a |= Qt::AlignHCenter; break;
    case HAlign::Right: a |= Qt::AlignRight; break;
    case HAlign::Justify: a |= Qt::AlignJustify; break;
    }
    switch (o.vAlign) {
    case VAlign::Top: a |= Qt::AlignTop; break;
    case VAlign::Center: a |= Qt::AlignVCenter; break;
    case VAlign::Bottom: a |= Qt::AlignBottom; break;
    }
    return a;
}

}  // namespace

// Returns an empty string for a value outside the listed kinds.
QString bandKindCaption(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle: return QStringLiteral("Rapor Başlığı");
    case BandKind::PageHeader: return QStringLiteral("Sayfa Başlığı");
    case BandKind::GroupHeader: return QStringLiteral("Grup Başlığı");
    case BandKind::MasterData: return QStringLiteral("Ana Veri");
    case BandKind::DetailData: return QStringLiteral("Detay Veri");
    case BandKind::GroupFooter: return QStringLiteral("Grup Sonu");
    case BandKind::Summary: return QStringLiteral("Rapor Sonu");
    case BandKind::PageFooter: return QStringLiteral("Sayfa Sonu");
    }
    return {};
}

LayoutCanvas::LayoutCanvas(DesignDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc)
{
    setObjectName(QStringLiteral("LayoutCanvas"));
    // Strong focus lets arrow and Delete keys reach keyPressEvent, and mouse tracking lets
    // mouseMoveEvent change the cursor without a button held.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The grey fill is the area around the white page.
    pal.setColor(QPalette::Window, QColor(0x9a, 0x9a, 0x9a));
    setPalette(pal);
    refresh();
}

void LayoutCanvas::setZoom(double zoom)
{
    // Out-of-range zooms are pinned, e.g. 5 becomes 4 and 0.1 becomes 0.25.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    refresh();
}

double LayoutCanvas::pixelsPerMm() const
{
    // At 96 logical DPI and zoom 1 this is 96 / 25.4 ≈ 3.78 px per mm.
    return zoom_ * logicalDpiX() / 25.4;
}

// Adds up the captions, bodies and gaps of all earlier bands. Example at 3.78 px/mm with a 10 mm
// top margin: band 0 starts at 12 + 37.8 = 49.8; if band 0 is 20 mm high, band 1 starts at 49.8 +
// 16 + 75.6 + 4 = 145.4. An index past the last band gives the y just below the last gap.
double LayoutCanvas::pageTop(int band) const
{
    const double s = pixelsPerMm();
    double y = kBorder + doc_.layout().marginTop * s;
    const QList<Band>& bands = doc_.layout().bands;
    for (int i = 0; i < band && i < bands.size(); ++i)
        y += kCaption + bands[i].height * s + kGap;
    return y;
}

QRectF LayoutCanvas::pageArea() const
{
    const Layout& l = doc_.layout();
    const double s = pixelsPerMm();
    // The stacked height, measured from the page's top edge, covers every band plus the bottom
    // margin, so the white page grows beyond the paper when the bands do not fit on it.
    const double stacked = pageTop(int(l.bands.size())) - kBorder + l.marginBottom * s;
    return QRectF(kBorder, kBorder, l.paperWidth() * s, std::max(l.paperHeight() * s, stacked));
}

QRectF LayoutCanvas::captionArea(int band) const
{
    if (band < 0 || band >= doc_.layout().bands.size())
        return {};
    // Spans the whole paper width, margins included, unlike the band body.
    return QRectF(kBorder, pageTop(band), doc_.layout().paperWidth() * pixelsPerMm(), kCaption);
}

QRectF LayoutCanvas::bandArea(int band) const
{
    const Layout& l = doc_.layout();
    if (band < 0 || band >= l.bands.size())
        return {};
    const double s = pixelsPerMm();
    // The body lies between the left and right margins, directly under the caption strip.
    return QRectF(kBorder + l.marginLeft * s, pageTop(band) + kCaption, (l.paperWidth() - l.marginLeft - l.marginRight) * s,
                  l.bands[band].height * s);
}

QRectF LayoutCanvas::objectArea(int band, int object) const
{
    const Layout& l = doc_.layout();
    if (band < 0 || band >= l.bands.size() || object < 0 || object >= l.bands[band].objects.size())
        return {};
    const double s = pixelsPerMm();
    // The object's rect is in mm relative to the band body's top left corner; its size is used as
    // stored, so callers that need a positive size normalize the result.
    const QRectF r = l.bands[band].objects[object].rect;
    const QPointF origin = bandArea(band).topLeft();
    return QRectF(origin + r.topLeft() * s, r.size() * s);
}

QRectF LayoutCanvas::resizeHandle(int band, int object) const
{
    const QList<Band>& bands = doc_.layout().bands;
    if (band < 0 || band >= bands.size() || object < 0 || object >= bands[band].objects.size())
        return {};
    const QRectF r = objectArea(band, object);
    // A kHandle-sized square centred on the object's bottom right corner.
    return QRectF(r.bottomRight() - QPointF(kHandle / 2, kHandle / 2), QSizeF(kHandle, kHandle));
}

QRectF LayoutCanvas::bodyStrip(int band) const
{
    const QRectF body = bandArea(band);
    // The body's height across the full paper width; painting clips each band's objects to this
    // strip and hit tests use it too.
    return QRectF(kBorder, body.top(), doc_.layout().paperWidth() * pixelsPerMm(), body.height());
}

int LayoutCanvas::bandAt(QPointF px, QPointF* localMm) const
{
    for (int i = 0; i < doc_.layout().bands.size(); ++i) {
        const QRectF body = bandArea(i);
        const QRectF caption = captionArea(i);
        // The region tested is the caption plus the body plus the gap below it, all across the
        // paper width, so every y inside the stack belongs to a band.
        if (!caption.united(QRectF(caption.left(), body.top(), caption.width(), body.height() + kGap)).contains(px))
            continue;
        if (localMm) {
            // Negative offsets (a point in the caption or the left margin) are pinned to 0, so
            // they map to the body's top or left edge.
            const QPointF d = (px - body.topLeft()) / pixelsPerMm();
            *localMm = QPointF(std::max(0.0, d.x()), std::max(0.0, d.y()));
        }
        return i;
    }
    return -1;
}

bool LayoutCanvas::hitObject(QPointF px, int* band, int* object) const
{
    const QList<Band>& bands = doc_.layout().bands;
    for (int b = 0; b < bands.size(); ++b) {
        // The last drawn is on top.
        for (int o = int(bands[b].objects.size()) - 1; o >= 0; --o) {
            // The object grows by kGrab so zero-height lines can still be caught, and it is cut to
            // its band's strip, so a part that painting clips away cannot be clicked.
            const QRectF shown = objectArea(b, o).normalized().adjusted(-kGrab, -kGrab, kGrab, kGrab) & bodyStrip(b).adjusted(0, -kGrab, 0, kGrab);
            if (shown.contains(px)) {
                *band = b;
                *object = o;
                return true;
            }
        }
    }
    return false;
}

int LayoutCanvas::bandEdgeAt(QPointF px) const
{
    for (int i = 0; i < doc_.layout().bands.size(); ++i) {
        const QRectF body = bandArea(i);
        // Within kGrab pixels of a body's bottom and inside the paper's width; the first band
        // found wins.
        if (std::abs(px.y() - body.bottom()) <= kGrab && px.x() >= kBorder && px.x() <= captionArea(i).right())
            return i;
    }
    return -1;
}

void LayoutCanvas::refresh()
{
    const QRectF page = pageArea();
    // The widget sizes itself to the page plus the border on the right and bottom, so a scroll
    // area holding it scrolls over the whole page.
    setMinimumSize(int(std::ceil(page.right() + kBorder)), int(std::ceil(page.bottom() + kBorder)));
    resize(minimumSize());
    update();
}

QSize LayoutCanvas::sizeHint() const
{
    return minimumSize();
}

void LayoutCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Layout& l = doc_.layout();
    const double s = pixelsPerMm();
    const QRectF page = pageArea();
    p.fillRect(page, Qt::white);
    p.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 1, Qt::DashLine));
    // Dashed guides mark the left and right margins across the whole page height.
    p.drawLine(QPointF(page.left() + l.marginLeft * s, page.top()), QPointF(page.left() + l.marginLeft * s, page.bottom()));
    const double right = page.left() + (l.paperWidth() - l.marginRight) * s;
    p.drawLine(QPointF(right, page.top()), QPointF(right, page.bottom()));

    QFont captionFont = font();
    captionFont.setPointSizeF(std::max(6.0, captionFont.pointSizeF() * 0.85));
    for (int b = 0; b < l.bands.size(); ++b) {
        const Band& band = l.bands[b];
        const bool current = doc_.selectedBand() == b;
        const QRectF caption = captionArea(b);
        // The selected band's caption is drawn in a stronger blue.
        p.fillRect(caption, current ? QColor(0x9c, 0xc2, 0xe8) : QColor(0xdd, 0xe4, 0xec));
        p.setPen(Qt::black);
        p.setFont(captionFont);
        QString text = bandKindCaption(band.kind) + QStringLiteral(": ") + band.name + QStringLiteral("  (") + mm(band.height) + QStringLiteral(" mm)");
        if (band.kind == BandKind::GroupHeader && !band.groupExpression.isEmpty())
            text += QStringLiteral("  ") + band.groupExpression;
        p.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text);

        const QRectF body = bandArea(b);
        p.fillRect(body, QColor(0xfb, 0xfb, 0xf6));
        // The grid is only drawn when its lines are at least 5 px apart: at 3.78 px/mm a 1 mm snap
        // (3.78 px) gets no grid, 2.5 mm (9.45 px) does. A snap of 0 also skips it, which keeps
        // the loops from never advancing.
        const double step = doc_.snap() * s;
        if (step >= 5) {
            p.setPen(QColor(0xee, 0xee, 0xe6));
            for (double x = body.left() + step; x < body.right(); x += step)
                p.drawLine(QPointF(x, body.top()), QPointF(x, body.bottom()));
            for (double y = body.top() + step; y < body.bottom(); y += step)
                p.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
        }
        p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1, Qt::DotLine));
        // The dotted line marks the body's lower edge, the one bandEdgeAt lets the user drag.
        p.drawLine(QPointF(page.left(), body.bottom()), QPointF(page.right(), body.bottom()));
    }

    // What hangs out of its band is cut off there, as a hint that the band is too small.
    for (int b = 0; b < l.bands.size(); ++b) {
        p.save();
        p.setClipRect(bodyStrip(b));
        for (int o = 0; o < l.bands[b].objects.size(); ++o)
            paintObject(p, l.bands[b].objects[o], objectArea(b, o));
        p.restore();
    }

    if (doc_.currentObject()) {
        // The selection frame sits 1 px outside the normalized object so it stays visible over a
        // frame drawn on the object's own edge.
        const QRectF r = objectArea(doc_.selectedBand(), doc_.selectedObject()).normalized();
        p.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(-1, -1, 1, 1));
        p.fillRect(resizeHandle(doc_.selectedBand(), doc_.selectedObject()), QColor(0x20, 0x60, 0xd0));
    }
}

void LayoutCanvas::paintObject(QPainter& p, const LayoutObject& o, const QRectF& r) const
{
    const double s = pixelsPerMm();
    // The frame width is stored in mm; it is scaled to pixels but never thinner than 1 px.
    const QPen framePen(Qt::black, std::max(1.0, o.frameWidth * s));
    switch (o.kind) {
    case ObjectKind::Line:
        p.setPen(framePen);
        // A line runs from the rect's top left to its bottom right corner; lines and boxes return
        // here, so they skip the outline and side frames drawn below.
        p.drawLine(r.topLeft(), r.bottomRight());
        return;
    case ObjectKind::Box:
        p.setPen(framePen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        return;
    case ObjectKind::Picture: {
        QImage image;
        // Without picture data, or when the data is not a readable image, a crossed grey
        // placeholder labelled with the picture text, or the object name when that is empty, is
        // drawn instead.
        if (!o.pictureData.isEmpty() && image.loadFromData(o.pictureData)) {
            p.drawImage(r, image);
        } else {
            p.fillRect(r, QColor(0xee, 0xee, 0xee));
            p.setPen(QColor(0x90, 0x90, 0x90));
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomLeft());
            p.setPen(Qt::black);
            p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, o.picture.isEmpty() ? o.name : o.picture);
        }
        break;
    }
    case ObjectKind::Text: {
        QFont f = layoutQFont(o.font);
        // Only the zoom scales the point size; points already follow the screen's DPI, as
        // pixelsPerMm does.
        f.setPointSizeF(o.font.size * zoom_);
        p.setFont(f);
        p.setPen(Qt::black);
        // Half a millimetre is kept free on the left and right of the text.
        const double inset = 0.5 * s;
        const int flags = int(qtAlign(o)) | (o.wrap ? Qt::TextWordWrap : 0);
        p.drawText(r.adjusted(inset, 0, -inset, 0), flags, o.text);
        break;
    }
    }
    // Sides without a frame show as a faint outline, so empty objects can be found.
    p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.setPen(framePen);
    // Each side listed in the frame flags is drawn over the faint outline with the frame pen.
    if (o.frame & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
    if (o.frame & FrameTop) p.drawLine(r.topLeft(), r.topRight());
    if (o.frame & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
    if (o.frame & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

void LayoutCanvas::mousePressEvent(QMouseEvent* e)
{
    // Any button gives the canvas focus so the arrow keys then act on the new selection.
    setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton)
        return;
    const QPointF pos = e->position();
    dragStart_ = pos;
    // Each press starts a new merge key, so all edits of one drag share a key and the next drag
    // gets a different one.
    ++dragKey_;
    drag_ = Drag::None;
    int band = -1, object = -1;
    // The selected object's handle is tested first because it overlaps that object's corner, then
    // objects, then band edges, and last the band itself, which may be -1 when the press is
    // outside every band.
    if (doc_.currentObject() && resizeHandle(doc_.selectedBand(), doc_.selectedObject()).contains(pos)) {
        drag_ = Drag::Resize;
        dragBand_ = doc_.selectedBand();
        dragObject_ = doc_.selectedObject();
        startRect_ = doc_.currentObject()->rect;
    } else if (hitObject(pos, &band, &object)) {
        doc_.select(band, object);
        drag_ = Drag::Move;
        dragBand_ = band;
        dragObject_ = object;
        startRect_ = doc_.currentObject()->rect;
    } else if (const int edge = bandEdgeAt(pos); edge >= 0) {
        doc_.select(edge);
        drag_ = Drag::BandHeight;
        dragBand_ = edge;
        startHeight_ = doc_.layout().bands[edge].height;
    } else {
        doc_.select(bandAt(pos));
    }
    update();
    Q_EMIT selectionChanged();
}

void LayoutCanvas::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF pos = e->position();
    // Without an active drag with the left button held, the move only sets a cursor that shows
    // what a press there would do, in the same order as mousePressEvent.
    if (drag_ == Drag::None || !(e->buttons() & Qt::LeftButton)) {
        int band = -1, object = -1;
        if (doc_.currentObject() && resizeHandle(doc_.selectedBand(), doc_.selectedObject()).contains(pos))
            setCursor(Qt::SizeFDiagCursor);
        else if (hitObject(pos, &band, &object))
            setCursor(Qt::SizeAllCursor);
        else if (bandEdgeAt(pos) >= 0)
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        return;
    }
    // The offset is always taken from the press position and applied to the values saved at the
    // press, so each move sets an absolute target. Example at 3.78 px/mm: pressing at x = 100 and
    // moving to 137.8 gives 10 mm, so an object that started at 5 mm is asked to move to 15 mm.
    const QPointF delta = (pos - dragStart_) / pixelsPerMm();
    bool changed = false;
    switch (drag_) {
    case Drag::Move:
        changed = doc_.moveObjectTo(dragBand_, dragObject_, startRect_.topLeft() + delta, dragKey_);
        break;
    case Drag::Resize:
        changed = doc_.resizeObjectTo(dragBand_, dragObject_, startRect_.size() + QSizeF(delta.x(), delta.y()), dragKey_);
        break;
    case Drag::BandHeight:
        changed = doc_.setBandHeight(dragBand_, startHeight_ + delta.y(), dragKey_);
        break;
    case Drag::None:
        break;
    }
    // Only a change reported by the document resizes the canvas and notifies the designer.
    if (changed) {
        refresh();
        Q_EMIT edited();
    }
}

void LayoutCanvas::mouseReleaseEvent(QMouseEvent*)
{
    drag_ = Drag::None;
}

void LayoutCanvas::keyPressEvent(QKeyEvent* e)
{
    // Shift turns the arrow keys from moving into resizing the selected object by one step.
    const bool resize = e->modifiers() & Qt::ShiftModifier;
    int dx = 0, dy = 0;
    switch (e->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Delete:
        if (doc_.removeSelected()) {
            refresh();
            Q_EMIT selectionChanged();
            Q_EMIT edited();
        }
        return;
    default:
        // Other keys go to QWidget so shortcuts and focus keys keep working.
        QWidget::keyPressEvent(e);
        return;
    }
    if (resize ? doc_.resizeSelected(dx, dy) : doc_.nudgeSelected(dx, dy)) {
        refresh();
        Q_EMIT edited();
    }
}

void LayoutCanvas::dragEnterEvent(QDragEnterEvent* e)
{
    // Only field references from the designer's field list are accepted.
    if (e->mimeData()->hasFormat(QLatin1String(kLayoutFieldMime)))
        e->acceptProposedAction();
}

void LayoutCanvas::dragMoveEvent(QDragMoveEvent* e)
{
    // A field drag is refused outside the bands, so the cursor shows where a drop would land.
    if (e->mimeData()->hasFormat(QLatin1String(kLayoutFieldMime)) && bandAt(e->position()) >= 0)
        e->acceptProposedAction();
    else
        e->ignore();
}

void LayoutCanvas::dropEvent(QDropEvent* e)
{
    QPointF at;
    // The drop point is converted to mm within the band body; bandAt pins it to the body's top or
    // left edge when it lies in the caption or the margin.
    const int band = bandAt(e->position(), &at);
    const QString reference = QString::fromUtf8(e->mimeData()->data(QLatin1String(kLayoutFieldMime)));
    if (band < 0 || reference.isEmpty())
        return;
    doc_.dropField(band, reference, at);
    e->acceptProposedAction();
    refresh();
    // Focus comes back to the canvas so arrow keys act on the dropped object at once.
    setFocus(Qt::OtherFocusReason);
    Q_EMIT selectionChanged();
    Q_EMIT edited();
}

}  // namespace morvena::reports
