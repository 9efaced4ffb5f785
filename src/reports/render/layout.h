#pragma once

#include "reports/orientation.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace morvena::reports {

// Caption of the designer reports wherever the program names them.
inline constexpr const char* kDesignerCaption = "Tasarım Raporu";

enum class BandKind {
    ReportTitle,
    PageHeader,
    GroupHeader,
    MasterData,
    DetailData,
    GroupFooter,
    Summary,
    PageFooter,
};

enum class ObjectKind { Text, Picture, Line, Box };

// Sides of a frame, combined as flags.
enum FrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

enum class PictureSource {
    None,
    File,   // a path, relative to the installation folder or absolute
    Field,  // an expression giving the image bytes (a blob field)
    Data,   // the bytes kept in the layout (the logo once filled)
};

struct LayoutFont {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const LayoutFont&) const = default;
};

// Alignment as the layout keeps it; the painter turns it into Qt flags.
enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };

struct LayoutObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF rect;  // mm within the band; a line runs from the top-left to the bottom-right corner
    QString text;  // literals mixed with "[...]" expressions
    LayoutFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    int frame = FrameNone;
    double frameWidth = 0.2;  // mm, also the width of lines and boxes
    bool wrap = true;
    bool canGrow = false;
    QString numberMask;  // "#,##0.00", "###,###.##", ...
    QString dateMask;    // "dd.mm.yyyy", "dd mmmm yyyy", "hh:nn", ...
    PictureSource pictureSource = PictureSource::None;
    QString picture;  // file path or field expression
    QByteArray pictureData;
    bool operator==(const LayoutObject&) const = default;
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 5;  // mm
    bool canGrow = false;
    bool keepTogether = false;
    bool newPageBefore = false;
    bool newPageAfter = false;
    QString groupExpression;  // group header: rows with the same value form a group
    int dataset = 1;          // data bands: slot 1 (master) or 2-6 (details)
    QStringList masterFields;  // detail link: rows whose detailFields equal the master's masterFields
    QStringList detailFields;
    QList<LayoutObject> objects;
    bool operator==(const Band&) const = default;
};


struct Layout {
    QString pageSize = QStringLiteral("A4");  // a known name, or empty for pageWidth/pageHeight
    double pageWidth = 210;  // mm, portrait; filled from the name when it is known
    double pageHeight = 297;
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    QList<Band> bands;
    QMap<QString, QString> variables;  // name → expression text (or plain value)
    bool operator==(const Layout&) const = default;

    // Paper size in mm as printed (orientation applied).
    double paperWidth() const;
    double paperHeight() const;
    // Sets the page size from a known name ("A4", "A3", "A5", "Letter", "Legal"); false when unknown.
    bool setPageSize(const QString& name);

    Band* band(const QString& name);
    LayoutObject* object(const QString& name);
    QList<LayoutObject*> objects(const QString& name);

    // A4 portrait with one master data band: what a new layout starts with.
    static Layout empty();
};

QString bandKindName(BandKind kind);
bool bandKindFromName(const QString& name, BandKind* kind);

// Layouts are XML files of our own; anything else is refused with a message naming the file.
Layout loadLayout(const QString& path);
Layout layoutFromXml(const QByteArray& xml, const QString& pathForMessages);
QByteArray layoutToXml(const Layout& layout);
// Writes the file (folders made); a failure raises path + " Tasarımı Kaydedilemedi".
void saveLayout(const Layout& layout, const QString& path);

// Where the layouts live under the installation folder.
enum class LayoutFamily {
    First,    // "FRF/" + name + ".FRF"
    Second,   // "FR3/" + name + ".FR3"
    Chooser,  // "RPRTSR/" + form + "/" + name (chooser files keep their own names)
};
QString layoutPath(const QString& installFolder, LayoutFamily family, const QString& name,
                   const QString& form = {});
// The chooser's folder of a list form.
QString chooserFolder(const QString& installFolder, const QString& form);

// The logo picture: "LOGO/LOGO" + branch + ".JPG" when the branch rule applies and the
// file exists, else "LOGO/LOGO.JPG"; empty when neither exists.
QString logoFile(const QString& installFolder, const QString& branch, bool branchRule);

// What the program fills by name before printing.
struct NamedFill {
    QByteArray logo;  // bytes of the logo picture ("Picture1", "LOGO")
    QString unvan1;   // establishment name (empty in this program)
    QString unvan2;
    QString kosullar;  // filter summary; only when set
    QString baslik;    // report title; only when set
    QString activeMonth, activeYear;  // "AKTIFDONEMAY", "AKTIFDONEMYIL"
    QString userName;                 // "YetkiliAdi"
    QString detailSql, masterFields, detailFields;  // "SQLD", "MFIELD", "DFIELD"
    bool firstDesigner = false;  // settings and dictionary variables of the first designer
    QString infoFontSize = QStringLiteral("8");       // "Bilgi Font Size"
    QString fieldWidthFactor = QStringLiteral("10");  // "Font-Alan Genislik Katsayisi"
};
void fillNamedObjects(Layout& layout, const NamedFill& fill);

}  // namespace morvena::reports
