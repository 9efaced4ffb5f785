/*
 * The builder's state for one template run. It holds the context, the header dataset and the
 * prompter by reference, so they must outlive it; buildTextReport meets this by using a temporary.
 * It keeps its own copy of the band, so an embedded query can replace the band without touching
 * the caller's data. Output lines and the page headings accumulate in the members below, and run
 * copies them into the result.
 */
#pragma once

// The engine's working state, split over textengine.cpp (lines, header
// tokens) and textband.cpp (the band).

#include "reports/texttokens_p.h"

#include <vector>

namespace morvena::reports::detail {

class TextBuilder {
public:
    TextBuilder(const TextReportContext& ctx, const ReportData& header, int headerRow, const ReportData& band,
                Prompter& prompter)
        : ctx_(ctx), header_(header), headerRow_(headerRow), band_(band), prompter_(prompter) {}

    TextReportResult run(const QStringList& templateLines);

private:
    struct Band;

    QString headerLine(const QString& line) const;
    void runEmbeddedQuery(const QString& sqlLine);
    // False when the report stops.
    bool expandBand(const QString& line);

    // Band parts (textband.cpp).
    void resolveColumns(Band& b);
    QString fieldText(Band& b, int k, int row, double& number, bool& isNumber);
    bool evaluateRow(Band& b, int row, QString& line);
    QString totalsLine(const Band& b, const std::vector<double>& totals) const;
    void groupFooter(Band& b, const QString* nextValue);
    void subGroupFooter(Band& b, bool withTotals, const QString* nextValue);
    void appendSplit(const QString& line);

    // These are references, not copies: the builder must not outlive the objects passed to its
    // constructor.
    const TextReportContext& ctx_;
    const ReportData& header_;
    int headerRow_;
    // A copy, reassigned by runEmbeddedQuery and returned in the result.
    ReportData band_;
    Prompter& prompter_;

    QStringList out_;
    QString heading1_, heading2_;
    bool headingKept_ = false;
    bool askedUnknown_ = false;
    bool aborted_ = false;
};

}  // namespace morvena::reports::detail
