// The layout file: <morvena-layout version="1"> with the page, the variables and the bands.
#include "reports/render/layout.h"

#include "core/sqlerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace morvena::reports {

namespace {

// The reader refuses any document whose first element has another name or whose version attribute,
// read as an integer, is not 1; a missing or non-numeric version reads as 0 and is refused too.
constexpr auto kRoot = "morvena-layout";
constexpr int kVersion = 1;

// Every structural rejection raises this same message naming the path: wrong root or version,
// unknown band kind, unknown tag, and malformed XML.
[[noreturn]] void refuse(const QString& path)
{
    throw UserError(path + QStringLiteral(" bu programın rapor tasarım dosyası değil; açılamadı."));
}

// Uses 10 significant digits, so 12.5 is written as "12.5" and 0.1+0.2 (0.30000000000000004) as
// "0.3"; digits beyond the tenth do not survive a save and load.
QString number(double v)
{
    return QString::number(v, 'g', 10);
}

// Only "1" or "true" in any letter case count as set; a missing attribute, "0" or "yes" all read
// as false.
bool flag(const QXmlStreamAttributes& a, const char* name)
{
    const QString v = a.value(QLatin1String(name)).toString();
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// A missing or unparsable attribute yields the fallback; parsing uses the C locale, so "12,5" is
// not a number here and falls back.
double real(const QXmlStreamAttributes& a, const char* name, double fallback)
{
    bool ok = false;
    const double v = a.value(QLatin1String(name)).toDouble(&ok);
    return ok ? v : fallback;
}

QString text(const QXmlStreamAttributes& a, const char* name)
{
    return a.value(QLatin1String(name)).toString();
}

// FrameAll is written as "all", and other masks as letters in the fixed order l, t, r, b, so left
// plus bottom gives "lb"; FrameNone gives an empty string, which writeObject leaves out.
QString frameText(int frame)
{
    if (frame == FrameAll)
        return QStringLiteral("all");
    QString s;
    if (frame & FrameLeft) s += QLatin1Char('l');
    if (frame & FrameTop) s += QLatin1Char('t');
    if (frame & FrameRight) s += QLatin1Char('r');
    if (frame & FrameBottom) s += QLatin1Char('b');
    return s;
}

// Letters may come in any order and any case, repeats are harmless and other characters are
// ignored, so "BTx" gives FrameBottom|FrameTop; empty gives FrameNone.
int frameFrom(const QString& s)
{
    if (s.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0)
        return FrameAll;
    int f = FrameNone;
    for (QChar c : s.toLower()) {
        if (c == QLatin1Char('l')) f |= FrameLeft;
        if (c == QLatin1Char('t')) f |= FrameTop;
        if (c == QLatin1Char('r')) f |= FrameRight;
        if (c == QLatin1Char('b')) f |= FrameBottom;
    }
    return f;
}

const char* hAlignText(HAlign a)
{
    switch (a) {
    case HAlign::Center: return "center";
    case HAlign::Right: return "right";
    case HAlign::Justify: return "justify";
    default: return "left";
    }
}

// Matching is case-sensitive and anything unknown or missing is Left, so "Center" reads as Left.
HAlign hAlignFrom(const QString& s)
{
    if (s == QLatin1String("center")) return HAlign::Center;
    if (s == QLatin1String("right")) return HAlign::Right;
    if (s == QLatin1String("justify")) return HAlign::Justify;
    return HAlign::Left;
}

const char* vAlignText(VAlign a)
{
    return a == VAlign::Center ? "center" : a == VAlign::Bottom ? "bottom" : "top";
}

// As with horizontal alignment, unknown or missing values fall back to Top.
VAlign vAlignFrom(const QString& s)
{
    if (s == QLatin1String("center")) return VAlign::Center;
    if (s == QLatin1String("bottom")) return VAlign::Bottom;
    return VAlign::Top;
}

// Any kind other than picture, line or box is written with the "text" tag; readBand maps these
// four tags back to kinds.
const char* objectTag(ObjectKind k)
{
    switch (k) {
    case ObjectKind::Picture: return "picture";
    case ObjectKind::Line: return "line";
    case ObjectKind::Box: return "box";
    default: return "text";
    }
}

const char* sourceText(PictureSource s)
{
    switch (s) {
    case PictureSource::File: return "file";
    case PictureSource::Field: return "field";
    case PictureSource::Data: return "data";
    default: return "none";
    }
}

// An unknown or missing source reads as None.
PictureSource sourceFrom(const QString& s)
{
    if (s == QLatin1String("file")) return PictureSource::File;
    if (s == QLatin1String("field")) return PictureSource::Field;
    if (s == QLatin1String("data")) return PictureSource::Data;
    return PictureSource::None;
}

// Geometry and frame width are always written, and the frame only when set. Font, alignment, masks
// and the text body are written only for Text; source, picture path and a base64 body only for
// Picture. Line and Box carry geometry and frame attributes alone.
void writeObject(QXmlStreamWriter& w, const LayoutObject& o)
{
    w.writeStartElement(QLatin1String(objectTag(o.kind)));
    w.writeAttribute(QStringLiteral("name"), o.name);
    w.writeAttribute(QStringLiteral("x"), number(o.rect.x()));
    w.writeAttribute(QStringLiteral("y"), number(o.rect.y()));
    w.writeAttribute(QStringLiteral("w"), number(o.rect.width()));
    w.writeAttribute(QStringLiteral("h"), number(o.rect.height()));
    if (o.frame != FrameNone)
        w.writeAttribute(QStringLiteral("frame"), frameText(o.frame));
    w.writeAttribute(QStringLiteral("frameWidth"), number(o.frameWidth));
    if (o.kind == ObjectKind::Text) {
        w.writeAttribute(QStringLiteral("font"), o.font.family);
        w.writeAttribute(QStringLiteral("size"), number(o.font.size));
        w.writeAttribute(QStringLiteral("bold"), o.font.bold ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("italic"), o.font.italic ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("align"), QLatin1String(hAlignText(o.hAlign)));
        w.writeAttribute(QStringLiteral("valign"), QLatin1String(vAlignText(o.vAlign)));
        w.writeAttribute(QStringLiteral("wrap"), o.wrap ? QStringLiteral("1") : QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("canGrow"), o.canGrow ? QStringLiteral("1") : QStringLiteral("0"));
        if (!o.numberMask.isEmpty())
            w.writeAttribute(QStringLiteral("numberMask"), o.numberMask);
        if (!o.dateMask.isEmpty())
            w.writeAttribute(QStringLiteral("dateMask"), o.dateMask);
        // The text goes in as element content; the writer escapes characters such as < and &, so
        // expressions come back unchanged through readElementText.
        w.writeCharacters(o.text);
    } else if (o.kind == ObjectKind::Picture) {
        w.writeAttribute(QStringLiteral("source"), QLatin1String(sourceText(o.pictureSource)));
        if (!o.picture.isEmpty())
            w.writeAttribute(QStringLiteral("picture"), o.picture);
        // Binary picture data is stored as base64 text, which the reader trims before decoding so
        // surrounding whitespace does no harm.
        if (!o.pictureData.isEmpty())
            w.writeCharacters(QString::fromLatin1(o.pictureData.toBase64()));
    }
    w.writeEndElement();
}

// Expects the reader to be on the object's start element. Each branch consumes through the
// matching end element, which readBand's readNextStartElement loop depends on. Missing geometry
// reads as 0, and frameWidth defaults to 0.2, the same default as PageItem.
LayoutObject readObject(QXmlStreamReader& r, ObjectKind kind)
{
    const QXmlStreamAttributes a = r.attributes();
    LayoutObject o;
    o.kind = kind;
    o.name = text(a, "name");
    o.rect = QRectF(real(a, "x", 0), real(a, "y", 0), real(a, "w", 0), real(a, "h", 0));
    o.frame = frameFrom(text(a, "frame"));
    o.frameWidth = real(a, "frameWidth", 0.2);
    if (kind == ObjectKind::Text) {
        // Without the attribute the family and size keep the defaults of a fresh LayoutFont.
        if (a.hasAttribute(QLatin1String("font")))
            o.font.family = text(a, "font");
        o.font.size = real(a, "size", o.font.size);
        o.font.bold = flag(a, "bold");
        o.font.italic = flag(a, "italic");
        o.hAlign = hAlignFrom(text(a, "align"));
        o.vAlign = vAlignFrom(text(a, "valign"));
        // Wrap defaults to on when the attribute is absent, unlike bold, italic and canGrow, which
        // default to off.
        o.wrap = !a.hasAttribute(QLatin1String("wrap")) || flag(a, "wrap");
        o.canGrow = flag(a, "canGrow");
        o.numberMask = text(a, "numberMask");
        o.dateMask = text(a, "dateMask");
        // A child element inside a text element makes readElementText set a reader error, which
        // ends the band loop and is caught by the hasError check in layoutFromXml.
        o.text = r.readElementText();
    } else if (kind == ObjectKind::Picture) {
        o.pictureSource = sourceFrom(text(a, "source"));
        o.picture = text(a, "picture");
        // An empty body decodes to an empty byte array.
        o.pictureData = QByteArray::fromBase64(r.readElementText().trimmed().toLatin1());
    } else {
        // Lines and boxes have no body; anything inside them is skipped.
        r.skipCurrentElement();
    }
    return o;
}

// An unknown band kind refuses the whole file. The dataset attribute is parsed as a real and
// truncated, so "2.7" gives 2, and a missing one gives 1. Field lists are split on ';', dropping
// empty parts and trimming each entry, so "A; B;;C" gives A, B, C.
Band readBand(QXmlStreamReader& r, const QString& path)
{
    const QXmlStreamAttributes a = r.attributes();
    Band b;
    if (!bandKindFromName(text(a, "kind"), &b.kind))
        refuse(path);
    b.name = text(a, "name");
    b.height = real(a, "height", b.height);
    b.canGrow = flag(a, "canGrow");
    b.keepTogether = flag(a, "keepTogether");
    b.newPageBefore = flag(a, "newPageBefore");
    b.newPageAfter = flag(a, "newPageAfter");
    b.groupExpression = text(a, "group");
    b.dataset = int(real(a, "dataset", 1));
    const auto list = [&](const char* name) {
        QStringList l = text(a, name).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& s : l)
            s = s.trimmed();
        return l;
    };
    b.masterFields = list("masterFields");
    b.detailFields = list("detailFields");
    // The loop ends at the band's end element, and any child other than the four object tags
    // refuses the file.
    while (r.readNextStartElement()) {
        const auto tag = r.name();
        if (tag == QLatin1String("text"))
            b.objects << readObject(r, ObjectKind::Text);
        else if (tag == QLatin1String("picture"))
            b.objects << readObject(r, ObjectKind::Picture);
        else if (tag == QLatin1String("line"))
            b.objects << readObject(r, ObjectKind::Line);
        else if (tag == QLatin1String("box"))
            b.objects << readObject(r, ObjectKind::Box);
        else
            refuse(path);
    }
    return b;
}

}  // namespace

