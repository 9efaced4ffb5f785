#pragma once

#include "reports/rawprint.h"
#include "reports/render/layout.h"
#include "reports/render/layoutpass.h"
#include "core/formseams.h"
#include "reports/rprrun.h"

#include <QDateTime>

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

// What the program fills by name in every designed report.
NamedFill sessionFill(TFSDM& sdm, const QString& title, const QString& filterSummary, bool firstDesigner);
// Layout inputs on the session's settings: datasets by slot (the first the
// master), the install folder for pictures, the clock.
LayoutInputs sessionInputs(TFSDM& sdm, const QList<DataSlot>& datasets, const QDateTime& now);

// The layout file of a designed report of either family; refuses a file
// that is missing (named) rather than making one.
Layout loadNamedLayout(TFSDM& sdm, LayoutFamily family, const QString& name);

// A layout asked for by name: ".FRF" / ".FR3" name their family; a bare
// name is the second designer's when that file exists, else the first's
// when that exists, else the second's (to be made).
struct NamedLayout {
    LayoutFamily family = LayoutFamily::Second;
    QString name;  // without extension
    QString path;
    bool exists = false;
};
NamedLayout resolveLayout(TFSDM& sdm, const QString& name);

// The list right on the layout when menu reports are limited to it; throws
// UserError naming the layout.
void checkLayoutRight(TFSDM& sdm, const QString& name);

// The datasets of a print request as layout slots, in order (the first is
// the master), kept alive while the layout is laid out.
class BoundDatasets {
public:
    explicit BoundDatasets(const PrintRequest& request);
    BoundDatasets(const BoundDatasets&) = delete;
    BoundDatasets& operator=(const BoundDatasets&) = delete;
    const QList<DataSlot>& slots() const { return slots_; }

private:
    std::vector<ReportData> data_;
    QList<DataSlot> slots_;
};

struct ReportOutputRequest {
    int type = 0;        // the output type of the run
    QString outPath;     // the file to write; for type 9 the printer is used
    QString printer;     // type 9: a printer name or "FILE:" + name
    QDateTime now;       // the clock of the run
};

struct ReportOutputResult {
    QString path;  // what was written (the raw work or target file for 9)
    int rows = 0;
    int pages = 0;  // PDFs
    int lines = 0;  // text
};

// Puts a run where its output type sends it, without screens: 0 and 6/7
// and 1 as PDF (text as the graphics print, designed layouts, the automatic
// layout), 2 the spreadsheet, 3 the text, 5 the rowset XML, 9 raw to the
// printer. Nothing is left at the out path when it fails (UserError).
ReportOutputResult writeReportOutput(TFSDM& sdm, const RprRun& run, const ReportOutputRequest& request,
                                     PrinterSystem& printers, Prompter& prompter);

// A PDF written beside the target and moved over it only when whole;
// returns the absolute path.
QString writePdfFile(const PageModel& model, const QString& path, const QString& title);

// The text print of lines on the station's settings into a PDF.
int writeTextPdf(TFSDM& sdm, const QStringList& lines, const QString& path, Prompter& prompter);

}  // namespace morvena::reports
