// Character printers: paging, code page, work files and printer choice.
#include "reports/rawprint.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace morvena;
using namespace morvena::reports;
using morvena::test::ScriptedPrompter;

namespace {

// Splits printer output on LF and checks that it ends with one and that each line carried a CR
// before it; returns the lines without CR LF.
QList<QByteArray> printedLines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    EXPECT_TRUE(lines.last().isEmpty());  // every line ends with CR LF
    lines.removeLast();
    for (QByteArray& l : lines) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return lines;
}

// Lines "satir 0" to "satir n-1", so each line's index can be read back from the output.
QStringList numbered(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QStringLiteral("satir %1").arg(i);
    return lines;
}

}  // namespace

TEST(RawPrint, FormFeedAndHeadingsAfterEveryPage)
{
    RawPrintSettings s;  // 55 lines, condensed, final form feed
    const QList<QByteArray> out =
        printedLines(prepareRawPrint(numbered(130), QStringLiteral("Ad"), QStringLiteral("--"), s));
    // 130 lines, plus two page breaks that each add two heading lines, plus one closing line
    // holding only the final form feed.
    ASSERT_EQ(out.size(), 130 + 2 * 2 + 1);
    // The condensed-mode byte 0x0F is appended to the first line.
    EXPECT_EQ(out[0], QByteArray("satir 0\x0F"));
    // After lines 54 and 108 (0-based): a form feed, then the two heading lines.
    QList<int> feeds;
    for (int i = 0; i < out.size(); ++i)
        if (out[i].contains('\f'))
            feeds << i;
    // The second feed sits at 110, not 108, because the first break inserted two heading lines
    // before it.
    ASSERT_EQ(feeds, (QList<int>{54, 108 + 2, int(out.size()) - 1}));
    EXPECT_EQ(out[54], QByteArray("satir 54\f"));
    EXPECT_EQ(out[55], QByteArray("Ad"));
    EXPECT_EQ(out[56], QByteArray("--"));
    EXPECT_EQ(out[57], QByteArray("satir 55"));
    EXPECT_EQ(out[110], QByteArray("satir 108\f"));
    EXPECT_EQ(out[111], QByteArray("Ad"));
    EXPECT_EQ(out.last(), QByteArray("\f"));

    // No paging, no condensed code, no final feed.
    s = {0, false, false};
    const QList<QByteArray> flat = printedLines(prepareRawPrint(numbered(130), {}, {}, s));
    EXPECT_EQ(flat.size(), 130);
    EXPECT_FALSE(flat.join().contains('\f'));
    EXPECT_FALSE(flat.join().contains('\x0F'));

    // The last line never gets a feed of its own: of 109 lines only line 54 has one.
    s = {55, false, false};
    EXPECT_EQ(prepareRawPrint(numbered(109), {}, {}, s).count('\f'), 1);
}

TEST(RawPrint, HeadingFoundInTheTextAndLettersInDosTurkish)
{
    const QStringList lines = {QStringLiteral("Şirket"), QString(), QStringLiteral("Liste"),
                               QStringLiteral("Adı   Soyadı"), QStringLiteral("----  ------"),
                               QStringLiteral("Ayşe  Işık"), QStringLiteral("Ömer  Güneş")};
    const QList<QByteArray> out = printedLines(prepareRawPrint(lines, {}, {}, {2, false, false}));
    // Every line after the first, but the last, is a page end.
    ASSERT_EQ(out.size(), 7 + 5 * 2);
    // Turkish letters become single bytes: in these expected lines Ş is 0x9E and ı is 0x8D.
    EXPECT_EQ(out[0], QByteArray("\x9Eirket"));
    EXPECT_EQ(out[1], QByteArray("\f"));
    EXPECT_EQ(out[2], QByteArray("Ad\x8D   Soyad\x8D"));
    EXPECT_EQ(out[3], QByteArray("----  ------"));

    // "-- --" within the first three lines is no heading.
    const QList<QByteArray> none = printedLines(
        prepareRawPrint({QStringLiteral("a"), QStringLiteral("-- --"), QStringLiteral("b"), QStringLiteral("c")}, {}, {},
                        {2, false, false}));
    EXPECT_EQ(none[2], QByteArray());
}

TEST(RawPrint, WorkFileTakesTheFirstNumberThatCanBeCreated)
{
    QTemporaryDir dir;
    const InstallDir home(dir.path());
    // The work file goes to Temp under the install folder and starts at Dokum0.Txt.
    const QString first = writeRawWorkFile(home, "abc");
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Dokum0.Txt"));
    EXPECT_EQ(QFileInfo(first).dir().dirName(), QStringLiteral("Temp"));

    // A name that cannot be written (held, or here a folder) is skipped.
    QFile::remove(first);
    // A folder named Dokum0.Txt makes that name unwritable, so the next number is used.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Temp/Dokum0.Txt")));
    const QString next = writeRawWorkFile(home, "abc");
    EXPECT_EQ(QFileInfo(next).fileName(), QStringLiteral("Dokum1.Txt"));
    QFile f(next);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("abc"));
}

