#pragma once

#include "core/installdir.h"
#include "reports/reportdata.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace morvena {
class Prompter;
}

namespace morvena::reports {

// Report text as files for outside parties: Windows-1254, CR LF.
QByteArray textFileBytes(const QStringList& lines);
// Throws UserError when the file cannot be written.
void writeTextFile(const QString& path, const QStringList& lines);

// The text file channel: a save dialog in "Text" under the installation
// folder (made when missing), ".Txt" added to a name without extension.
// Returns the path written, empty when cancelled.
QString saveReportText(const QStringList& lines, const InstallDir& home, Prompter& prompter);

// The dataset in the rowset XML others read: an inline schema ("s:") and one
// "z:row" per row with a column per attribute; empty values are left out.
QByteArray rowsetXml(const ReportData& data);
// The XML channel: "Text/XMLDosya.XML" under the installation folder (never a drive root). Throws
// UserError when it cannot be written; returns the path.
QString saveRowsetXml(const ReportData& data, const InstallDir& home);

}  // namespace morvena::reports
