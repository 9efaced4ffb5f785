/*
 * Keeps a layout under edit together with its selection, snap grid and undo history. Each editing
 * method checks its indices and computes the new value with snapped() or snapDirected(). When
 * nothing would change it returns false without touching the history; otherwise it calls change()
 * before writing, so the snapshot holds the state from before the edit. Undo and redo swap
 * whole-layout snapshots and restore the selection through select(), which clamps it to the
 * restored layout.
 */
#include "reports/ui/layoutdesigner_model.h"

#include "reports/render/layoutpass.h"

#include <algorithm>
#include <cmath>

namespace morvena::reports {

namespace {

// change() drops the oldest snapshot once undo holds more than this.
constexpr std::size_t kUndoDepth = 200;

// Hundredths of a millimetre are plenty, and keep the saved numbers short.
double tidy(double mm)
{
    // E.g. 12.3456 gives 1234.56, rounded to 1235, so 12.35.
    return std::round(mm * 100) / 100;
}

QSizeF defaultSize(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Line: return {30, 0};
    case ObjectKind::Box: return {30, 10};
    case ObjectKind::Picture: return {20, 20};
    case ObjectKind::Text: break;
    }
    return {30, 5};
}

QString bandBaseName(BandKind kind)
{
    QString name = bandKindName(kind);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

}  // namespace

DesignDocument::DesignDocument(Layout layout)
{
    reset(std::move(layout));
}

void DesignDocument::reset(Layout layout)
{
    layout_ = std::move(layout);
    // Setting saved_ to the new layout makes modified() false until the next edit.
    saved_ = layout_;
    undo_.clear();
    redo_.clear();
    lastMerge_ = 0;
    band_ = layout_.bands.isEmpty() ? -1 : 0;
    object_ = -1;
}

void DesignDocument::select(int band, int object)
{
    // A band out of range clears the whole selection; a bad object index keeps the band and
    // selects it alone.
    if (band < 0 || band >= layout_.bands.size()) {
        band = -1;
        object = -1;
    } else if (object < -1 || object >= layout_.bands[band].objects.size()) {
        object = -1;
    }
    band_ = band;
    object_ = object;
    // Clearing lastMerge_ makes the next merged edit start its own undo step, even with the key
    // used before the selection changed.
    lastMerge_ = 0;
}

const Band* DesignDocument::currentBand() const
{
    return band_ >= 0 && band_ < layout_.bands.size() ? &layout_.bands[band_] : nullptr;
}

const LayoutObject* DesignDocument::currentObject() const
{
    const Band* b = currentBand();
    return b && object_ >= 0 && object_ < b->objects.size() ? &b->objects[object_] : nullptr;
}

Band* DesignDocument::bandAt(int band)
{
    return band >= 0 && band < layout_.bands.size() ? &layout_.bands[band] : nullptr;
}

LayoutObject* DesignDocument::objectAt(int band, int object)
{
    Band* b = bandAt(band);
    return b && object >= 0 && object < b->objects.size() ? &b->objects[object] : nullptr;
}

double DesignDocument::snapped(double mm) const
{
    // Rounds to the nearest grid line, then to hundredths: with a 2 mm grid, 4.9 becomes
    // round(2.45) × 2 = 4.
    return tidy(snap_ > 0 ? std::round(mm / snap_) * snap_ : mm);
}

// The next grid line strictly beyond v in the direction given; off the grid
// an object first lands on a line rather than keeping its odd offset.
double DesignDocument::snapDirected(double v, int direction) const
{
    if (direction == 0)
        return v;
    // Without a grid the step is direction × 0.5 mm, so the size of direction counts here, not
    // only its sign.
    if (snap_ <= 0)
        return tidy(v + direction * keyStep());
    const double steps = v / snap_;
    // The 1e-9 treats a value a hair off a line as on it. With a 2 mm grid: 3 going up gives
    // floor(1.5)+1 = 2, so 4; 4 going up gives 6; 3 going down gives ceil(1.5)-1 = 1, so 2.
    const double k = direction > 0 ? std::floor(steps + 1e-9) + 1 : std::ceil(steps - 1e-9) - 1;
    return tidy(k * snap_);
}

double DesignDocument::minimumSize(const LayoutObject& o, bool /*horizontal*/) const
{
    // A line may be flat either way; anything else keeps one step to grab.
    return o.kind == ObjectKind::Line ? 0 : keyStep();
}

void DesignDocument::change(int mergeKey)
{
    // A snapshot is pushed unless this edit continues the last one with the same non-zero key. A
    // drag thus keeps only its first snapshot, and one undo returns to before the drag.
    if (mergeKey == 0 || mergeKey != lastMerge_ || undo_.empty()) {
        undo_.push_back(Snapshot{layout_, band_, object_});
        if (undo_.size() > kUndoDepth)
            undo_.erase(undo_.begin());
    }
    // Any edit, merged or not, discards what could be redone.
    redo_.clear();
    lastMerge_ = mergeKey;
}

int DesignDocument::addBand(BandKind kind)
{
    // Bands of a kind print in list order, so the new one goes after its likes.
    int at = 0;
    // at ends after the last band whose kind number is not above the new one: for kinds 0, 2, 2, 5
    // and a new kind 2, at is 3.
    for (int i = 0; i < layout_.bands.size(); ++i)
        if (int(layout_.bands[i].kind) <= int(kind))
            at = i + 1;
    Band b;
    b.kind = kind;
    b.name = freeName(bandBaseName(kind));
    b.height = kind == BandKind::ReportTitle ? 10 : 5;
    if (kind == BandKind::DetailData)
        b.dataset = 2;
    change(0);
    layout_.bands.insert(at, b);
    band_ = at;
    object_ = -1;
    return at;
}

bool DesignDocument::removeBand(int band)
{
    if (!bandAt(band))
        return false;
    change(0);
    layout_.bands.removeAt(band);
    // The band now at the same index is selected, or the last one: removing band 3 of 4 selects
    // band 2.
    band_ = layout_.bands.isEmpty() ? -1 : std::min(band, int(layout_.bands.size()) - 1);
    object_ = -1;
    return true;
}

bool DesignDocument::setBandHeight(int band, double heightMm, int mergeKey)
{
    Band* b = bandAt(band);
    if (!b)
        return false;
    // Heights are snapped and never negative; an unchanged height returns false and leaves the
    // history alone.
    const double h = std::max(0.0, snapped(heightMm));
    if (h == b->height)
        return false;
    change(mergeKey);
    // Fetched again after change(): the snapshot shares Qt's implicitly shared lists with layout_,
    // and the next write gives layout_ its own copy, so the earlier pointer would write into the
    // snapshot.
    bandAt(band)->height = h;
    return true;
}

bool DesignDocument::updateBand(int band, const Band& value, int mergeKey)
{
    Band* b = bandAt(band);
    if (!b || *b == value)
        return false;
    change(mergeKey);
    *bandAt(band) = value;
    // The selected object index is cleared when the new band holds fewer objects.
    if (object_ >= value.objects.size())
        object_ = -1;
    return true;
}

int DesignDocument::addObject(ObjectKind kind, QPointF topLeftMm)
{
    return addObject(band_, kind, topLeftMm);
}

int DesignDocument::addObject(int band, ObjectKind kind, QPointF topLeftMm)
{
    if (!bandAt(band))
        return -1;
    LayoutObject o;
    o.kind = kind;
    o.name = freeName(objectBaseName(kind));
    o.rect = QRectF(QPointF(std::max(0.0, snapped(topLeftMm.x())), std::max(0.0, snapped(topLeftMm.y()))), defaultSize(kind));
    if (kind == ObjectKind::Box)
        o.frame = FrameAll;
    change(0);
    Band* b = bandAt(band);
    // Appended last, so freeSpot() places the next field to the right of this one.
    b->objects << o;
    // A band grows to hold what is put into it.
    b->height = std::max(b->height, o.rect.bottom());
    band_ = band;
    object_ = int(b->objects.size()) - 1;
    return object_;
}

int DesignDocument::dropField(int band, const QString& reference, QPointF topLeftMm)
{
    const int at = addObject(band, ObjectKind::Text, topLeftMm);
    // The text is set after addObject() took its snapshot, so one undo removes the object with its
    // reference.
    if (at >= 0)
        layout_.bands[band].objects[at].text = reference;
    return at;
}

int DesignDocument::addFieldToSelectedBand(const QString& reference)
{
    if (!currentBand())
        return -1;
    return dropField(band_, reference, freeSpot(band_, defaultSize(ObjectKind::Text).width()));
}

QPointF DesignDocument::freeSpot(int band, double widthMm) const
{
    if (band < 0 || band >= layout_.bands.size() || layout_.bands[band].objects.isEmpty())
        return {};
    const QList<LayoutObject>& objects = layout_.bands[band].objects;
    // The last object in list order is used, which is not always the rightmost one.
    const QRectF last = objects.last().rect.normalized();
    // Rounds up to the grid: with a 1 mm grid, 42.3 becomes 43.
    const auto up = [this](double v) { return snap_ > 0 ? tidy(std::ceil(v / snap_ - 1e-9) * snap_) : tidy(v); };
    const double width = layout_.paperWidth() - layout_.marginLeft - layout_.marginRight;
    // The printable width is the paper width less both margins; a 30 mm field after a right edge
    // of 42.3 goes to (43, the last object's top) when 73 fits.
    if (up(last.right()) + widthMm <= width)
        return {up(last.right()), last.top()};
    double bottom = 0;
    for (const LayoutObject& o : objects)
        bottom = std::max(bottom, o.rect.normalized().bottom());
    // Otherwise a new row starts at x 0, below the lowest bottom of all objects rounded up to the
    // grid.
    return {0, up(bottom)};
}

bool DesignDocument::moveObjectTo(int band, int object, QPointF topLeftMm, int mergeKey)
{
    const LayoutObject* o = objectAt(band, object);
    if (!o)
        return false;
    const QPointF p(std::max(0.0, snapped(topLeftMm.x())), std::max(0.0, snapped(topLeftMm.y())));
    if (p == o->rect.topLeft())
        return false;
    change(mergeKey);
    objectAt(band, object)->rect.moveTopLeft(p);
    return true;
}

bool DesignDocument::resizeObjectTo(int band, int object, QSizeF sizeMm, int mergeKey)
{
    const LayoutObject* o = objectAt(band, object);
    if (!o)
        return false;
    // Each side is snapped, then held at least at minimumSize(): 0 for a line, one key step
    // otherwise.
    const QSizeF s(std::max(minimumSize(*o, true), snapped(sizeMm.width())), std::max(minimumSize(*o, false), snapped(sizeMm.height())));
    if (s == o->rect.size())
        return false;
    change(mergeKey);
    objectAt(band, object)->rect.setSize(s);
    return true;
}

bool DesignDocument::updateObject(int band, int object, const LayoutObject& value, int mergeKey)
{
    const LayoutObject* o = objectAt(band, object);
    if (!o || *o == value)
        return false;
    change(mergeKey);
    *objectAt(band, object) = value;
    return true;
}

bool DesignDocument::nudgeSelected(int dx, int dy)
{
    const LayoutObject* o = currentObject();
    if (!o)
        return false;
    // Each axis steps to the next grid line in the sign of dx or dy, never below 0; a 0 leaves
    // that axis as it is.
    const QPointF p(std::max(0.0, snapDirected(o->rect.x(), dx)), std::max(0.0, snapDirected(o->rect.y(), dy)));
    if (p == o->rect.topLeft())
        return false;
    // Key presses are never merged: each is its own undo step.
    change(0);
    objectAt(band_, object_)->rect.moveTopLeft(p);
    return true;
}

bool DesignDocument::resizeSelected(int dw, int dh)
{
    const LayoutObject* o = currentObject();
    if (!o)
        return false;
    const QSizeF s(std::max(minimumSize(*o, true), snapDirected(o->rect.width(), dw)),
                   std::max(minimumSize(*o, false), snapDirected(o->rect.height(), dh)));
    if (s == o->rect.size())
        return false;
    change(0);
    objectAt(band_, object_)->rect.setSize(s);
    return true;
}

bool DesignDocument::removeSelected()
{
    // With no object selected the band is removed; with no band either, removeBand(-1) returns
    // false.
    if (!currentObject())
        return removeBand(band_);
    change(0);
    layout_.bands[band_].objects.removeAt(object_);
    object_ = -1;
    return true;
}

bool DesignDocument::updatePage(const Layout& page, int mergeKey)
{
    Layout next = page;
    // The current bands replace those of page, so this edit never touches bands or objects.
    next.bands = layout_.bands;
    if (next == layout_)
        return false;
    change(mergeKey);
    layout_ = std::move(next);
    return true;
}

bool DesignDocument::undo()
{
    if (undo_.empty())
        return false;
    // The current state goes to redo before the snapshot is restored, and select() clamps the
    // saved selection to the restored layout.
    redo_.push_back(Snapshot{layout_, band_, object_});
    const Snapshot s = undo_.back();
    undo_.pop_back();
    layout_ = s.layout;
    select(s.band, s.object);
    return true;
}

bool DesignDocument::redo()
{
    if (redo_.empty())
        return false;
    undo_.push_back(Snapshot{layout_, band_, object_});
    const Snapshot s = redo_.back();
    redo_.pop_back();
    layout_ = s.layout;
    select(s.band, s.object);
    return true;
}

void DesignDocument::save(const QString& path)
{
    saveLayout(layout_, path);
    // If saveLayout throws, markSaved() is not reached and modified() stays true.
    markSaved();
}

QString DesignDocument::fieldReference(int slot, const QString& datasetName, const QString& field)
{
    if (slot <= 1)
        return QLatin1Char('[') + field + QLatin1Char(']');
    // A blank dataset name falls back to slotPositionName(slot); slot 3 named " Orders " gives
    // "[Orders.FIELD]".
    const QString name = datasetName.trimmed().isEmpty() ? slotPositionName(slot) : datasetName.trimmed();
    return QLatin1Char('[') + name + QLatin1Char('.') + field + QLatin1Char(']');
}

QString DesignDocument::objectBaseName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Line: return QStringLiteral("Line");
    case ObjectKind::Box: return QStringLiteral("Box");
    case ObjectKind::Picture: return QStringLiteral("Picture");
    case ObjectKind::Text: break;
    }
    return QStringLiteral("Memo");
}

QString DesignDocument::freeName(const QString& base) const
{
    // Compared without regard to case, against every band and every object name.
    const auto taken = [this](const QString& name) {
        for (const Band& b : layout_.bands) {
            if (b.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
            for (const LayoutObject& o : b.objects)
                if (o.name.compare(name, Qt::CaseInsensitive) == 0)
                    return true;
        }
        return false;
    };
    // Counts from 1 until a name is free: with "memo1" and "Memo2" taken, "Memo" gives "Memo3".
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!taken(name))
            return name;
    }
}

}  // namespace morvena::reports
