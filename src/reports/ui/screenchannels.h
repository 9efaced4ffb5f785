#pragma once

#include "reports/rawprint.h"
#include "reports/textdispatch.h"

#include <memory>

class QWidget;

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

// The channels of text reports on screen: the viewer, the automatic
// designed layout, the spreadsheet, files, the character printer and the
// template editor.
class ScreenChannels : public TextChannels {
public:
    ScreenChannels(TFSDM& sdm, QWidget* parent);
    ~ScreenChannels() override;

    void screen(const QStringList& lines, const QString& caption) override;
    void screenTwo(const QString& templateName, const QStringList& templateLines, const ReportData& band) override;
    void spreadsheet(const ReportData& band, const QString& title) override;
    void textFile(const QStringList& lines) override;
    void xml(const ReportData& band) override;
    void listLayout(const QString& templateName, const ReportData& band) override;
    void raw(const QStringList& lines, const QString& heading1, const QString& heading2, const QString& option) override;
    void design(const QString& path) override;
    bool featurePassword(const QString& feature) override;

    // The filter summary and title the designed layouts show.
    void setTitles(const QString& title, const QString& filterSummary);

private:
    TFSDM& sdm_;
    QWidget* parent_;
    QString title_, summary_;
};

// The printers of the machine: the spooler's, unless a test replaced them.
PrinterSystem& printerSystem();
void setPrinterSystem(std::unique_ptr<PrinterSystem> printers);

// Opens a file with the desktop's program; tests replace it.
std::function<void(const QString& path)>& fileOpener();

}  // namespace morvena::reports
