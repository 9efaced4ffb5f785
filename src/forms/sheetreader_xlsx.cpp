// .xlsx workbooks: a zip of XML parts, read as a stream so a hostile file
// stops at the size limit instead of filling memory.
#include "core/sqlerror.h"
#include "forms/sheetreader_p.h"

#include <minizip/unzip.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <cmath>
#include <optional>

namespace morvena::sheet {

namespace {

// minizip reads through QFile, so every path Qt can open works.
voidpf ZCALLBACK zipOpenFile(voidpf, const void* path, int)
{
    // The path argument is the QString that Zip passes to unzOpen2_64, not a C string. A file that
    // will not open gives a null stream, and so a failed open.
    auto* f = new QFile(*static_cast<const QString*>(path));
    if (f->open(QIODevice::ReadOnly))
        return f;
    delete f;
    return nullptr;
}
uLong ZCALLBACK zipReadFile(voidpf, voidpf file, void* buf, uLong size)
{
    // A read error is reported to minizip as zero bytes read.
    const qint64 n = static_cast<QFile*>(file)->read(static_cast<char*>(buf), qint64(size));
    return n < 0 ? 0 : uLong(n);
}
// Writes report no bytes written, since the archive is opened only for reading.
uLong ZCALLBACK zipWriteFile(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZCALLBACK zipTellFile(voidpf, voidpf file) { return ZPOS64_T(static_cast<QFile*>(file)->pos()); }
long ZCALLBACK zipSeekFile(voidpf, voidpf file, ZPOS64_T offset, int origin)
{
    auto* f = static_cast<QFile*>(file);
    // Origins map to the current position, the end or the start. A failed seek returns -1.
    const qint64 base = origin == ZLIB_FILEFUNC_SEEK_CUR ? f->pos() : origin == ZLIB_FILEFUNC_SEEK_END ? f->size() : 0;
    return f->seek(base + qint64(offset)) ? 0 : -1;
}
int ZCALLBACK zipCloseFile(voidpf, voidpf file)
{
    // minizip's close frees the QFile made in zipOpenFile.
    delete static_cast<QFile*>(file);
    return 0;
}
int ZCALLBACK zipFileError(voidpf, voidpf file) { return static_cast<QFile*>(file)->error() == QFileDevice::NoError ? 0 : 1; }

class Zip {
public:
    explicit Zip(const QString& path) : path_(path)
    {
        zlib_filefunc64_def io{zipOpenFile, zipReadFile, zipWriteFile, zipTellFile, zipSeekFile, zipCloseFile, zipFileError, nullptr};
        // On failure handle_ stays null, and callers check isOpen before any other use.
        handle_ = unzOpen2_64(&path_, &io);
    }
    ~Zip()
    {
        if (handle_)
            unzClose(handle_);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    // Makes an entry (any case) the current one.
    bool locate(const QString& entry) { return unzLocateFile(handle_, entry.toUtf8().constData(), 2) == UNZ_OK; }
    unzFile handle() const { return handle_; }

private:
    QString path_;
    unzFile handle_ = nullptr;
};

// Unpacked bytes left for the whole workbook.
struct Budget {
    // Every ZipXml of one Workbook shares this budget. The relationships, workbook, shared
    // strings, styles and the sheet all draw on the one maxBytes allowance.
    qint64 left;
};

// One XML part of the zip, fed to the parser a piece at a time.
class ZipXml {
public:
    // This keeps references to zip, budget, limits and path, so all of them must outlive it. A zip
    // has one current entry, so each ZipXml is destroyed before the next one opens.
    ZipXml(Zip& zip, const QString& entry, Budget& budget, const SheetLimits& limits, const QString& path)
        : zip_(zip), budget_(budget), limits_(limits), path_(path)
    {
        if (!zip.locate(entry) || unzOpenCurrentFile(zip.handle()) != UNZ_OK)
            failBroken(path_);
        open_ = true;
    }
    ~ZipXml()
    {
        if (open_)
            unzCloseCurrentFile(zip_.handle());
    }
    ZipXml(const ZipXml&) = delete;
    ZipXml& operator=(const ZipXml&) = delete;

    // The next token; throws on a broken part, a document type declaration
    // (entities are never expanded) or the size limit.
    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            // The parser is fed on demand. When it runs out of data it reports Invalid with
            // PrematureEndOfDocumentError, and the loop refills it and asks again.
            const QXmlStreamReader::TokenType t = xml.readNext();
            if (t == QXmlStreamReader::DTD)
                throw UserError(QStringLiteral("Dosya izin verilmeyen bir belge tanımı (DTD) içeriyor: ") + path_);
            if (t == QXmlStreamReader::StartElement)
                ++depth_;
            else if (t == QXmlStreamReader::EndElement && --depth_ == 0)
                rootClosed_ = true;
            if (t == QXmlStreamReader::EndDocument) {
                // Whatever follows the document still counts, and so does its checksum.
                while (open_)
                    refill(false);
            }
            if (t != QXmlStreamReader::Invalid)
                return t;
            if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                failBroken(path_);
            // The entry is used up. A document whose root has closed ends normally; anything else
            // was cut short.
            if (!open_) {
                if (rootClosed_)
                    return QXmlStreamReader::EndDocument;
                failBroken(path_);
            }
            refill();
        }
    }
    bool isStart(const char* name) const
    {
        return xml.tokenType() == QXmlStreamReader::StartElement && xml.name() == QLatin1String(name);
    }
    bool isEnd(const char* name) const
    {
        return xml.tokenType() == QXmlStreamReader::EndElement && xml.name() == QLatin1String(name);
    }
    QString attribute(const char* name) const { return xml.attributes().value(QLatin1String(name)).toString(); }
    // Counts how deep the reader is inside elements of a name; true when
    // the token was one of them.
    bool track(const char* name, int& inside) const
    {
        if (isStart(name))
            ++inside;
        else if (isEnd(name))
            --inside;
        else
            return false;
        return true;
    }

    QXmlStreamReader xml;

private:
    void refill(bool parse = true)
    {
        char buf[64 * 1024];
        // Each call reads at most 64 KiB of unpacked bytes into a stack buffer.
        const int n = unzReadCurrentFile(zip_.handle(), buf, sizeof buf);
        if (n < 0)
            failBroken(path_);
        if (n == 0) {
            // open_ is cleared before the close, so a throw on a bad checksum does not make the
            // destructor close the entry a second time.
            open_ = false;
            // The checksum of the whole entry is checked here.
            if (unzCloseCurrentFile(zip_.handle()) != UNZ_OK)
                failBroken(path_);
            return;
        }
        // Unpacked bytes are charged before they reach the parser. The read therefore stops as
        // soon as the workbook's total passes maxBytes.
        budget_.left -= n;
        if (budget_.left < 0)
            failTooLarge(limits_);
        if (parse)
            xml.addData(QByteArray(buf, n));
    }

    Zip& zip_;
    Budget& budget_;
    const SheetLimits& limits_;
    const QString& path_;
    int depth_ = 0;
    bool rootClosed_ = false;
    bool open_ = false;
};

// A relationship target relative to the part that names it.
QString resolvePart(const QString& fromPart, const QString& target)
{
    // A leading slash means a path from the package root. Otherwise the target is joined to the
    // source's folder: from xl/workbook.xml, worksheets/sheet1.xml gives xl/worksheets/sheet1.xml,
    // and cleanPath folds any ../ parts.
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    const int slash = int(fromPart.lastIndexOf(u'/'));
    return QDir::cleanPath((slash < 0 ? QString() : fromPart.left(slash + 1)) + target);
}

QString relsOf(const QString& part)
{
    // relsOf("") is _rels/.rels, the package's own list, and relsOf("xl/workbook.xml") is
    // xl/_rels/workbook.xml.rels.
    const int slash = int(part.lastIndexOf(u'/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

struct Relationship {
    QString type;
    QString target;  // resolved
};

// Built-in number formats that show dates and times.
bool isBuiltInDateFormat(int id) { return (id >= 14 && id <= 22) || (id >= 45 && id <= 47); }

// A format code shows a date or time when a date letter stands outside
// quoted text, brackets ([Red], [$-41F]) and escaped characters.
bool isDateFormatCode(const QString& code)
{
    // Examples: dd.mm.yyyy and [h]:mm are dates. 0.00, [Red]0 and 0 "days" are not, because their
    // letters sit inside brackets or quotes.
    bool quoted = false;
    bool bracket = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            quoted = c != u'"';
        } else if (bracket) {
            bracket = c != u']';
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'[') {
            bracket = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;  // the next character is shown or used as filler
        } else {
            switch (c.toLower().unicode()) {
            case u'd':
            case u'm':
            case u'y':
            case u'h':
            case u's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

// The column of a cell reference ("AB12" → 27), 0 when it has no letters.
qint64 columnOf(const QString& ref)
{
    qint64 col = 0;
    for (const QChar c : ref) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        // Letters count in base 26 from 1: A is 1, Z is 26, AA is 27. The first digit stops the
        // scan.
        col = col * 26 + (u - u'A' + 1);
        // Stopping once past 2^24 keeps the value from overflowing on a long run of letters.
        if (col > (1 << 24))
            break;  // far past any limit already
    }
    return col;
}

class Workbook {
public:
    // zip_ is built from the constructor's path argument. limits_ is a reference, so the
    // SheetLimits passed in must outlive the Workbook, as it does in the two functions at the end.
    Workbook(const QString& path, const SheetLimits& limits)
        : path_(path), limits_(limits), zip_(path), budget_{limits.maxBytes}
    {
        if (!zip_.isOpen())
            failBroken(path_);
        readStructure();
    }

    QStringList names;

    std::vector<SheetRow> readSheet(const QString& name)
    {
        const int index = sheetIndex(names, name);
        // Shared strings and styles are read only when a sheet is read, so listing names does not
        // unpack them. They must come before readCells, whose cellValue looks them up.
        readSharedStrings();
        readStyles();
        return readCells(parts_[index]);
    }

private:
    bool hasEntry(const QString& entry) { return zip_.locate(entry); }

    QHash<QString, Relationship> readRelationships(const QString& part)
    {
        QHash<QString, Relationship> out;
        const QString rels = relsOf(part);
        // A part with no relationships part gives an empty map rather than an error.
        if (!hasEntry(rels))
            return out;
        ZipXml x(zip_, rels, budget_, limits_, path_);
        while (x.next() != QXmlStreamReader::EndDocument)
            if (x.isStart("Relationship"))
                out.insert(x.attribute("Id"), {x.attribute("Type"), resolvePart(part, x.attribute("Target"))});
        return out;
    }

    // The relationship of a type ("…/styles"), if the part names one.
    static std::optional<QString> target(const QHash<QString, Relationship>& rels, const char* typeEnd)
    {
        for (const Relationship& r : rels)
            if (r.type.endsWith(QLatin1String(typeEnd)))
                return r.target;
        return std::nullopt;
    }

    void readStructure()
    {
        // The package relationships name the main part. Without one, the usual xl/workbook.xml is
        // tried.
        workbook_ = target(readRelationships(QString()), "/officeDocument").value_or(QStringLiteral("xl/workbook.xml"));
        const QHash<QString, Relationship> rels = readRelationships(workbook_);
        sharedStrings_ = target(rels, "/sharedStrings").value_or(QString());
        styles_ = target(rels, "/styles").value_or(QString());
        ZipXml x(zip_, workbook_, budget_, limits_, path_);
        while (x.next() != QXmlStreamReader::EndDocument) {
            if (x.isStart("workbookPr")) {
                const QString v = x.attribute("date1904");
                date1904_ = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
            } else if (x.isStart("sheet")) {
                QString id;
                // The relationship id is matched by local name, whatever prefix its namespace
                // carries in the file.
                for (const QXmlStreamAttribute& a : x.xml.attributes())
                    if (a.name() == QLatin1String("id"))
                        id = a.value().toString();
                const auto rel = rels.constFind(id);
                // A sheet whose id has no relationship makes the file broken. names and parts_
                // stay in step, index for index.
                if (rel == rels.constEnd())
                    failBroken(path_);
                names << x.attribute("name");
                parts_ << rel->target;
            }
        }
        if (names.isEmpty())
            failBroken(path_);
    }

    void readSharedStrings()
    {
        // With no shared-strings part, strings_ stays empty, and any cell of type s then fails in
        // cellValue.
        if (sharedStrings_.isEmpty() || !hasEntry(sharedStrings_))
            return;
        ZipXml x(zip_, sharedStrings_, budget_, limits_, path_);
        QString text;
        int inText = 0;     // inside <t>
        int phonetic = 0;   // inside <rPh>: reading aids, not the text
        while (x.next() != QXmlStreamReader::EndDocument) {
            // An item's text joins all its <t> runs, rich-text runs included, and leaves out
            // phonetic runs.
            if (x.isStart("si"))
                text.clear();
            else if (x.isEnd("si"))
                strings_.push_back(text);
            else if (x.track("rPh", phonetic) || x.track("t", inText))
                continue;
            else if (x.xml.isCharacters() && inText > 0 && phonetic == 0)
                text += x.xml.text();
        }
    }

    void readStyles()
    {
        if (styles_.isEmpty() || !hasEntry(styles_))
            return;
        ZipXml x(zip_, styles_, budget_, limits_, path_);
        // Custom formats are keyed by numFmtId and override the built-in test for the same id.
        QHash<int, bool> customDate;
        bool inCellXfs = false;
        while (x.next() != QXmlStreamReader::EndDocument) {
            if (x.isStart("numFmt")) {
                customDate.insert(x.attribute("numFmtId").toInt(), isDateFormatCode(x.attribute("formatCode")));
            } else if (x.isStart("cellXfs")) {
                inCellXfs = true;
            } else if (x.isEnd("cellXfs")) {
                inCellXfs = false;
            } else if (inCellXfs && x.isStart("xf")) {
                const int id = x.attribute("numFmtId").toInt();
                // Each xf inside cellXfs adds one entry in order, so a cell's s attribute indexes
                // dateStyles_. xf elements elsewhere, such as in cellStyleXfs, are ignored.
                dateStyles_.push_back(customDate.contains(id) ? customDate.value(id) : isBuiltInDateFormat(id));
            }
        }
    }

    SheetCell cellValue(const QString& type, const QString& value, const QString& inlineText, int style) const
    {
        // Cell types: s is an index into the shared strings and inlineStr the inline text. str and
        // e are text as written, b is a number 1 or 0, d is an ISO date, and no type means a
        // number.
        if (type == u"s") {
            bool ok = false;
            const qsizetype i = value.toLongLong(&ok);
            if (!ok || i < 0 || i >= qsizetype(strings_.size()))
                failBroken(path_);
            return SheetCell::ofText(strings_[size_t(i)]);
        }
        if (type == u"inlineStr")
            return SheetCell::ofText(inlineText);
        if (type == u"str" || type == u"e")
            return SheetCell::ofText(value);
        if (type == u"b")
            return SheetCell::ofNumber(value.trimmed() == u"1" ? 1 : 0);
        if (type == u"d") {
            const QDateTime d = QDateTime::fromString(value, Qt::ISODate);
            return d.isValid() ? SheetCell::ofDate(d) : SheetCell::ofText(value);
        }
        // A cell with no value, such as one carrying only a style, is a null cell.
        if (value.isEmpty())
            return {};
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return SheetCell::ofText(value);
        // Only a number with a date style becomes a date. 45000 with such a style is a date, but
        // with style -1 it stays 45000. A serial that dateFromSerial refuses also stays a number.
        if (style >= 0 && size_t(style) < dateStyles_.size() && dateStyles_[size_t(style)]) {
            if (const QDateTime d = dateFromSerial(number, date1904_); d.isValid())
                return SheetCell::ofDate(d);
        }
        return SheetCell::ofNumber(number);
    }

    std::vector<SheetRow> readCells(const QString& part)
    {
        std::vector<SheetRow> rows;
        ZipXml x(zip_, part, budget_, limits_, path_);
        qint64 row = -1;
        qint64 col = -1;
        QString type, value, inlineText;
        int style = -1;
        bool inData = false;
        bool inCell = false;
        int inValue = 0, inInline = 0, inText = 0, phonetic = 0;
        while (x.next() != QXmlStreamReader::EndDocument) {
            if (x.isStart("sheetData")) {
                inData = true;
            } else if (x.isEnd("sheetData")) {
                inData = false;
            } else if (!inData) {
                continue;
            } else if (x.isStart("row")) {
                const QString r = x.attribute("r");
                // Row numbers in r are 1-based. Without r the row follows the previous one; row
                // starts at -1, so the first such row is 0.
                row = r.isEmpty() ? row + 1 : r.toLongLong() - 1;
                if (row < 0 || row >= limits_.maxRows)
                    failTooManyCells(limits_);
                // Resizing here keeps rows with no cells as empty rows at their numbers.
                if (rows.size() <= size_t(row))
                    rows.resize(size_t(row) + 1);
                col = -1;
            } else if (x.isStart("c")) {
                const QString ref = x.attribute("r");
                // Columns come from the reference's letters, made 0-based. A cell without r
                // follows the previous cell, starting at 0 in each row.
                col = ref.isEmpty() ? col + 1 : columnOf(ref) - 1;
                type = x.attribute("t");
                const QString s = x.attribute("s");
                style = s.isEmpty() ? -1 : s.toInt();
                value.clear();
                inlineText.clear();
                inCell = true;
            } else if (x.isEnd("c")) {
                // A cell met before any row element goes to row 0.
                placeCell(rows, qMax<qint64>(row, 0), col, cellValue(type, value, inlineText, style), limits_);
                inCell = false;
            } else if (!inCell) {
                continue;
            } else if (x.track("v", inValue) || x.track("is", inInline) || x.track("rPh", phonetic) || x.track("t", inText)) {
                continue;
            } else if (x.xml.isCharacters()) {
                if (inValue > 0)
                    value += x.xml.text();
                else if (inInline > 0 && inText > 0 && phonetic == 0)
                    inlineText += x.xml.text();
            }
        }
        return rows;
    }

    QString path_;
    const SheetLimits& limits_;
    Zip zip_;
    Budget budget_;
    QString workbook_, sharedStrings_, styles_;
    QStringList parts_;
    bool date1904_ = false;
    std::vector<QString> strings_;
    std::vector<bool> dateStyles_;
};

}  // namespace

// Each call opens the zip anew and reads the structure again with a fresh budget.
QStringList xlsxSheetNames(const QString& path, const SheetLimits& limits) { return Workbook(path, limits).names; }

std::vector<SheetRow> readXlsxSheet(const QString& path, const QString& name, const SheetLimits& limits)
{
    return Workbook(path, limits).readSheet(name);
}

}  // namespace morvena::sheet
