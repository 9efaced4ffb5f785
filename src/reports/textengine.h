#pragma once

#include "reports/numberseparators.h"
#include "reports/reportdata.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

namespace morvena {
class Prompter;
}

namespace morvena::reports {


// Everything a text template reads besides its two datasets.
struct TextReportContext {
    QString templateName;   // its extension decides the .RPF/.LST/.RPR rules
    QString title;          // report title for the channels (list title)
    QString filterSummary;  // " Koşullar : ..." of the query form
    QString titleLine1;
    QString titleLine2;
    QString userCode;
    QString reportHeading;  // the "MORVENA" token
    QDate today;
    QTime now;
    NumberSeparators separators;

    // Station settings.
    bool boldByFontField = false;  // "FONT Alanina Göre Koyu Yaz"
    int boldOnCode = 71;           // "Dos Çıktısında Koyu Yazı Modu"
    int boldOffCode = 72;          // "Dos Çıktısında Koyu Yazı Modu İptali"
    bool printListedCount = true;  // "Listelenen Kismi Yazsin"

    // Runs the SQL line of an embedded query (the caller rewrites it the
    // way the report's own statement is); throws UserError when it fails.
    std::function<ReportData(const QString& sqlLine)> embeddedQuery;
    // Session language for "YALNIZ:" and " tur. " of amounts in words.
    std::function<QString(const QString&)> translate;
};

struct TextReportResult {
    QStringList lines;
    // Column titles and their underline above the first band, repeated on
    // printed pages; empty when the template has none.
    QString heading1;
    QString heading2;
    bool aborted = false;  // the user stopped it or it could not be built
    // The band dataset the report ended with (an embedded query replaces it),
    // for channels that export the dataset.
    ReportData band;
};

// Turns a template into text lines: header tokens read row `headerRow` of
// `header`, band lines repeat for every row of `band`. Pure apart from the
// questions and messages that go through the prompter.
TextReportResult buildTextReport(const QStringList& templateLines, const TextReportContext& ctx,
                                 const ReportData& header, int headerRow, const ReportData& band,
                                 Prompter& prompter);

// "1.234,50" for 1234.5 with 2 decimals.
QString formatReportNumber(double value, int decimals, const NumberSeparators& separators);

// Template kinds by extension, case-insensitive.
bool isRecordTemplate(const QString& name);  // .RPF
bool isListTemplate(const QString& name);    // .LST
bool isUserReport(const QString& name);      // .RPR

}  // namespace morvena::reports