TEST(RawPrint, OptionPreselectsThePrinterWithoutAsking)
{
    const QStringList printers = {QStringLiteral("HP LaserJet"), QStringLiteral("EPSON LQ-2180"),
                                  QStringLiteral("Epson FX")};
    const struct {
        const char* option;
        const char* chosen;
    } cases[] = {
        {"EPSON", "EPSON LQ-2180"},  // the first containing it
        {"epson fx", "Epson FX"},     // an equal name wins over containing ones
        {"Canon", ""},
        {"", ""},
    };
    // Matching ignores case; an exact name beats the first partial match, and an empty or
    // unmatched option preselects nothing.
    for (const auto& c : cases)
        EXPECT_EQ(preselectPrinter(printers, QString::fromLatin1(c.option)), QString::fromLatin1(c.chosen)) << c.option;

    QTemporaryDir dir;
    FixedPrinterSystem system(printers);
    ScriptedPrompter p;
    int asked = 0;
    RawPrintJob job;
    job.lines = {QStringLiteral("Rapor"), QStringLiteral("Ayşe")};
    job.option = QStringLiteral("EPSON");
    job.documentName = QStringLiteral("Personel Listesi");
    // Counts its calls and cancels, so any call would show as asked > 0.
    const PrinterChooser chooser = [&](const QStringList&) -> std::optional<QString> {
        ++asked;
        return std::nullopt;
    };
    ASSERT_TRUE(printRaw(job, InstallDir(dir.path()), system, chooser, p));
    // The option matched, so the chooser was never consulted.
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(system.jobs.size(), 1);
    EXPECT_EQ(system.jobs[0].printer, QStringLiteral("EPSON LQ-2180"));
    EXPECT_EQ(system.jobs[0].documentName, QStringLiteral("Personel Listesi"));
    // The spooled bytes are exactly prepareRawPrint's output, with no heading texts and the job's
    // settings.
    EXPECT_EQ(system.jobs[0].data, prepareRawPrint(job.lines, {}, {}, job.settings));
    // The busy indicator was entered once and left again.
    EXPECT_EQ(p.maxBusyDepth, 1);
    EXPECT_EQ(p.busyDepth, 0);

    // No match: the user chooses; "Vazgeç" prints nothing and says nothing.
    job.option = QStringLiteral("Canon");
    EXPECT_FALSE(printRaw(job, InstallDir(dir.path()), system, chooser, p));
    // Cancelling in the chooser returns false with no message box.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(system.jobs.size(), 1);
    EXPECT_EQ(p.boxCount(), 0);

    // Empty output prints nothing, without asking.
    job.lines.clear();
    // Empty lines return false before any printer choice.
    EXPECT_FALSE(printRaw(job, InstallDir(dir.path()), system, chooser, p));
    EXPECT_EQ(asked, 1);
}

TEST(RawPrint, FileTargetAndSpoolerErrors)
{
    QTemporaryDir dir;
    const InstallDir home(dir.path());
    FixedPrinterSystem system({QStringLiteral("EPSON")});
    ScriptedPrompter p;
    RawPrintJob job;
    job.lines = {QStringLiteral("Çıktı"), QStringLiteral("son")};
    QString offered;
    const PrinterChooser toFile = [&](const QStringList& names) -> std::optional<QString> {
        offered = names.join(u',');
        return QStringLiteral("FILE:../../cikti.prn");
    };
    ASSERT_TRUE(printRaw(job, home, system, toFile, p));
    // The chooser is offered the system's printer names, comma-joined here.
    EXPECT_EQ(offered, QStringLiteral("EPSON"));
    // A FILE: target bypasses the spooler.
    EXPECT_TRUE(system.jobs.isEmpty());
    // Cleaned of "..": the file stays inside Temp.
    const QStringList written = QDir(dir.path() + QStringLiteral("/Temp")).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].endsWith(QLatin1String("cikti.prn")));
    QFile f(dir.path() + QStringLiteral("/Temp/") + written[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Default settings: Ç is 0x80, ı is 0x8D, the condensed byte follows the first line, and a
    // closing form-feed line ends the file.
    EXPECT_EQ(f.readAll(), QByteArray("\x80\x8Dkt\x8D\x0F\r\nson\r\n\f\r\n"));

    system.failWith = QStringLiteral("Error:WritePrinter!");
    job.option = QStringLiteral("EPSON");
    // With failWith set, the spooler's message is shown through the prompter as an error and
    // printRaw returns false; the option equals the only printer's name, so the empty chooser is
    // never needed.
    EXPECT_FALSE(printRaw(job, home, system, {}, p));
    EXPECT_EQ(p.errors, QStringList{QStringLiteral("Error:WritePrinter!")});
}

TEST(RawPrint, CupsReportsAPrinterItDoesNotKnow)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("x.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    const auto cups = makeCupsPrinterSystem();
    // The real CUPS system does not list an unknown printer, and sending to it returns
    // "Error:OpenPrinter!".
    EXPECT_FALSE(cups->printers().contains(QStringLiteral("morvena-no-such-printer")));
    EXPECT_EQ(cups->sendRaw(QStringLiteral("morvena-no-such-printer"), f.fileName(), QStringLiteral("x")),
              QStringLiteral("Error:OpenPrinter!"));
}
