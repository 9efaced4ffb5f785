#pragma once

#include "reports/render/expression.h"
#include "reports/render/layout.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QVariantMap>

#include <functional>

namespace morvena::reports {

class ReportData;

// A dataset bound to a slot: slot 1 is the master, 2-6 the details.
// Expressions reach its fields as [FIELD] (the band's own dataset, then the
// master) or [Name.FIELD].
struct DataSlot {
    QString name;
    const ReportData* data = nullptr;  // kept alive by the caller during the pass
};

// Every slot also answers to its place: "Master", "Detay", "Detay3" ...
// "Detay6", so a layout reads the same whoever names the datasets.
QString slotPositionName(int slot);
bool slotCalled(const QList<DataSlot>& slots, int slot, const QString& name);

struct LayoutInputs {
    QList<DataSlot> datasets;  // [0] = slot 1 (master), [1] = slot 2, ... [5] = slot 6
    QVariantMap variables;     // over the layout's own ("MFIELD"/"DFIELD" link slot 2 when its band has no link)
    NumberSeparators numbers;
    QDateTime now;             // [DATE], [TIME]; the clock when not set
    QString installFolder;     // picture files are relative to it
};

enum class ItemKind { Text, Picture, Line, Box };

// One thing drawn on a page; rectangles in mm from the paper's top-left corner.
struct PageItem {
    ItemKind kind = ItemKind::Text;
    QString name;  // the layout object it came from
    QRectF rect;   // a line runs from the top-left to the bottom-right corner
    QString text;
    LayoutFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;
    int frame = FrameNone;
    double frameWidth = 0.2;
    QByteArray picture;
};

struct Page {
    QList<PageItem> items;
    // Texts of the page in drawing order, and the first item of a name (tests and the preview's search).
    QStringList texts() const;
    const PageItem* item(const QString& name) const;
    QList<const PageItem*> itemsNamed(const QString& name) const;
};

struct PageModel {
    double width = 210;  // mm, orientation applied
    double height = 297;
    QList<Page> pages;
    bool cancelled = false;  // the progress callback said stop; pages are empty
};

// Called after each master row of each of the two passes; false cancels.
using LayoutProgress = std::function<bool(int done, int total)>;

// Lays the bands out on pages. The layout runs twice so "[PAGES]" is known.
// Expression errors raise a UserError naming the object.
PageModel renderLayout(const Layout& layout, const LayoutInputs& inputs, const LayoutProgress& progress = {});

// Height in mm a text needs at the given width (the measure the pass and the painter share).
double textHeightMm(const QString& text, const LayoutFont& font, double widthMm, bool wrap);

}  // namespace morvena::reports
