// Layout files: our own XML, saved and read back; foreign files refused by name; where they live.
#include "core/sqlerror.h"
#include "reports/render/layout.h"
#include "renderfixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace morvena;
using namespace morvena::reports;
using namespace morvena::reports::test;

namespace {

// Creates the parent folders first. An ASSERT here ends only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Sets non-default values in many fields so a round trip compares each of them. The texts carry
// '<', '>', '&' and quotes, so the XML writer must escape them.
Layout everyFeature()
{
    Layout l;
    // A3 landscape: paperWidth and paperHeight later report 420 by 297.
    l.setPageSize(QStringLiteral("A3"));
    l.orientation = Orientation::Landscape;
    l.marginLeft = 12.5;
    l.marginBottom = 7;
    l.variables[QStringLiteral("Baslik")] = QStringLiteral("Bordro <Şubat> & \"Mart\"");
    // The text holds an aggregate expression and a markup-like tail, both of which must come back
    // as plain characters.
    LayoutObject t = textObject(QStringLiteral("Memo1"), QStringLiteral("Toplam: [SUM([UCRET])] <b>"), 3, 40, 6);
    t.font = LayoutFont{QStringLiteral("Courier New"), 10.5, true, true};
    t.hAlign = HAlign::Right;
    t.vAlign = VAlign::Bottom;
    // Frame sides combine as bit flags.
    t.frame = FrameTop | FrameBottom;
    t.frameWidth = 0.5;
    t.wrap = true;
    t.canGrow = true;
    t.numberMask = QStringLiteral("#,##0.00");
    t.dateMask = QStringLiteral("dd.mm.yyyy");
    LayoutObject pic;
    pic.kind = ObjectKind::Picture;
    pic.name = QStringLiteral("Picture1");
    pic.rect = QRectF(0, 0, 20, 10);
    pic.pictureSource = PictureSource::Data;
    // The explicit length keeps the bytes after the embedded NUL, so the picture data must
    // round-trip as binary.
    pic.pictureData = QByteArray("\x89PNG\0binary", 11);
    LayoutObject line;
    line.kind = ObjectKind::Line;
    line.name = QStringLiteral("Line1");
    line.rect = QRectF(0, 5, 100, 0);
    LayoutObject box;
    box.kind = ObjectKind::Box;
    box.name = QStringLiteral("Box1");
    box.rect = QRectF(1, 1, 50, 8);
    box.frame = FrameAll;
    Band group = band(BandKind::GroupHeader, QStringLiteral("GroupHeader1"), 8, {t});
    group.groupExpression = QStringLiteral("[BOLUM]");
    group.keepTogether = true;
    group.newPageBefore = true;
    Band detail = band(BandKind::DetailData, QStringLiteral("DetailData1"), 5, {pic, line, box});
    // The dataset number and the two link lists only need to survive saving here; the lists keep
    // their order.
    detail.dataset = 3;
    detail.masterFields = QStringList{QStringLiteral("SICILID"), QStringLiteral("YIL")};
    detail.detailFields = QStringList{QStringLiteral("SICILID"), QStringLiteral("YIL")};
    detail.canGrow = true;
    detail.newPageAfter = true;
    // Group, master and detail bands, in this order, which the round trip must keep.
    l.bands << group << band(BandKind::MasterData, QStringLiteral("MasterData1"), 5) << detail;
    return l;
}

}  // namespace

TEST(LayoutFile, SavedAndReadBackUnchanged)
{
    QTemporaryDir dir;
    const Layout l = everyFeature();
    const QString path = dir.filePath(QStringLiteral("FR3/Bordro.FR3"));
    saveLayout(l, path);  // makes the folder
    const Layout back = loadLayout(path);
    // Equality covers the whole layout, so any attribute the writer or reader drops fails here.
    EXPECT_EQ(back, l);
    // Landscape swaps the A3 sides, so the width is the long 420 mm side.
    EXPECT_DOUBLE_EQ(back.paperWidth(), 420);
    EXPECT_DOUBLE_EQ(back.paperHeight(), 297);

    // With pageSize cleared, the explicit 100 by 150 mm size is what gets stored. This round trip
    // goes through in-memory XML without a file.
    Layout custom = Layout::empty();
    custom.pageSize.clear();
    custom.pageWidth = 100;
    custom.pageHeight = 150;
    EXPECT_EQ(layoutFromXml(layoutToXml(custom), QStringLiteral("x")), custom);
}

