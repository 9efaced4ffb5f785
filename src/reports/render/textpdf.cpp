/*
 * Lays text report pages out as a page model for the graphics print: each non-empty line becomes
 * one unwrapped text item on an A4 sheet, stacked down from the top margin at one line height
 * shared by every page. The font falls back to a fixed monospace face when the asked family is
 * missing or proportional.
 */
#include "reports/render/textpdf.h"

#include <QFontDatabase>

namespace morvena::reports {

namespace {

// The asked family is kept only when it is installed (matched without case) and fixed-pitch;
// otherwise the named monospace face is used without checking that it is installed.
QString fixedPitchFamily(const QString& asked)
{
    if (QFontDatabase::families().contains(asked, Qt::CaseInsensitive) && QFontDatabase::isFixedPitch(asked))
        return asked;
    return QStringLiteral("DejaVu Sans Mono");
}

}  // namespace

PageModel textPageModel(const QList<TextPage>& pages, const TextPrintLook& look)
{
    PageModel model;
    const bool landscape = look.orientation == Orientation::Landscape;
    model.width = landscape ? 297 : 210;
    model.height = landscape ? 210 : 297;
    LayoutFont font;
    font.family = fixedPitchFamily(look.fontFamily);
    font.size = look.fontSize;
    // Starting at 1 keeps the division below away from zero when there are no pages or every page
    // is empty.
    int longest = 1;
    for (const TextPage& p : pages)
        longest = std::max(longest, int(p.size()));
    // With 10 mm margins in portrait, 277 mm are shared; a 9-point font caps each line at about
    // 3.97 mm, so 60 lines get 3.97 mm and 80 lines get 3.46 mm.
    const double usable = model.height - 2 * look.marginMm;
    // The page's lines share its height, never wider apart than the font needs.
    const double lineHeight = std::min(usable / longest, look.fontSize * 0.3528 * 1.25);
    for (const TextPage& p : pages) {
        Page page;
        for (int i = 0; i < p.size(); ++i) {
            // A blank line still takes its slot because i keeps counting; only its item is left
            // out.
            if (p.at(i).text.isEmpty())
                continue;
            PageItem item;
            item.kind = ItemKind::Text;
            item.rect = QRectF(look.marginMm, look.marginMm + i * lineHeight, model.width - 2 * look.marginMm, lineHeight);
            item.text = p.at(i).text;
            item.font = font;
            item.font.bold = p.at(i).bold;
            item.wrap = false;
            page.items << item;
        }
        model.pages << page;
    }
    return model;
}

}  // namespace morvena::reports
