#pragma once

#include "core/installdir.h"
#include "reports/outputtype.h"
#include "reports/textengine.h"

namespace morvena::reports {

// Where built reports go. The program implements the screens; the domain
// channels call the free functions of rawprint.h and textfiles.h.
class TextChannels {
public:
    virtual ~TextChannels() = default;
    virtual void screen(const QStringList& lines, const QString& caption) = 0;
    virtual void screenTwo(const QString& templateName, const QStringList& templateLines, const ReportData& band) = 0;
    virtual void spreadsheet(const ReportData& band, const QString& title) = 0;
    virtual void textFile(const QStringList& lines) = 0;
    virtual void xml(const ReportData& band) = 0;
    // Type 5 of a list template: its designer report instead of XML.
    virtual void listLayout(const QString& templateName, const ReportData& band) = 0;
    virtual void raw(const QStringList& lines, const QString& heading1, const QString& heading2,
                     const QString& option) = 0;
    // Opens the template in the text editor.
    virtual void design(const QString& path) = 0;
    // The feature password guarding design; true when it may go on.
    virtual bool featurePassword(const QString& feature) = 0;
};

struct TextReportRun {
    QString templateName;
    OutputType type = OutputType::Screen;
    QString option;  // printer name for direct printing
    TextReportContext context;  // templateName is taken from above
};

// Builds the report from "Tsr/" + name under the installation folder and
// hands it to the channel of the output type. False when nothing went out.
bool runTextReport(const TextReportRun& run, const InstallDir& home, const ReportData& header, int headerRow,
                   const ReportData& band, TextChannels& channels, Prompter& prompter);

// The lines of a template; false (and the message shown) when it is missing.
bool readTemplate(const InstallDir& home, const QString& name, QStringList& lines, Prompter& prompter);

}  // namespace morvena::reports