TEST(LayoutFile, ForeignFilesAreRefusedByName)
{
    QTemporaryDir dir;
    // Each file must be refused with a message that starts with its path and says it is not a
    // layout file. The files are binary bytes in the first designer's folder, XML with another
    // root, our root with an unknown version, truncated XML, an unknown band kind and an empty
    // file.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"FRF/Eski.FRF", QByteArray("\x17\x00\x00\x00" "eski tasarim", 16)},
        {"FR3/Yabanci.FR3", "<?xml version=\"1.0\"?><report version=\"4\"><page/></report>"},
        {"FR3/Yeni.FR3", "<morvena-layout version=\"2\"/>"},
        {"FR3/Bozuk.FR3", "<morvena-layout version=\"1\"><band kind=\"masterData\">"},
        {"FR3/Bant.FR3", "<morvena-layout version=\"1\"><band kind=\"sidebar\"/></morvena-layout>"},
        {"FR3/Bos.FR3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // writeFile creates the subfolders, so each case fails on content, not on a missing
        // folder.
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        writeFile(path, c.bytes);
        try {
            loadLayout(path);
            ADD_FAILURE() << "accepted";
        } catch (const UserError& e) {
            EXPECT_TRUE(e.message().startsWith(path)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("rapor tasarım dosyası değil")));
        }
    }
    // A missing file is refused too; only the path prefix of its message is checked.
    const QString missing = dir.filePath(QStringLiteral("FR3/Yok.FR3"));
    try {
        loadLayout(missing);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const UserError& e) {
        EXPECT_TRUE(e.message().startsWith(missing));
    }
}

TEST(LayoutFile, UnsavableFileNamesThePath)
{
    QTemporaryDir dir;
    // A plain file named FR3 takes the folder's place, so saveLayout cannot create the folder.
    writeFile(dir.filePath(QStringLiteral("FR3")), "a file where the folder should be");
    const QString path = dir.filePath(QStringLiteral("FR3/Bordro.FR3"));
    try {
        saveLayout(Layout::empty(), path);
        ADD_FAILURE() << "saved";
    } catch (const UserError& e) {
        // The message is exactly the path followed by a fixed Turkish phrase.
        EXPECT_EQ(e.message(), path + QStringLiteral(" Tasarımı Kaydedilemedi"));
    }
}

TEST(LayoutFile, FoldersOfTheTwoDesignersAndTheChooser)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // The second designer's files go under FR3 with an upper-case .FR3 extension, and the first
    // designer's under FRF. The chooser takes a file name with its own extension and a subfolder
    // under RPRTSR.
    EXPECT_EQ(layoutPath(root, LayoutFamily::Second, QStringLiteral("Bordro")), root + QStringLiteral("/FR3/Bordro.FR3"));
    EXPECT_EQ(layoutPath(root, LayoutFamily::First, QStringLiteral("Bordro")), root + QStringLiteral("/FRF/Bordro.FRF"));
    EXPECT_EQ(layoutPath(root, LayoutFamily::Chooser, QStringLiteral("Zarf.fr3"), QStringLiteral("FPSicil")),
              root + QStringLiteral("/RPRTSR/FPSicil/Zarf.fr3"));
    // A name from data cannot leave its folder.
    const QString escaped = layoutPath(root, LayoutFamily::Second, QStringLiteral("../../etc/passwd"));
    // Only the result is checked: it stays under root/FR3/ and contains no "..".
    EXPECT_TRUE(escaped.startsWith(root + QStringLiteral("/FR3/"))) << escaped.toStdString();
    EXPECT_FALSE(escaped.contains(QStringLiteral("..")));
    EXPECT_EQ(chooserFolder(root, QStringLiteral("FPSicil")), root + QStringLiteral("/RPRTSR/FPSicil"));
}

