/*
 * Builders for render tests. table() wraps literal rows into ReportData with one kind per column.
 * textObject() makes a text object on the top edge of its band, and band() groups objects under a
 * kind, a name and a height.
 */
#pragma once

#include "core/fieldkind.h"
#include "core/resultset.h"
#include "reports/render/layout.h"
#include "reports/reportdata.h"

#include <QStringList>
#include <QVariantList>

namespace morvena::reports::test {

// Report data from literal rows; each column takes the kind of its first value.
inline ReportData table(const QStringList& columns, std::vector<QVariantList> rows)
{
    QList<FieldKind> kinds;
    for (int c = 0; c < columns.size(); ++c) {
        // A column whose values are all null, or a table with no rows, stays Text.
        FieldKind k = FieldKind::Text;
        // The first non-null value in the column decides. r.value(c) gives a null QVariant when a
        // row is shorter than c, so short rows count as null.
        for (const QVariantList& r : rows)
            if (!r.value(c).isNull()) {
                k = kindOfValue(r.value(c));
                break;
            }
        kinds << k;
    }
    return ReportData(ResultSet(columns, std::move(rows)), kinds);
}

inline LayoutObject textObject(const QString& name, const QString& text, double x = 0, double w = 60, double h = 5)
{
    LayoutObject o;
    o.name = name;
    o.text = text;
    // y is always 0, the top of the band; only x, width and height vary.
    o.rect = QRectF(x, 0, w, h);
    o.wrap = false;
    return o;
}

inline Band band(BandKind kind, const QString& name, double height, QList<LayoutObject> objects = {})
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.objects = std::move(objects);
    return b;
}

}  // namespace morvena::reports::test
