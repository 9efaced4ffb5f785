/*
 * Implements the Layout helpers: named paper sizes with an orientation swap, lookup of bands and
 * objects by name ignoring case, the mapping between band kinds and their names, install-folder
 * paths for layout files and logos, and the filling of named objects from a NamedFill. Objects
 * belong to bands, so object lookups walk every band's object list in band order. The returned
 * pointers point into the layout's own bands.
 */
#include "reports/render/layout.h"

#include "core/installdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvena::reports {

namespace {

struct PaperSize {
    const char* name;
    double width, height;
};

// Width comes before height in portrait order; paperWidth and paperHeight swap them for landscape.
constexpr PaperSize kPapers[] = {
    {"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"B5", 176, 250},
    {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6},
};

// bandKindName and bandKindFromName both scan this table, so a new kind needs a row here to get a
// name.
const std::pair<BandKind, const char*> kBandNames[] = {
    {BandKind::ReportTitle, "reportTitle"}, {BandKind::PageHeader, "pageHeader"},
    {BandKind::GroupHeader, "groupHeader"}, {BandKind::MasterData, "masterData"},
    {BandKind::DetailData, "detailData"},   {BandKind::GroupFooter, "groupFooter"},
    {BandKind::Summary, "summary"},         {BandKind::PageFooter, "pageFooter"},
};

}  // namespace

// In landscape an A4 page (210, 297) gives paperWidth 297 and paperHeight 210.
double Layout::paperWidth() const
{
    return orientation == Orientation::Portrait ? pageWidth : pageHeight;
}

double Layout::paperHeight() const
{
    return orientation == Orientation::Portrait ? pageHeight : pageWidth;
}

// The match ignores case, and pageSize takes the table's spelling, so "a4" is stored as "A4". An
// unknown name leaves every field unchanged and returns false.
bool Layout::setPageSize(const QString& name)
{
    for (const PaperSize& p : kPapers) {
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
            pageSize = QLatin1String(p.name);
            pageWidth = p.width;
            pageHeight = p.height;
            return true;
        }
    }
    return false;
}

// The first band whose name matches ignoring case wins; null when none matches.
Band* Layout::band(const QString& name)
{
    for (Band& b : bands)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

// Names may repeat across bands, so this is the first match in band order, or null.
LayoutObject* Layout::object(const QString& name)
{
    const QList<LayoutObject*> all = objects(name);
    return all.isEmpty() ? nullptr : all.first();
}

QList<LayoutObject*> Layout::objects(const QString& name)
{
    QList<LayoutObject*> found;
    for (Band& b : bands)
        for (LayoutObject& o : b.objects)
            if (o.name.compare(name, Qt::CaseInsensitive) == 0)
                found << &o;
    return found;
}

// A single MasterData band named MasterData1; all other fields keep their defaults.
Layout Layout::empty()
{
    Layout l;
    Band data;
    data.kind = BandKind::MasterData;
    data.name = QStringLiteral("MasterData1");
    l.bands << data;
    return l;
}

QString bandKindName(BandKind kind)
{
    for (const auto& [k, name] : kBandNames)
        if (k == kind)
            return QLatin1String(name);
    // A kind with no table row gives an empty string.
    return {};
}

bool bandKindFromName(const QString& name, BandKind* kind)
{
    // *kind is written only when a name matches.
    for (const auto& [k, n] : kBandNames) {
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) {
            *kind = k;
            return true;
        }
    }
    return false;
}

QString layoutPath(const QString& installFolder, LayoutFamily family, const QString& name,
                   const QString& form)
{
    const InstallDir dir(installFolder);
    const QString file = SafeFileName(name);
    // Name and form both pass through SafeFileName. Chooser layouts sit in a per-form folder and
    // get no added extension: form "X" with name "Y" gives RPRTSR/X/Y.
    switch (family) {
    case LayoutFamily::First:
        return dir.path(QStringLiteral("FRF/") + file + QStringLiteral(".FRF"));
    case LayoutFamily::Second:
        return dir.path(QStringLiteral("FR3/") + file + QStringLiteral(".FR3"));
    case LayoutFamily::Chooser:
        return dir.path(QStringLiteral("RPRTSR/") + SafeFileName(form) + QLatin1Char('/') + file);
    }
    return {};
}

