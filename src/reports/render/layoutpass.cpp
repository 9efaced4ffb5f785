/*
 * Turns a Layout and its datasets into a PageModel of items placed in millimetres, by running the
 * whole report twice. Pass walks the master rows, opens and closes groups, emits flowing bands
 * with page breaks, and answers field, variable and aggregate lookups for the expression
 * evaluator. The first pass only counts pages and records the final value of each aggregate span.
 * The second pass builds the pages that are returned, so PAGES and totals in bands printed before
 * their rows show final values. The free functions at the end look up page items, measure text and
 * match dataset names.
 */
#include "reports/render/layoutpass.h"

#include "core/installdir.h"
#include "core/sqlerror.h"
#include "reports/render/painter.h"
#include "reports/reportdata.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <cmath>
#include <limits>

namespace morvena::reports {

namespace {

// Text is measured on a fixed resolution so every device gets the same pages.
constexpr double kMeasureDpi = 1200;
constexpr double kTextInset = 0.5;  // mm between a text's frame and its letters
// Tolerance in mm for position comparisons, so rounding alone never forces a page break or makes a
// page look as if it had content.
constexpr double kEps = 1e-6;

// A 1×1 image set to 1200 dpi, built once on first use (function-local static); only its
// resolution matters to the font metrics.
const QPaintDevice& measureDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        // 1200 dots per inch divided by 0.0254 m per inch is about 47244 dots per metre.
        img.setDotsPerMeterX(int(std::lround(kMeasureDpi / 0.0254)));
        img.setDotsPerMeterY(int(std::lround(kMeasureDpi / 0.0254)));
        return img;
    }();
    return device;
}