// Children of the root may be page, variable or band, in any order; a second page element
// overwrites the first one's settings.
Layout layoutFromXml(const QByteArray& xml, const QString& path)
{
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement() || r.name() != QLatin1String(kRoot)
        || r.attributes().value(QLatin1String("version")).toInt() != kVersion)
        refuse(path);
    Layout l;
    while (r.readNextStartElement()) {
        const auto tag = r.name();
        const QXmlStreamAttributes a = r.attributes();
        if (tag == QLatin1String("page")) {
            const QString size = text(a, "size");
            // A size name that setPageSize accepts takes precedence over the width and height
            // attributes, which layoutToXml also writes. Otherwise the size name is cleared and
            // the explicit dimensions are used, each falling back to its current value.
            if (size.isEmpty() || !l.setPageSize(size)) {
                l.pageSize.clear();
                l.pageWidth = real(a, "width", l.pageWidth);
                l.pageHeight = real(a, "height", l.pageHeight);
            }
            // Anything other than exactly "landscape" reads as portrait.
            l.orientation = text(a, "orientation") == QLatin1String("landscape") ? Orientation::Landscape
                                                                                 : Orientation::Portrait;
            l.marginLeft = real(a, "left", l.marginLeft);
            l.marginTop = real(a, "top", l.marginTop);
            l.marginRight = real(a, "right", l.marginRight);
            l.marginBottom = real(a, "bottom", l.marginBottom);
            // Skipping consumes through the page's end element, so the loop resumes at the next
            // sibling.
            r.skipCurrentElement();
        } else if (tag == QLatin1String("variable")) {
            const QString name = text(a, "name");
            // A later variable with the same name replaces the earlier one.
            l.variables[name] = r.readElementText();
        } else if (tag == QLatin1String("band")) {
            l.bands << readBand(r, path);
        } else {
            refuse(path);
        }
    }
    // On malformed or truncated XML, readNextStartElement returns false and the loops end early;
    // this check keeps a half-read layout from being returned.
    if (r.hasError())
        refuse(path);
    return l;
}

