#pragma once

#include "forms/dialogs/tfsimple.h"
#include "reports/reportdata.h"

#include <QVariantList>

class QChart;
class QChartView;
class QComboBox;
class QPrinter;
class QTabBar;

namespace morvena::reports {

// The chart of a report's rows: X from a field that is not a number, Y from
// a numeric one. A date X draws bars over the days, any other X a pie. The
// "Özet" tab draws the sums of Y by X, asked of the database with the
// report's own statement and values.
class TFGrafik : public TFSimple {
    Q_OBJECT
public:
    TFGrafik(TFSDM& sdm, const QString& sql, const QVariantList& params, const ReportData& rows, QWidget* parent = nullptr);

    // Opens the form maximised and modal.
    static void open(TFSDM& sdm, QWidget* parent, const QString& sql, const QVariantList& params, const ReportData& rows);

    // The summary statement: Y summed by X over the statement cut before its
    // ORDER BY. The names are checked and quoted (UserError otherwise).
    static QString summarySql(const QString& sql, const QString& x, const QString& y);

    QComboBox* xBox() const { return x_; }
    QComboBox* yBox() const { return y_; }
    QTabBar* tabs() const { return tabs_; }
    QChart* chart() const;
    QChartView* chartView() const { return view_; }
    // The rows drawn now: the report's, or the summary on the second tab.
    const ReportData& shownRows() const { return summaryShown_ ? summary_ : rows_; }

    void redraw();
    void print();  // "&Yazdır"
    // The chart on the printer's page inside margins of 5 mm.
    void printTo(QPrinter& printer);

private:
    void tabChanged(int index);
    void draw(const ReportData& data);
    void drawBars(const ReportData& data, int x, int y);
    void drawPie(const ReportData& data, int x, int y);

    QString sql_;
    QVariantList params_;
    ReportData rows_;
    ReportData summary_;
    bool summaryShown_ = false;
    QComboBox* x_;
    QComboBox* y_;
    QTabBar* tabs_;
    QChartView* view_;
};

}  // namespace morvena::reports
