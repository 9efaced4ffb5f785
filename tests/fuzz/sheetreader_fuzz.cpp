// The worksheet readers: a text file as it comes, or the XML of a sheet
// inside an otherwise sound workbook (first byte odd). Whatever the bytes,
// the reader gives rows within its limits or one message.
#include "fuzzcheck.h"

#include "core/sqlerror.h"
#include "forms/sheetreader.h"

#include <minizip/zip.h>

#include <QFile>
#include <QTemporaryDir>

using namespace morvena;

namespace {

// One temporary folder serves the whole run. It is built on the first call and reused by every
// input, so each input writes over the same two file names in it.
const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

// Builds the smallest workbook the reader accepts. Every part is fixed except the worksheet XML,
// which carries the fuzz bytes. The shared strings include a value split into runs, and the styles
// hold a built-in and a custom number format, so cells that point at them reach those code paths.
void writeWorkbook(const QString& path, const QByteArray& sheetXml)
{
    const QList<QPair<const char*, QByteArray>> parts = {
        {"_rels/.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"x/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook><sheets><sheet name=\"S\" r:id=\"rId1\" xmlns:r=\"r\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"x/styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml", "<sst><si><t>Ad</t></si><si><r><t>Soy</t></r><r><t>ad</t></r></si></sst>"},
        {"xl/styles.xml", "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"d.m.yy\"/></numFmts>"
                          "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
        {"xl/worksheets/sheet1.xml", sheetXml},
    };
    // APPEND_STATUS_CREATE makes a new archive at the path. The setup steps are checked with
    // FUZZ_CHECK, so a failure of the harness itself aborts instead of passing silently.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    FUZZ_CHECK(zip != nullptr);
    for (const auto& [name, bytes] : parts) {
        FUZZ_CHECK(zipOpenNewFileInZip64(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 0) == ZIP_OK);
        zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size()));
        zipCloseFileInZip(zip);
    }
    FUZZ_CHECK(zipClose(zip, nullptr) == ZIP_OK);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The low bit of the first byte picks the workbook or the text file. The rest of the bytes are
    // the body in both cases, so the same input can reach either reader.
    const bool workbook = data[0] & 1;
    const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString path = folder().filePath(workbook ? QStringLiteral("f.xlsx") : QStringLiteral("f.csv"));
    // Removed first so that a file left by an earlier input is never read in place of this one.
    QFile::remove(path);
    if (workbook) {
        writeWorkbook(path, body);
    } else {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly));
        f.write(body);
    }
    // Small limits keep each run fast and give the checks below bounds to hold the reader to.
    SheetLimits limits;
    limits.maxBytes = 256 * 1024;
    limits.maxRows = 300;
    limits.maxColumns = 40;
    // Only UserError is an accepted refusal. Any other exception escapes, and libFuzzer records it
    // as a crash with the input.
    try {
        const SheetReader reader(path, limits);
        const QStringList names = reader.sheetNames();
        // Even a plain text file must report at least one sheet name; only the first is read.
        FUZZ_CHECK(!names.isEmpty());
        const std::vector<SheetRow> rows = reader.readSheet(names.first());
        FUZZ_CHECK(rows.size() <= size_t(limits.maxRows));
        for (const SheetRow& r : rows) {
            FUZZ_CHECK(r.size() <= size_t(limits.maxColumns));
            // A cell is null exactly when its text is empty, so the reader never yields an empty
            // but non-null cell, nor a null cell with text.
            for (const SheetCell& c : r)
                FUZZ_CHECK(c.isNull() == cellText(c).isEmpty());
        }
    } catch (const UserError&) {
        // the message a user gets for a file that cannot be read
    }
    return 0;
}
