/*
 * Turns a PageModel, laid out in millimetres, into drawing on any QPainter device. paintPage maps
 * the paper onto the target rectangle with one translate and one scale, so every item is drawn in
 * millimetres. It then draws each item by kind, taking text fonts from layoutQFont with the point
 * size rescaled to suit those millimetre units. writePdf sizes a QPdfWriter to the model's paper
 * and calls paintPage once per page.
 */
#include "reports/render/painter.h"

#include "core/sqlerror.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace morvena::reports {

namespace {

// An inset of 0.5 mm on each side means a 20 mm wide text item draws into 19 mm.
constexpr double kTextInset = 0.5;  // mm, as the layout pass measures

Qt::Alignment qtAlignment(const PageItem& it)
{
    Qt::Alignment a;
    switch (it.hAlign) {
    case HAlign::Center: a = Qt::AlignHCenter; break;
    case HAlign::Right: a = Qt::AlignRight; break;
    case HAlign::Justify: a = Qt::AlignJustify; break;
    default: a = Qt::AlignLeft;
    }
    switch (it.vAlign) {
    case VAlign::Center: a |= Qt::AlignVCenter; break;
    case VAlign::Bottom: a |= Qt::AlignBottom; break;
    default: a |= Qt::AlignTop;
    }
    return a;
}

// FrameAll is drawn as one rectangle and other masks as separate sides. The pen width is in
// millimetres because this is only called inside paintPage's scaled painter.
void drawFrame(QPainter& p, const PageItem& it)
{
    if (it.frame == FrameNone)
        return;
    p.setPen(QPen(Qt::black, it.frameWidth));
    p.setBrush(Qt::NoBrush);
    const QRectF r = it.rect;
    if (it.frame == FrameAll) {
        p.drawRect(r);
        return;
    }
    if (it.frame & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
    if (it.frame & FrameTop) p.drawLine(r.topLeft(), r.topRight());
    if (it.frame & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
    if (it.frame & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

}  // namespace

// The family list is read once on first call. A case-insensitive match returns the installed
// spelling, so "arial" gives "Arial" when Arial is installed.
QString availableFamily(const QString& family)
{
    static const QStringList families = QFontDatabase::families();
    for (const QString& f : families)
        if (f.compare(family, Qt::CaseInsensitive) == 0)
            return f;
    return QStringLiteral("DejaVu Sans");
}

// A size of 0 or below becomes 9 points.
QFont layoutQFont(const LayoutFont& f)
{
    QFont font(availableFamily(f.family));
    font.setPointSizeF(f.size > 0 ? f.size : 9);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

void paintPage(QPainter& p, const PageModel& model, int page, const QRectF& target)
{
    // An out-of-range page index or a paper without area draws nothing.
    if (page < 0 || page >= model.pages.size() || model.width <= 0 || model.height <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // From here on one unit is one millimetre of paper.
    p.translate(target.topLeft());
    // For example, a 210 mm wide page drawn into a 1050-unit wide target is scaled 5 units per
    // millimetre.
    p.scale(target.width() / model.width, target.height() / model.height);
    p.setClipRect(QRectF(0, 0, model.width, model.height));
    const double dpi = p.device() ? p.device()->logicalDpiY() : 72;
    for (const PageItem& it : model.pages[page].items) {
        switch (it.kind) {
        case ItemKind::Text: {
            QFont font = layoutQFont(it.font);
            // Qt turns points into device pixels; scale them back to millimetres.
            font.setPointSizeF(font.pointSizeF() * 25.4 / dpi);
            p.setFont(font);
            p.setPen(Qt::black);
            const QRectF inner = it.rect.adjusted(kTextInset, kTextInset, -kTextInset, -kTextInset);
            int flags = int(qtAlignment(it));
            if (it.wrap)
                flags |= Qt::TextWordWrap;
            p.save();
            // Text that overflows its rectangle is cut off at the item's edge; restore removes
            // this clip before the frame is drawn.
            p.setClipRect(it.rect, Qt::IntersectClip);
            p.drawText(inner, flags, it.text);
            p.restore();
            drawFrame(p, it);
            break;
        }
        case ItemKind::Picture: {
            QImage img;
            // Empty or undecodable bytes leave only the frame. For example, a 400x200 pixel image
            // in a 40x40 mm item is drawn 40x20 mm, centred, starting 10 mm below the top.
            if (!it.picture.isEmpty() && img.loadFromData(it.picture)) {
                const QSizeF fitted = QSizeF(img.size()).scaled(it.rect.size(), Qt::KeepAspectRatio);
                const QRectF r(it.rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
                p.drawImage(r, img);
            }
            drawFrame(p, it);
            break;
        }
        case ItemKind::Line:
            p.setPen(QPen(Qt::black, it.frameWidth));
            p.drawLine(it.rect.topLeft(), it.rect.bottomRight());
            break;
        case ItemKind::Box:
            p.setPen(QPen(Qt::black, it.frameWidth));
            p.setBrush(Qt::NoBrush);
            p.drawRect(it.rect);
            break;
        }
    }
    p.restore();
}

void writePdf(const PageModel& model, const QString& path, const QString& title)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Morvena"));
    writer.setResolution(600);
    // QPageSize is given portrait dimensions and the orientation turns them, so a 297x210 model
    // becomes a 210x297 page set to landscape.
    const bool landscape = model.width > model.height;
    writer.setPageSize(QPageSize(landscape ? QSizeF(model.height, model.width) : QSizeF(model.width, model.height),
                                 QPageSize::Millimeter));
    writer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        throw UserError(path + QStringLiteral(" yazılamadı."));
    // A model with no pages still yields a one-page PDF; paintPage draws nothing on that page.
    const int pages = std::max<int>(1, int(model.pages.size()));
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        // The writer's width and height are in device pixels at the 600 dpi set above.
        const QRectF target(0, 0, writer.width(), writer.height());
        paintPage(painter, model, i, target);
    }
    if (!painter.end())
        throw UserError(path + QStringLiteral(" yazılamadı."));
}

}  // namespace morvena::reports