QString chooserFolder(const QString& installFolder, const QString& form)
{
    return InstallDir(installFolder).path(QStringLiteral("RPRTSR/") + SafeFileName(form));
}

QString logoFile(const QString& installFolder, const QString& branch, bool branchRule)
{
    const InstallDir dir(installFolder);
    // The branch's own LOGO<branch>.JPG is tried only when branchRule is set and branch is not
    // empty. Otherwise, or when that file is missing, the common LOGO.JPG is used, and the result
    // is empty when neither file exists.
    if (branchRule && !branch.isEmpty()) {
        const QString own = dir.path(QStringLiteral("LOGO/LOGO") + SafeFileName(branch) + QStringLiteral(".JPG"));
        if (QFileInfo::exists(own))
            return own;
    }
    const QString common = dir.path(QStringLiteral("LOGO/LOGO.JPG"));
    return QFileInfo::exists(common) ? common : QString();
}

void fillNamedObjects(Layout& layout, const NamedFill& fill)
{
    // Objects show the variable of their name, so a value is never read as an expression.
    const auto showVariable = [&](const QString& name, const QString& value) {
        // Every Text object of that name gets the text "[name]", so it prints the stored variable.
        layout.variables[name] = value;
        for (LayoutObject* o : layout.objects(name))
            if (o->kind == ObjectKind::Text)
                o->text = QLatin1Char('[') + name + QLatin1Char(']');
    };
    if (!fill.logo.isEmpty()) {
        // Objects named by either name get the logo bytes, but only those of Picture kind.
        for (const char* name : {"Picture1", "LOGO"}) {
            for (LayoutObject* o : layout.objects(QLatin1String(name))) {
                if (o->kind != ObjectKind::Picture)
                    continue;
                o->pictureSource = PictureSource::Data;
                o->pictureData = fill.logo;
            }
        }
    }
    // Unvan1 and Unvan2 are set even when empty. The later fields are skipped when empty, and the
    // AKTIFDONEM and SQL/field entries only become variables, with no object text.
    showVariable(QStringLiteral("Unvan1"), fill.unvan1);
    showVariable(QStringLiteral("Unvan2"), fill.unvan2);
    if (!fill.kosullar.isEmpty())
        showVariable(QStringLiteral("Kosullar"), fill.kosullar);
    if (!fill.baslik.isEmpty())
        showVariable(QStringLiteral("Baslik"), fill.baslik);
    if (!fill.activeMonth.isEmpty())
        layout.variables[QStringLiteral("AKTIFDONEMAY")] = fill.activeMonth;
    if (!fill.activeYear.isEmpty())
        layout.variables[QStringLiteral("AKTIFDONEMYIL")] = fill.activeYear;
    if (!fill.userName.isEmpty())
        showVariable(QStringLiteral("YetkiliAdi"), fill.userName);
    if (!fill.detailSql.isEmpty())
        layout.variables[QStringLiteral("SQLD")] = fill.detailSql;
    if (!fill.masterFields.isEmpty())
        layout.variables[QStringLiteral("MFIELD")] = fill.masterFields;
    if (!fill.detailFields.isEmpty())
        layout.variables[QStringLiteral("DFIELD")] = fill.detailFields;
    if (fill.firstDesigner) {
        layout.variables[QStringLiteral("Bilgi Font Size")] = fill.infoFontSize;
        layout.variables[QStringLiteral("Font-Alan Genislik Katsayisi")] = fill.fieldWidthFactor;
        // Makes sure the key exists while keeping any value it already has; a missing key gets an
        // empty QVariant.
        layout.variables.insert(QStringLiteral("hesaplar"), layout.variables.value(QStringLiteral("hesaplar")));
        layout.variables[QStringLiteral(" 100B")] = QStringLiteral("1111");
    }
}

}  // namespace morvena::reports
