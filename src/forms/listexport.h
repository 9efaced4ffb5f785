#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace morvena {

// A list as shown: titles and the rows of the visible columns.
struct ExportTable {
    QString title;
    QStringList headers;
    std::vector<QVariantList> rows;
};

enum class ExportFormat { Xlsx, Html, Xml, Text };

// Writes the table to a file; throws UserError when it cannot be written.
void exportTable(const ExportTable& table, ExportFormat format, const QString& path);
// The file name of an export: the caption cleaned of separators and "..",
// with the format's extension.
QString exportFileName(const QString& caption, ExportFormat format);
// Tab-separated text for the clipboard.
QString clipboardText(const ExportTable& table);

}  // namespace morvena