TEST(LayoutFile, LogoOfTheBranchOnlyUnderTheBranchRule)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // With no logo file at all the result is empty.
    EXPECT_TRUE(logoFile(root, QStringLiteral("3"), true).isEmpty());
    writeFile(dir.filePath(QStringLiteral("LOGO/LOGO.JPG")), "common");
    EXPECT_EQ(logoFile(root, QStringLiteral("3"), true), dir.filePath(QStringLiteral("LOGO/LOGO.JPG")));
    writeFile(dir.filePath(QStringLiteral("LOGO/LOGO3.JPG")), "branch");
    // A branch file LOGO<code>.JPG wins over the common file when the flag is true.
    EXPECT_EQ(logoFile(root, QStringLiteral("3"), true), dir.filePath(QStringLiteral("LOGO/LOGO3.JPG")));
    // With the flag false, or for a branch without its own file, the common LOGO.JPG is used.
    EXPECT_EQ(logoFile(root, QStringLiteral("3"), false), dir.filePath(QStringLiteral("LOGO/LOGO.JPG")));
    EXPECT_EQ(logoFile(root, QStringLiteral("4"), true), dir.filePath(QStringLiteral("LOGO/LOGO.JPG")));
}

TEST(LayoutFile, NamedObjectsAndVariablesAreFilled)
{
    Layout l = Layout::empty();
    LayoutObject p1;
    p1.kind = ObjectKind::Picture;
    p1.name = QStringLiteral("Picture1");
    LayoutObject logo = p1;
    logo.name = QStringLiteral("LOGO");
    // Two picture objects, Picture1 and LOGO, take the logo bytes. Unvan2, Kosullar and Baslik are
    // text objects, and the fill treats them differently.
    l.bands[0].objects << p1 << logo << textObject(QStringLiteral("Unvan2"), QStringLiteral("eski"))
                       << textObject(QStringLiteral("Kosullar"), QStringLiteral("tasarımdaki"))
                       << textObject(QStringLiteral("Baslik"), QStringLiteral("x"));
    NamedFill fill;
    fill.logo = "jpeg bytes";
    fill.unvan2 = QStringLiteral("[ŞUBE] A.Ş.");
    fill.baslik = QStringLiteral("Personel Listesi");
    fill.activeMonth = QStringLiteral("2");
    fill.activeYear = QStringLiteral("2024");
    fill.userName = QStringLiteral("Ayşe");
    fill.masterFields = QStringLiteral("SICILID");
    fill.detailFields = QStringLiteral("SICILID");
    fill.detailSql = QStringLiteral("SELECT * FROM PBORDRO");
    fill.firstDesigner = true;
    fillNamedObjects(l, fill);

    EXPECT_EQ(l.object(QStringLiteral("Picture1"))->pictureData, QByteArray("jpeg bytes"));
    EXPECT_EQ(l.object(QStringLiteral("LOGO"))->pictureSource, PictureSource::Data);
    // Values reach objects through variables, so brackets in them are never read as expressions.
    EXPECT_EQ(l.object(QStringLiteral("Unvan2"))->text, QStringLiteral("[Unvan2]"));
    EXPECT_EQ(l.variables.value(QStringLiteral("Unvan2")), fill.unvan2);
    EXPECT_EQ(l.object(QStringLiteral("Kosullar"))->text, QStringLiteral("tasarımdaki"));  // not set: left alone
    EXPECT_EQ(l.variables.value(QStringLiteral("Baslik")), fill.baslik);
    // Period, user and link values become variables with fixed names.
    EXPECT_EQ(l.variables.value(QStringLiteral("AKTIFDONEMAY")), QStringLiteral("2"));
    EXPECT_EQ(l.variables.value(QStringLiteral("AKTIFDONEMYIL")), QStringLiteral("2024"));
    EXPECT_EQ(l.variables.value(QStringLiteral("YetkiliAdi")), QStringLiteral("Ayşe"));
    EXPECT_EQ(l.variables.value(QStringLiteral("SQLD")), fill.detailSql);
    EXPECT_EQ(l.variables.value(QStringLiteral("MFIELD")), QStringLiteral("SICILID"));
    // Variables the fill did not mention also get fixed values: a font size of 8, a width factor
    // of 10, " 100B" as in the expression tests, and a hesaplar entry whose value is not checked.
    EXPECT_EQ(l.variables.value(QStringLiteral("Bilgi Font Size")), QStringLiteral("8"));
    EXPECT_EQ(l.variables.value(QStringLiteral("Font-Alan Genislik Katsayisi")), QStringLiteral("10"));
    EXPECT_EQ(l.variables.value(QStringLiteral(" 100B")), QStringLiteral("1111"));
    EXPECT_TRUE(l.variables.contains(QStringLiteral("hesaplar")));
}
