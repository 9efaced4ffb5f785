#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace morvena {

// A list as shown: titles and the rows of the visible columns. The rows are
// held in `rows`, or handed over one at a time by `source` (a big list is
// written while it is read, never held whole).
struct ExportTable {
    using RowSink = std::function<void(const QVariantList& row)>;
    QString title;
    QStringList headers;
    std::vector<QVariantList> rows;
    std::function<void(const RowSink& sink)> source {};

    // The held rows, then the source's.
    void forEachRow(const RowSink& sink) const;
};

// Whether a cell is written as a number (integers and doubles).
bool isExportNumber(const QVariant& v);

enum class ExportFormat { Xlsx, Html, Xml, Text };

// Writes the table to a file; throws UserError when it cannot be written.
void exportTable(const ExportTable& table, ExportFormat format, const QString& path);
// The file name of an export: the caption cleaned of separators and "..",
// with the format's extension.
QString exportFileName(const QString& caption, ExportFormat format);
// Tab-separated text for the clipboard.
QString clipboardText(const ExportTable& table);

}  // namespace morvena
