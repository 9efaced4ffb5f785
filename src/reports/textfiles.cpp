/*
 * Writes report output as files. Text lines are encoded as Windows-1254, with CR LF after each
 * line. saveReportText gets the path from the prompter's save dialog. rowsetXml writes a dataset
 * as rowset XML: a schema of one AttributeType per column, followed by one empty row element per
 * record. Both file writers go through writeFile, which turns any open, short-write or flush
 * failure into a UserError naming the path.
 */
#include "reports/textfiles.h"

#include "core/codepage.h"
#include "core/prompter.h"
#include "core/sqlerror.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace morvena::reports {

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // The checks short-circuit, so a failed open skips the write. A partial write counts as a
    // failure, and errorString gives the reason from the step that failed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw UserError(path + QStringLiteral(" yazılamadı: ") + file.errorString());
}

// The schema datatype of a column: its type name, a maxLength written only when positive, and
// whether fixedlength is written.
struct XmlType {
    const char* type;
    int maxLength;  // 0: not written
    bool fixed;
};

XmlType xmlType(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Int: return {"int", 4, true};
    case FieldKind::SmallInt: return {"i2", 2, true};
    case FieldKind::BigInt: return {"i8", 8, true};
    case FieldKind::Float: return {"float", 8, true};
    case FieldKind::Bit: return {"boolean", 2, true};
    case FieldKind::DateTime: return {"dateTime", 16, true};
    case FieldKind::Blob: return {"bin.hex", 0, false};
    // Every other kind, Memo included, is written as string with no maxLength.
    default: return {"string", 0, false};
    }
}

QString xmlValue(const QVariant& v, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Float:
        // QString::number always writes '.' and the shortest digits that read back to the same
        // double, regardless of the report's own separators.
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldKind::Bit:
        // Any nonzero integer value is "True".
        return v.toInt() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::DateTime:
        // The time is written with no time zone and no fractional seconds.
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case FieldKind::Blob:
        // Blob bytes are written as lowercase hex.
        return QString::fromLatin1(v.toByteArray().toHex());
    default:
        return v.toString();
    }
}

// Attribute names must be XML names; others go under a made-up one and keep
// their own in rs:name.
QString attributeName(const QString& column, int index)
{
    // "Tutar" is kept, but a name with a space or a non-ASCII letter, such as "Müşteri" in column
    // 4, becomes "c4". The index is zero-based, while rs:number below is one-based.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    return plain.match(column).hasMatch() ? column : QStringLiteral("c%1").arg(index);
}

}  // namespace

QByteArray textFileBytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += encodeText(line, CodePage::Cp1254) + "\r\n";
    return out;
}

void writeTextFile(const QString& path, const QStringList& lines)
{
    writeFile(path, textFileBytes(lines));
}

QString saveReportText(const QStringList& lines, const InstallDir& home, Prompter& prompter)
{
    QString path = prompter.chooseSaveFile(QStringLiteral("Kaydet"), home.folder(QStringLiteral("Text")),
                                           QStringLiteral("Text (*.txt)"));
    if (path.isEmpty())
        return {};
    // ".Txt" is added only when there is no suffix, so "rapor.v2" is written as given.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".Txt");
    // A UserError from writing passes through to the caller, and no path is returned.
    writeTextFile(path, lines);
    return path;
}

QByteArray rowsetXml(const ReportData& data)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartElement(QStringLiteral("xml"));
    // QXmlStreamWriter picks a prefix by namespace URI, so the constants below must match these
    // declarations exactly for elements to come out as s:, rs: and z:.
    w.writeNamespace(QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"), QStringLiteral("s"));
    w.writeNamespace(QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"), QStringLiteral("dt"));
    w.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:rowset"), QStringLiteral("rs"));
    w.writeNamespace(QStringLiteral("#RowsetSchema"), QStringLiteral("z"));
    const QString s = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
    const QString dt = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
    const QString rs = QStringLiteral("urn:schemas-microsoft-com:rowset");
    const QString z = QStringLiteral("#RowsetSchema");

    w.writeStartElement(s, QStringLiteral("Schema"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    w.writeStartElement(s, QStringLiteral("ElementType"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    w.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    QStringList names;
    for (int c = 0; c < data.columnCount(); ++c) {
        const QString column = data.columnName(c);
        // The chosen names are kept so that the data rows use the same attribute names as the
        // schema.
        names << attributeName(column, c);
        w.writeStartElement(s, QStringLiteral("AttributeType"));
        w.writeAttribute(QStringLiteral("name"), names.last());
        if (names.last() != column)
            w.writeAttribute(rs, QStringLiteral("name"), column);
        w.writeAttribute(rs, QStringLiteral("number"), QString::number(c + 1));
        w.writeAttribute(rs, QStringLiteral("nullable"), QStringLiteral("true"));
        const XmlType t = xmlType(data.kind(c));
        w.writeStartElement(s, QStringLiteral("datatype"));
        w.writeAttribute(dt, QStringLiteral("type"), QString::fromLatin1(t.type));
        if (t.maxLength > 0)
            w.writeAttribute(dt, QStringLiteral("maxLength"), QString::number(t.maxLength));
        // Memo and Blob are marked long; Memo also gets no maxLength, since it falls to string.
        if (data.kind(c) == FieldKind::Memo || data.kind(c) == FieldKind::Blob)
            w.writeAttribute(rs, QStringLiteral("long"), QStringLiteral("true"));
        if (t.fixed)
            w.writeAttribute(rs, QStringLiteral("fixedlength"), QStringLiteral("true"));
        w.writeEndElement();  // datatype
        w.writeEndElement();  // AttributeType
    }
    w.writeEmptyElement(s, QStringLiteral("extends"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    w.writeEndElement();  // ElementType
    w.writeEndElement();  // Schema

    w.writeStartElement(rs, QStringLiteral("data"));
    for (int r = 0; r < data.rowCount(); ++r) {
        // Attributes written after an empty element belong to it, so each row's values must be
        // written before the next row starts.
        w.writeEmptyElement(z, QStringLiteral("row"));
        for (int c = 0; c < data.columnCount(); ++c) {
            const QVariant v = data.value(r, c);
            // Null values are left out of the row, so a nullable column may be absent; an empty
            // non-null string is still written.
            if (!v.isNull())
                w.writeAttribute(names[c], xmlValue(v, data.kind(c)));
        }
    }
    w.writeEndElement();  // data
    w.writeEndElement();  // xml
    w.writeEndDocument();
    return out;
}

QString saveRowsetXml(const ReportData& data, const InstallDir& home)
{
    // The name is fixed, so each save overwrites the previous file.
    const QString path = home.folder(QStringLiteral("Text")) + QStringLiteral("/XMLDosya.XML");
    writeFile(path, rowsetXml(data));
    return path;
}

}  // namespace morvena::reports