// Failure to open reports Qt's error string, and parse failures go through refuse.
Layout loadLayout(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw UserError(path + QStringLiteral(" açılamadı: ") + f.errorString());
    return layoutFromXml(f.readAll(), path);
}

// Writes the page, then the variables, then the bands, all of which layoutFromXml accepts;
// auto-formatting only adds indentation between elements.
QByteArray layoutToXml(const Layout& l)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QLatin1String(kRoot));
    w.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
    w.writeStartElement(QStringLiteral("page"));
    if (!l.pageSize.isEmpty())
        w.writeAttribute(QStringLiteral("size"), l.pageSize);
    w.writeAttribute(QStringLiteral("width"), number(l.pageWidth));
    w.writeAttribute(QStringLiteral("height"), number(l.pageHeight));
    w.writeAttribute(QStringLiteral("orientation"), l.orientation == Orientation::Landscape
                                                        ? QStringLiteral("landscape")
                                                        : QStringLiteral("portrait"));
    w.writeAttribute(QStringLiteral("left"), number(l.marginLeft));
    w.writeAttribute(QStringLiteral("top"), number(l.marginTop));
    w.writeAttribute(QStringLiteral("right"), number(l.marginRight));
    w.writeAttribute(QStringLiteral("bottom"), number(l.marginBottom));
    w.writeEndElement();
    for (auto it = l.variables.cbegin(); it != l.variables.cend(); ++it) {
        w.writeStartElement(QStringLiteral("variable"));
        w.writeAttribute(QStringLiteral("name"), it.key());
        w.writeCharacters(it.value());
        w.writeEndElement();
    }
    for (const Band& b : l.bands) {
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("kind"), bandKindName(b.kind));
        w.writeAttribute(QStringLiteral("name"), b.name);
        w.writeAttribute(QStringLiteral("height"), number(b.height));
        // Flags are written only when on; an absent attribute reads back as off through flag, so
        // the round trip holds.
        const auto writeFlag = [&](const char* name, bool on) {
            if (on)
                w.writeAttribute(QLatin1String(name), QStringLiteral("1"));
        };
        writeFlag("canGrow", b.canGrow);
        writeFlag("keepTogether", b.keepTogether);
        writeFlag("newPageBefore", b.newPageBefore);
        writeFlag("newPageAfter", b.newPageAfter);
        if (!b.groupExpression.isEmpty())
            w.writeAttribute(QStringLiteral("group"), b.groupExpression);
        // Dataset is written only for master and detail data bands; other kinds read back with the
        // default of 1.
        if (b.kind == BandKind::MasterData || b.kind == BandKind::DetailData)
            w.writeAttribute(QStringLiteral("dataset"), QString::number(b.dataset));
        if (!b.masterFields.isEmpty())
            w.writeAttribute(QStringLiteral("masterFields"), b.masterFields.join(QLatin1Char(';')));
        if (!b.detailFields.isEmpty())
            w.writeAttribute(QStringLiteral("detailFields"), b.detailFields.join(QLatin1Char(';')));
        for (const LayoutObject& o : b.objects)
            writeObject(w, o);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Creates the folder first. QSaveFile writes to a temporary file and replaces the target only on
// commit, so a failed save leaves any earlier file in place.
void saveLayout(const Layout& layout, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(layoutToXml(layout)) < 0 || !f.commit())
        throw UserError(path + QStringLiteral(" Tasarımı Kaydedilemedi"));
}

}  // namespace morvena::reports