// Splits a link list on ';' or ',' and trims each piece, dropping empty ones: "CARI; TARIH,,"
// gives ["CARI", "TARIH"].
QStringList linkFields(const QString& text)
{
    QStringList out;
    for (const QString& s : text.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            out << s.trimmed();
    return out;
}

// When a total starts again: Report spans are closed only at the end of pass 1, Page spans at
// every page after the first, and Group spans when the header at their level opens again.
enum class AggScope { Report, Page, Group };

// State for one aggregate call found in a text object; the call node's address is what aggregate()
// matches against.
struct Aggregate {
    ExprPtr call;
    // The band whose emitted rows feed this total.
    const Band* target = nullptr;
    AggScope scope = AggScope::Report;
    // Index into groupHeaders_ of the group whose span this total follows.
    int groupLevel = 0;
    bool before = false;  // sits in a band printed before its rows: takes the first pass's final value
    double sum = 0, min = 0, max = 0;
    qlonglong count = 0;
    // Number of spans closed so far in the current pass; finals[i] holds the value the i-th span
    // ended with.
    int instance = 0;
    QList<QVariant> finals;

    // Chooses the result by function name; any other name yields the sum. With no rows, COUNT and
    // SUM give 0, AVG gives 0.0, and MIN and MAX give a null QVariant.
    QVariant value() const
    {
        const QString& f = call->name;
        if (f == QLatin1String("COUNT"))
            return count;
        if (f == QLatin1String("AVG"))
            return count == 0 ? 0.0 : sum / double(count);
        if (f == QLatin1String("MIN"))
            return count == 0 ? QVariant() : QVariant(min);
        if (f == QLatin1String("MAX"))
            return count == 0 ? QVariant() : QVariant(max);
        return sum;
    }
    // Closes the current span: its value is stored as that instance's final, and the counters
    // restart for the next span.
    void reset()
    {
        finals << value();
        ++instance;
        sum = min = max = 0;
        count = 0;
    }
};

// Evaluation scope and layout engine in one object. Its members keep their state across both
// passes, apart from what runOnce resets.
class Pass : public ExprScope {
public:
    // Bands are classified before aggregates are made, because makeAggregate reads groupHeaders_,
    // footerLevel_, details_ and master_. Parse errors surface here as UserError, prefixed with
    // the band or object name.
    Pass(const Layout& layout, const LayoutInputs& in, const LayoutProgress& progress)
        : l_(layout), in_(in), progress_(progress)
    {
        numbers = in.numbers;
        now_ = in.now.isValid() ? in.now : QDateTime::currentDateTime();
        classifyBands();
        prepareAggregates();
    }

    PageModel run()
    {
        PageModel model;
        model.width = l_.paperWidth();
        model.height = l_.paperHeight();
        const int rows = master_ && masterData() ? masterData()->rowCount() : 0;
        // Progress steps: one per master row in each pass, and at least one per pass so an empty
        // report still reports. With 40 rows the total is 80.
        total_ = 2 * std::max(rows, 1);
        for (pass_ = 1; pass_ <= 2; ++pass_) {
            if (!runOnce()) {
                model.cancelled = true;
                return model;
            }
            // After pass 1, each aggregate is reset once more, which captures the final of its
            // last span (the report total, the last group, the last page). The finals are stored
            // by call node and the instance count restarts at 0 for pass 2.
            if (pass_ == 1) {
                totalPages_ = int(pages_.size());
                for (Aggregate& a : aggs_) {
                    a.reset();
                    previousFinals_[a.call.get()] = a.finals;
                    a.finals.clear();
                    a.instance = 0;
                }
            }
        }
        model.pages = pages_;
        return model;
    }

    // Unqualified names are tried in this order: built-in words, a field of the current data
    // band's dataset, a master field, the input variables, then the layout variables. Variable
    // keys compare case-insensitively and are tried with the name as given and trimmed. A
    // qualified name goes to the first slot whose name or position name matches; a missing field
    // there returns false without trying other slots.
    bool lookup(const QString& qualifier, const QString& name, QVariant* value) override
    {
        if (qualifier.isEmpty()) {
            const QString upper = name.trimmed().toUpper();
            if (upper == QLatin1String("PAGE")) { *value = qlonglong(pageNo_); return true; }
            // During pass 1 totalPages_ is still 0, so PAGES shows the current page number.
            if (upper == QLatin1String("PAGES")) { *value = qlonglong(std::max(totalPages_, pageNo_)); return true; }
            // DATE is a QDateTime at midnight, not a QDate.
            if (upper == QLatin1String("DATE")) { *value = now_.date().startOfDay(); return true; }
            if (upper == QLatin1String("TIME")) { *value = now_.time(); return true; }
            if (upper == QLatin1String("NOW")) { *value = now_; return true; }
            if (upper == QLatin1String("LINE") || upper == QLatin1String("LINE#")) { *value = qlonglong(line_); return true; }
            if (currentSlot_ > 0 && fieldOf(currentSlot_, name, value))
                return true;
            if (fieldOf(1, name, value))
                return true;
            for (const QString& n : {name, name.trimmed()}) {
                for (auto it = in_.variables.cbegin(); it != in_.variables.cend(); ++it)
                    if (it.key().compare(n, Qt::CaseInsensitive) == 0) { *value = it.value(); return true; }
                for (auto it = l_.variables.cbegin(); it != l_.variables.cend(); ++it)
                    if (it.key().compare(n, Qt::CaseInsensitive) == 0) { *value = it.value(); return true; }
            }
            return false;
        }
        for (int s = 1; s <= in_.datasets.size(); ++s)
            if (slotCalled(in_.datasets, s, qualifier))
                return fieldOf(s, name, value);
        return false;
    }

    // Only calls collected by prepareAggregates are found here, matched by node identity. In pass
    // 2, a total in a band printed before its rows returns the final of its span from pass 1. For
    // example, the SUM in the third group's header returns finals[2]. When no final was recorded,
    // the running value is returned instead.
    QVariant aggregate(const ExprNode& call) override
    {
        for (Aggregate& a : aggs_) {
            if (a.call.get() != &call)
                continue;
            if (pass_ == 2 && a.before) {
                const QList<QVariant> finals = previousFinals_.value(a.call.get());
                if (a.instance < finals.size())
                    return finals[a.instance];
            }
            return a.value();
        }
        return ExprScope::aggregate(call);
    }

private:
    const Layout& l_;
    const LayoutInputs& in_;
    const LayoutProgress& progress_;
    QDateTime now_;

    // bands by role
    QList<const Band*> titles_, pageHeaders_, pageFooters_, summaries_, groupHeaders_, groupFooters_, details_;
    // Only the first MasterData band is used; any further ones are ignored.
    const Band* master_ = nullptr;
    QHash<const Band*, int> footerLevel_;
    QList<ExprPtr> groupExprs_;  // of the group headers, in order
    // Parsed text of each object, keyed by its address in l_, so it stays valid while the layout
    // outlives the Pass.
    QHash<const LayoutObject*, QList<TextPart>> texts_;
    QList<Aggregate> aggs_;
    QHash<const ExprNode*, QList<QVariant>> previousFinals_;

    // state of one pass
    int pass_ = 1;
    // done_ is cleared only before pass 1, so progress keeps counting through pass 2.
    int total_ = 1, done_ = 0;
    int totalPages_ = 0;
    QList<Page> pages_;
    int pageNo_ = 0;
    // y_ is the next free position on the current page, in mm from the paper top. contentTop_ is
    // where flowing bands start, below the title and page headers.
    double y_ = 0, contentTop_ = 0;
    // Set by newPageAfter; the break happens only when the next flowing band is emitted.
    bool pendingBreak_ = false;
    // Current row per dataset slot; index 0 is unused and -1 means no band is running through that
    // slot.
    int slotRow_[7] = {-1, -1, -1, -1, -1, -1, -1};
    int currentSlot_ = 0;
    // 1-based ordinal for LINE: the master row number, or a detail row's position within its
    // master.
    int line_ = 0;
    const Band* currentBand_ = nullptr;
    QStringList groupValues_;
    // Per detail band, detail rows grouped by their link key; built once and shared by both
    // passes.
    QHash<const Band*, QHash<QString, QList<int>>> detailIndex_;

    const ReportData* data(int slot) const
    {
        // Slots are 1-based positions in the dataset list; out of range gives null.
        return slot >= 1 && slot <= in_.datasets.size() ? in_.datasets[slot - 1].data : nullptr;
    }
    const ReportData* masterData() const { return data(1); }

    // The name is tried as given, then trimmed. A known column on an empty dataset still returns
    // true, with a null value.
    bool fieldOf(int slot, const QString& name, QVariant* value) const
    {
        const ReportData* d = data(slot);
        if (!d)
            return false;
        int c = d->indexOf(name);
        if (c < 0)
            c = d->indexOf(name.trimmed());
        if (c < 0)
            return false;
        // A dataset no band is running through stands on its first row, so a
        // company or totals row reads the same in titles, headers and footers.
        const int row = std::max(slotRow_[slot], 0);
        *value = row < d->rowCount() ? d->value(row, c) : QVariant();
        return true;
    }

    void classifyBands()
    {
        for (const Band& b : l_.bands) {
            switch (b.kind) {
            case BandKind::ReportTitle: titles_ << &b; break;
            case BandKind::PageHeader: pageHeaders_ << &b; break;
            case BandKind::PageFooter: pageFooters_ << &b; break;
            case BandKind::Summary: summaries_ << &b; break;
            case BandKind::GroupHeader: groupHeaders_ << &b; break;
            case BandKind::GroupFooter: groupFooters_ << &b; break;
            case BandKind::DetailData: details_ << &b; break;
            case BandKind::MasterData:
                if (!master_)
                    master_ = &b;
                break;
            }
        }
        // Footers close the groups from the innermost outwards.
        for (int i = 0; i < groupFooters_.size(); ++i)
            footerLevel_[groupFooters_[i]] = int(groupHeaders_.size()) - 1 - i;
        // Group expressions are parsed once. An empty expression is stored as a null pointer, so
        // groupValue gives an empty string and that group never changes after the first row.
        for (const Band* h : groupHeaders_) {
            try {
                groupExprs_ << (h->groupExpression.trimmed().isEmpty() ? ExprPtr() : parseExpression(h->groupExpression));
            } catch (const UserError& e) {
                throw UserError(h->name + QStringLiteral(": ") + e.message());
            }
        }
    }

    // Case-insensitive; the first band with the name wins.
    const Band* bandNamed(const QString& name) const
    {
        for (const Band& b : l_.bands)
            if (b.name.compare(name, Qt::CaseInsensitive) == 0)
                return &b;
        return nullptr;
    }

    // Parses on first use and caches the result; parse errors are prefixed with the object's name.
    const QList<TextPart>& partsOf(const LayoutObject& o)
    {
        auto it = texts_.find(&o);
        if (it == texts_.end()) {
            try {
                it = texts_.insert(&o, parseText(o.text));
            } catch (const UserError& e) {
                throw UserError(o.name + QStringLiteral(": ") + e.message());
            }
        }
        return it.value();
    }

    // Every aggregate call in every text object of every band gets its own entry. Pictures, lines
    // and boxes carry no expressions here.
    void prepareAggregates()
    {
        for (const Band& b : l_.bands) {
            for (const LayoutObject& o : b.objects) {
                if (o.kind != ObjectKind::Text)
                    continue;
                QList<ExprPtr> calls;
                for (const TextPart& p : partsOf(o))
                    collectAggregates(p.expr, &calls);
                for (const ExprPtr& call : calls)
                    aggs_ << makeAggregate(call, b);
            }
        }
    }

    // The default scope comes from the owning band, and extra arguments override it. The target is
    // resolved in this order: a band named in an argument, then a detail band whose dataset
    // matches a qualifier in the first argument, then the owner if it is a data band, and finally
    // the master band.
    Aggregate makeAggregate(const ExprPtr& call, const Band& owner)
    {
        Aggregate a;
        a.call = call;
        switch (owner.kind) {
        case BandKind::GroupHeader:
            a.scope = AggScope::Group;
            a.groupLevel = int(groupHeaders_.indexOf(&owner));
            break;
        case BandKind::GroupFooter:
            a.scope = AggScope::Group;
            // A footer's level can be negative when there are more footers than headers; it is
            // clamped to 0 here.
            a.groupLevel = std::max(0, footerLevel_.value(&owner));
            break;
        case BandKind::PageHeader:
        case BandKind::PageFooter:
            a.scope = AggScope::Page;
            break;
        default:
            a.scope = AggScope::Report;
        }
        a.before = owner.kind == BandKind::ReportTitle || owner.kind == BandKind::PageHeader
                   || owner.kind == BandKind::GroupHeader;
        // Further arguments name the data band or the scope: SUM([X], 'DetailData1', 'PAGE').
        for (int i = 1; i < call->args.size(); ++i) {
            const ExprNode& arg = *call->args[i];
            // The word is taken from a string literal or from an identifier name, so 'PAGE' and
            // PAGE both work.
            const QString word = arg.type == ExprNode::Literal ? arg.value.toString() : arg.name;
            if (word.compare(QLatin1String("PAGE"), Qt::CaseInsensitive) == 0)
                a.scope = AggScope::Page;
            else if (word.compare(QLatin1String("REPORT"), Qt::CaseInsensitive) == 0)
                a.scope = AggScope::Report;
            else if (word.compare(QLatin1String("GROUP"), Qt::CaseInsensitive) == 0)
                a.scope = AggScope::Group;
            else if (const Band* b = bandNamed(word))
                a.target = b;
            else
                throw UserError(QStringLiteral("Rapor ifadesinde bilinmeyen bant: ") + word);
        }
        if (!a.target && !call->args.isEmpty()) {
            // A total of "Detay.GUN" counts the rows of the band that prints Detay.
            QStringList qualifiers;
            collectQualifiers(*call->args[0], &qualifiers);
            // When several detail bands match, the last one in layout order wins.
            for (const Band* d : details_)
                for (const QString& q : qualifiers)
                    if (d->dataset >= 1 && d->dataset <= in_.datasets.size()
                        && slotCalled(in_.datasets, d->dataset, q))
                        a.target = d;
        }
        if (!a.target && (owner.kind == BandKind::MasterData || owner.kind == BandKind::DetailData))
            a.target = &owner;
        if (!a.target)
            a.target = master_;
        return a;
    }

    // Runs once per emitted data band, evaluating the first argument in that band's row context.
    // COUNT with an argument skips null values; with no argument it counts rows. The first value
    // counted seeds min and max.
    void accumulate(const Band* band)
    {
        for (Aggregate& a : aggs_) {
            if (a.target != band)
                continue;
            QVariant v;
            if (!a.call->args.isEmpty()) {
                v = evaluateIn(*a.call->args[0], band);
                if (v.isNull() && a.call->name == QLatin1String("COUNT"))
                    continue;
            }
            const double x = toNumber(v);
            if (a.count == 0) {
                a.min = a.max = x;
            } else {
                a.min = std::min(a.min, x);
                a.max = std::max(a.max, x);
            }
            a.sum += x;
            ++a.count;
        }
    }

    // Points currentSlot_ at a data band's dataset, or 0 otherwise, so lookup prefers that
    // dataset's fields. Both are restored afterwards, so a nested evaluation does not change the
    // caller's context.
    QVariant evaluateIn(const ExprNode& n, const Band* band)
    {
        const Band* saved = currentBand_;
        const int savedSlot = currentSlot_;
        currentBand_ = band;
        currentSlot_ = band && (band->kind == BandKind::DetailData || band->kind == BandKind::MasterData)
                           ? band->dataset
                           : 0;
        QVariant v = evaluate(n, *this);
        currentBand_ = saved;
        currentSlot_ = savedSlot;
        return v;
    }

    // ---- bands to items ----

    QByteArray pictureOf(const LayoutObject& o, const Band& band)
    {
        // A relative file path is resolved under the installation folder, and an unreadable file
        // gives empty bytes. A field expression is parsed on every call and must yield a
        // QByteArray; any other type gives no picture.
        switch (o.pictureSource) {
        case PictureSource::Data:
            return o.pictureData;
        case PictureSource::File: {
            QFile f(QFileInfo(o.picture).isAbsolute() ? o.picture : InstallDir(in_.installFolder).path(o.picture));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        case PictureSource::Field: {
            const QVariant v = evaluateIn(*parseExpression(o.picture), &band);
            return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
        }
        case PictureSource::None:
            break;
        }
        return {};
    }

    QString textOf(const LayoutObject& o, const Band& band)
    {
        // Literal parts are copied as they are. Expression results are formatted with the object's
        // number and date masks and the input number settings.
        QString out;
        try {
            for (const TextPart& p : partsOf(o)) {
                if (!p.expr)
                    out += p.literal;
                else
                    out += formatValue(evaluateIn(*p.expr, &band), o.numberMask, o.dateMask, numbers);
            }
        } catch (const UserError& e) {
            throw UserError(o.name + QStringLiteral(": ") + e.message());
        }
        return out;
    }

    // Items of a band at its top (0); returns the band's height.
    double build(const Band& band, QList<PageItem>* items)
    {
        // The band keeps its design height unless an object or the band can grow. It then reaches
        // the lowest bottom among those objects. Example: a 5 mm band whose growing text at y 1
        // needs 6 mm ends 7 mm tall.
        double height = band.height;
        const double left = l_.marginLeft;
        for (const LayoutObject& o : band.objects) {
            PageItem it;
            it.name = o.name;
            // Only the left margin is applied here; the vertical position is added by place().
            it.rect = o.rect.translated(left, 0);
            it.font = o.font;
            it.hAlign = o.hAlign;
            it.vAlign = o.vAlign;
            it.wrap = o.wrap;
            it.frame = o.frame;
            it.frameWidth = o.frameWidth;
            switch (o.kind) {
            case ObjectKind::Text: {
                it.kind = ItemKind::Text;
                it.text = textOf(o, band);
                if (o.canGrow) {
                    // The text is measured within the object width less both insets, and the
                    // insets are added back. The object only grows, never shrinks.
                    const double need = textHeightMm(it.text, o.font, o.rect.width() - 2 * kTextInset, o.wrap)
                                        + 2 * kTextInset;
                    if (need > it.rect.height())
                        it.rect.setHeight(need);
                }
                break;
            }
            case ObjectKind::Picture:
                it.kind = ItemKind::Picture;
                it.picture = pictureOf(o, band);
                break;
            case ObjectKind::Line:
                it.kind = ItemKind::Line;
                break;
            case ObjectKind::Box:
                it.kind = ItemKind::Box;
                // A box is always framed on all four sides, whatever its frame flags say.
                it.frame = FrameAll;
                break;
            }
            if (o.canGrow || band.canGrow)
                height = std::max(height, it.rect.bottom());
            // A null list means measuring only. Texts are still evaluated, so measuring costs as
            // much as building.
            if (items)
                items->append(it);
        }
        return height;
    }

    double measure(const Band& band) { return build(band, nullptr); }

    // Bottom of the flowing area: paper height minus the bottom margin and the design heights of
    // all page footers. Example: A4 portrait, 297 - 10 - 8 = 279 mm.
    double limit() const
    {
        double footers = 0;
        for (const Band* b : pageFooters_)
            footers += b->height;
        return l_.paperHeight() - l_.marginBottom - footers;
    }

    // Keeps a page that holds only titles and headers from breaking again, so a band taller than
    // the page still prints instead of looping.
    bool pageHasContent() const { return y_ > contentTop_ + kEps; }

    // Items shift down to y_ on the last page. y_ then advances by the band height, which can
    // differ from the items' lowest bottom.
    void place(const Band& band, QList<PageItem> items, double height)
    {
        for (PageItem& it : items) {
            it.rect.translate(0, y_);
            pages_.last().items << it;
        }
        y_ += height;
    }

    // Page totals reset before the headers print. In pass 2 a page header therefore reads this
    // page's final through its instance index. Titles print only on page 1, above the page
    // headers.
    void startPage()
    {
        pages_.append(Page());
        ++pageNo_;
        y_ = l_.marginTop;
        for (Aggregate& a : aggs_)
            if (a.scope == AggScope::Page && pageNo_ > 1)
                a.reset();
        if (pageNo_ == 1)
            for (const Band* b : titles_)
                emitFixed(*b);
        for (const Band* b : pageHeaders_)
            emitFixed(*b);
        contentTop_ = y_;
    }

    // Footers are pinned at limit(), at the bottom of the page, however much content the page
    // holds.
    void endPage()
    {
        y_ = limit();
        for (const Band* b : pageFooters_)
            emitFixed(*b);
    }

    void newPage()
    {
        endPage();
        startPage();
    }

    // Bands that never move to another page (title, page header and footer).
    void emitFixed(const Band& band)
    {
        QList<PageItem> items;
        const double h = build(band, &items);
        place(band, items, h);
    }

    // A flowing band: moves to a new page when it does not fit (with what it keeps together).
    void emitBand(const Band& band, double keepHeight = 0)
    {
        // Steps run in order: the pending or requested break, then the fit check against the
        // larger of the band's own height and keepHeight, then accumulation, then the build.
        if ((pendingBreak_ || band.newPageBefore) && pageHasContent())
            newPage();
        pendingBreak_ = false;
        const double need = std::max(measure(band), keepHeight);
        // A band that doesn't fit moves only when the page already has content; otherwise it
        // prints and runs past the limit.
        if (y_ + need > limit() + kEps && pageHasContent())
            newPage();
        // Running totals printed in a data band include its own row, on the page it lands on.
        if (band.kind == BandKind::MasterData || band.kind == BandKind::DetailData)
            accumulate(&band);
        QList<PageItem> items;
        const double h = build(band, &items);
        place(band, items, h);
        if (band.newPageAfter)
            pendingBreak_ = true;
    }

    // ---- data ----

    QString keyOf(int slot, const QStringList& fields, int row)
    {
        // Field values are joined with the 0x1f separator, so ["1", "23"] and ["12", "3"] give
        // different keys. A missing field contributes an empty string.
        const ReportData* d = data(slot);
        QStringList parts;
        for (const QString& f : fields) {
            const int c = d->indexOf(f);
            parts << (c < 0 ? QString() : formatValue(d->value(row, c), {}, {}, numbers));
        }
        return parts.join(QChar(0x1f));
    }

    struct Link {
        QStringList master, detail;
    };

    // The band's own link fields are used first. A dataset-2 band without them falls back to the
    // MFIELD and DFIELD variables, input variables before layout ones. Unequal counts are refused.
    Link linkOf(const Band& detail) const
    {
        Link link{detail.masterFields, detail.detailFields};
        if (link.master.isEmpty() && detail.dataset == 2) {
            const auto variable = [&](const char* name) {
                const QString key = QLatin1String(name);
                if (in_.variables.contains(key))
                    return in_.variables.value(key).toString();
                return l_.variables.value(key);
            };
            link.master = linkFields(variable("MFIELD"));
            link.detail = linkFields(variable("DFIELD"));
        }
        if (link.master.size() != link.detail.size())
            throw UserError(detail.name + QStringLiteral(": ana ve detay bağlantı alanlarının sayısı farklı"));
        return link;
    }

    // Without link fields, every detail row prints under each master row. With them, rows whose
    // detail key equals the master row's key are returned, and a master with no match gets none.
    QList<int> detailRows(const Band& detail, int masterRow)
    {
        const ReportData* d = data(detail.dataset);
        if (!d)
            return {};
        const Link link = linkOf(detail);
        if (link.master.isEmpty()) {
            QList<int> all;
            for (int r = 0; r < d->rowCount(); ++r)
                all << r;
            return all;
        }
        auto idx = detailIndex_.find(&detail);
        if (idx == detailIndex_.end()) {
            QHash<QString, QList<int>> index;
            for (int r = 0; r < d->rowCount(); ++r)
                index[keyOf(detail.dataset, link.detail, r)] << r;
            idx = detailIndex_.insert(&detail, index);
        }
        return idx.value().value(keyOf(1, link.master, masterRow));
    }

    // Measures each detail row with the same slot row and line number that emitDetails will use,
    // then clears the slot again.
    double detailBlockHeight(int masterRow)
    {
        double h = 0;
        for (const Band* d : details_) {
            const QList<int> rows = detailRows(*d, masterRow);
            for (int i = 0; i < rows.size(); ++i) {
                slotRow_[d->dataset] = rows[i];
                line_ = i + 1;
                h += measure(*d);
            }
            slotRow_[d->dataset] = -1;
        }
        return h;
    }

    void emitDetails(int masterRow)
    {
        for (const Band* d : details_) {
            const QList<int> rows = detailRows(*d, masterRow);
            for (int i = 0; i < rows.size(); ++i) {
                slotRow_[d->dataset] = rows[i];
                line_ = i + 1;
                emitBand(*d);
            }
            slotRow_[d->dataset] = -1;
        }
    }

    // Evaluated in the master band's context and formatted to a string, so values compare as text.
    QString groupValue(int level)
    {
        if (!groupExprs_[level])
            return {};
        try {
            return formatValue(evaluateIn(*groupExprs_[level], master_), {}, {}, numbers);
        } catch (const UserError& err) {
            throw UserError(groupHeaders_[level]->name + QStringLiteral(": ") + err.message());
        }
    }

    // Points the master slot at the last row of the closing group, so footers read its fields.
    // Footers at fromLevel or deeper are emitted in list order, which closes the innermost group
    // first.
    void closeGroups(int fromLevel, int lastRow)
    {
        slotRow_[1] = lastRow;
        for (int i = 0; i < groupFooters_.size(); ++i) {
            const int level = footerLevel_.value(groupFooters_[i]);
            if (level >= fromLevel)
                emitBand(*groupFooters_[i]);
        }
    }

    // Height of this header, all inner headers and the first master row, so a header is not left
    // alone at the bottom of a page. Detail rows are not included.
    double keepHeightOfHeader(int level, int row)
    {
        double h = 0;
        for (int k = level; k < groupHeaders_.size(); ++k)
            h += measure(*groupHeaders_[k]);
        if (master_) {
            slotRow_[1] = row;
            h += measure(*master_);
        }
        return h;
    }

    // Counts one step; a false answer from the callback cancels the run. Without a callback the
    // run always continues.
    bool tick()
    {
        ++done_;
        return !progress_ || progress_(done_, total_);
    }

    // Resets the per-pass state. Aggregate counters are zeroed here, while instance counts and
    // finals are handled in run().
    bool runOnce()
    {
        pages_.clear();
        pageNo_ = 0;
        pendingBreak_ = false;
        groupValues_.clear();
        for (int& r : slotRow_)
            r = -1;
        for (Aggregate& a : aggs_) {
            a.sum = a.min = a.max = 0;
            a.count = 0;
        }
        if (pass_ == 1)
            done_ = 0;
        startPage();

        const ReportData* md = master_ ? masterData() : nullptr;
        const int rows = md ? md->rowCount() : 0;
        for (int row = 0; row < rows; ++row) {
            slotRow_[1] = row;
            currentSlot_ = 1;
            QStringList values;
            for (int k = 0; k < groupHeaders_.size(); ++k)
                values << groupValue(k);
            // Finds the first group level whose value changed. On the first row every level counts
            // as changed. Example: [A, X] then [A, Y] gives 1, so level-1 footers close and only
            // header 1 reopens. Equal values leave it at the header count, and no group opens or
            // closes.
            int changed = int(groupHeaders_.size());
            for (int k = 0; k < groupHeaders_.size(); ++k) {
                if (groupValues_.isEmpty() || groupValues_[k] != values[k]) {
                    changed = k;
                    break;
                }
            }
            if (!groupValues_.isEmpty() && changed < groupHeaders_.size())
                closeGroups(changed, row - 1);
            // closeGroups moved the master slot to the previous row; this puts it back.
            slotRow_[1] = row;
            for (int k = changed; k < groupHeaders_.size(); ++k) {
                // No reset on the first row, so the first group is instance 0 in both passes.
                if (!groupValues_.isEmpty())
                    for (Aggregate& a : aggs_)
                        if (a.scope == AggScope::Group && a.groupLevel == k)
                            a.reset();
                const Band& header = *groupHeaders_[k];
                emitBand(header, header.keepTogether ? keepHeightOfHeader(k, row) : 0);
                slotRow_[1] = row;
            }
            groupValues_ = values;
            line_ = row + 1;
            // With keepTogether, the master row and all its detail rows must fit on one page.
            // detailBlockHeight changes line_, which is why it is set again.
            const double keep = master_->keepTogether ? measure(*master_) + detailBlockHeight(row) : 0;
            line_ = row + 1;
            emitBand(*master_, keep);
            emitDetails(row);
            if (!tick())
                return false;
        }
        // At the end every open group closes, innermost first, before the summaries print.
        if (rows > 0)
            closeGroups(0, rows - 1);
        for (const Band* b : summaries_)
            emitBand(*b);
        endPage();
        // An empty report still takes its one progress step per pass.
        if (rows == 0 && !tick())
            return false;
        return true;
    }
};

}  // namespace

// Text of the text items, in the order they were placed.
QStringList Page::texts() const
{
    QStringList out;
    for (const PageItem& it : items)
        if (it.kind == ItemKind::Text)
            out << it.text;
    return out;
}

// Case-insensitive; the first item with the name is returned.
const PageItem* Page::item(const QString& name) const
{
    for (const PageItem& it : items)
        if (it.name.compare(name, Qt::CaseInsensitive) == 0)
            return &it;
    return nullptr;
}

QList<const PageItem*> Page::itemsNamed(const QString& name) const
{
    QList<const PageItem*> out;
    for (const PageItem& it : items)
        if (it.name.compare(name, Qt::CaseInsensitive) == 0)
            out << &it;
    return out;
}

// Measures at 1200 dpi, where a mm is 1200/25.4 ≈ 47.24 px, so a 50 mm width is about 2362 px.
// Empty text is measured as a space, so it keeps one line's height. Widths under 1 mm count as 1
// mm, and the 1e7 px box height leaves the height unbounded.
double textHeightMm(const QString& text, const LayoutFont& font, double widthMm, bool wrap)
{
    const QFontMetricsF fm(layoutQFont(font), &measureDevice());
    const double toPx = kMeasureDpi / 25.4;
    const QString shown = text.isEmpty() ? QStringLiteral(" ") : text;
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(widthMm, 1.0) * toPx, 1e7),
                                     wrap ? int(Qt::TextWordWrap) : 0, shown);
    return r.height() / toPx;
}

// Slot 1 is "Master", slot 2 "Detay", and slot 3 and later "Detay3" and so on.
QString slotPositionName(int slot)
{
    return slot == 1 ? QStringLiteral("Master") : slot == 2 ? QStringLiteral("Detay") : QStringLiteral("Detay%1").arg(slot);
}

// A slot answers both to its dataset name and to its position name, case-insensitively.
bool slotCalled(const QList<DataSlot>& slots, int slot, const QString& name)
{
    return slot >= 1 && slot <= slots.size()
           && (slots[slot - 1].name.compare(name, Qt::CaseInsensitive) == 0 || slotPositionName(slot).compare(name, Qt::CaseInsensitive) == 0);
}

// Each call builds a fresh Pass, so no state carries over between renders. Parse errors in the
// layout are thrown from the constructor.
PageModel renderLayout(const Layout& layout, const LayoutInputs& inputs, const LayoutProgress& progress)
{
    return Pass(layout, inputs, progress).run();
}

}  // namespace morvena::reports
