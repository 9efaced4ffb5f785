/*
 * Draws a modal chart over a report's rows. The constructor sorts the columns into an X box
 * (non-numeric kinds) and a Y box (numeric kinds), draws the detail rows once, and then connects
 * the boxes, the tab bar and the print button. A change in either box calls redraw. On the detail
 * tab redraw draws the rows again; on the summary tab it runs tabChanged, which asks the database
 * for Y summed by X using the report's statement and values. draw clears the chart and then draws
 * bars when the report's X column is a date, or a pie for any other X. print asks for
 * confirmation, shows a print dialog and renders the chart view onto the page.
 */
#include "reports/ui/tfgrafik.h"

#include "core/database.h"
#include "core/sqlerror.h"
#include "core/sqlliterals.h"
#include "core/tfsdm.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace morvena::reports {

namespace {

// Built once on its first call and shared by every label, so day names, month names and decimal
// commas all follow the Turkish form.
const QLocale& turkish()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

// A null cell counts as 0, so a row with no Y value still gets a bar or slice of zero and adds
// nothing to the pie total.
double number(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}  // namespace

TFGrafik::TFGrafik(TFSDM& sdm, const QString& sql, const QVariantList& params, const ReportData& rows, QWidget* parent)
    : TFSimple(sdm, parent), sql_(sql), params_(params), rows_(rows), x_(new QComboBox), y_(new QComboBox), tabs_(new QTabBar),
      view_(new QChartView)
{
    setObjectName(QStringLiteral("FGrafik"));
    setWindowTitle(QStringLiteral("Grafik"));
    x_->setObjectName(QStringLiteral("CBX"));
    y_->setObjectName(QStringLiteral("CBY"));
    // Each column lands in exactly one box. A report with no numeric column leaves Y empty, so
    // draw finds no Y column and leaves the chart blank.
    for (int c = 0; c < rows_.columnCount(); ++c)
        (isNumericKind(rows_.kind(c)) ? y_ : x_)->addItem(rows_.columnName(c));
    tabs_->setObjectName(QStringLiteral("TabSet1"));
    // Tab 0 is the detail and tab 1 is the summary; tabChanged and redraw test for index 1.
    tabs_->addTab(QStringLiteral("Detay"));
    tabs_->addTab(QStringLiteral("Özet"));
    view_->setObjectName(QStringLiteral("DBChart1"));
    view_->setRenderHint(QPainter::Antialiasing);
    auto* printButton = new QPushButton(QStringLiteral("&Yazdır"));
    printButton->setObjectName(QStringLiteral("BtnYazdir"));
    printButton->setAutoDefault(false);
    // Nothing here is saved; the base's cancel button closes the chart.
    postButton()->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("X :")));
    top->addWidget(x_, 1);
    top->addWidget(new QLabel(QStringLiteral("Y :")));
    top->addWidget(y_, 1);
    top->addStretch();
    top->addWidget(printButton);
    auto* layout = new QVBoxLayout(clientPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(tabs_);
    layout->addWidget(view_, 1);

    // The boxes are filled before these connections are made, so their first items become current
    // without a redraw; the draw call at the end paints the first chart.
    connect(x_, &QComboBox::currentIndexChanged, this, &TFGrafik::redraw);
    connect(y_, &QComboBox::currentIndexChanged, this, &TFGrafik::redraw);
    connect(tabs_, &QTabBar::currentChanged, this, &TFGrafik::tabChanged);
    connect(printButton, &QPushButton::clicked, this, &TFGrafik::print);
    resize(900, 600);
    draw(rows_);
}

// The form lives on the stack: exec blocks until it closes, and the form is destroyed on return.
void TFGrafik::open(TFSDM& sdm, QWidget* parent, const QString& sql, const QVariantList& params, const ReportData& rows)
{
    TFGrafik form(sdm, sql, params, rows, parent);
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    form.exec();
}

// Example: for "SELECT a,b FROM t WHERE c=? ORDER BY a" with x "a" and y "b", the result selects
// quoted a and SUM(quoted b) AS quoted b FROM (SELECT a,b FROM t WHERE c=? ) AS TBL1 GROUP BY
// quoted a. The sum keeps Y's name, so draw still finds it by y_'s text, and the placeholders
// before ORDER BY still take params_.
QString TFGrafik::summarySql(const QString& sql, const QString& x, const QString& y)
{
    const QString qx = QuoteIdentifier(x);
    const QString qy = QuoteIdentifier(y);
    // The search ignores case and stops at the first "ORDER BY" anywhere in the text. When there
    // is none, the whole statement becomes the inner query.
    const qsizetype order = sql.indexOf(QLatin1String("ORDER BY"), 0, Qt::CaseInsensitive);
    const QString inner = order < 0 ? sql : sql.left(order);
    return QStringLiteral("SELECT ") + qx + QStringLiteral(",SUM(") + qy + QStringLiteral(") AS ") + qy + QStringLiteral(" FROM (") + inner
           + QStringLiteral(") AS TBL1 GROUP BY ") + qx;
}

QChart* TFGrafik::chart() const { return view_->chart(); }

// On the summary tab a new X or Y needs a new query, so redrawing the old summary would not be
// enough.
void TFGrafik::redraw()
{
    if (!summaryShown_) {
        draw(rows_);
        return;
    }
    tabChanged(1);
}

void TFGrafik::tabChanged(int index)
{
    // Cleared first, so a skipped or failed query leaves shownRows pointing at the report's own
    // rows.
    summaryShown_ = false;
    // An empty X or Y (no column of that kind) skips the query and falls back to the detail rows.
    if (index == 1 && !x_->currentText().isEmpty() && !y_->currentText().isEmpty()) {
        try {
            summary_ = queryReportData(sdm().DB(), summarySql(sql_, x_->currentText(), y_->currentText()), params_);
            summaryShown_ = true;
        } catch (const UserError& e) {
            sdm().ShowError(e.message());
            // The blocker keeps setCurrentIndex from calling tabChanged again through
            // currentChanged; the one draw below then shows the detail rows.
            const QSignalBlocker block(tabs_);
            tabs_->setCurrentIndex(0);
        }
    }
    draw(shownRows());
}

void TFGrafik::draw(const ReportData& data)
{
    // removeAllSeries disposes of the series. Axes are handed back to the caller by removeAxis, so
    // they are deleted here; without this, each redraw would stack up axes.
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    // Columns are found by name in the data being drawn, so the same lookup works for both the
    // detail rows and the summary, whose column order differs.
    const int x = data.indexOf(x_->currentText());
    const int y = data.indexOf(y_->currentText());
    if (x < 0 || y < 0)
        return;
    // The report's own kind decides: a summary of dates may come back as text.
    if (rows_.kind(rows_.indexOf(x_->currentText())) == FieldKind::DateTime)
        drawBars(data, x, y);
    else
        drawPie(data, x, y);
}

// Bars run in time order. The stable sort keeps rows that share a timestamp in their original
// order.
void TFGrafik::drawBars(const ReportData& data, int x, int y)
{
    std::vector<std::pair<QDateTime, double>> points;
    points.reserve(size_t(data.rowCount()));
    for (int r = 0; r < data.rowCount(); ++r)
        points.emplace_back(valueFromDb(data.value(r, x), FieldKind::DateTime).toDateTime(), number(data.value(r, y)));
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    auto* set = new QBarSet(y_->currentText());
    set->setColor(QColor(0x00, 0x80, 0xFF));
    set->setLabelColor(Qt::black);  // the theme writes white, unseen above the bar
    QStringList labels;
    for (const auto& [when, value] : points) {
        // The axis drops a repeated category; a day seen again gets an
        // invisible mark so every bar keeps its label.
        QString label = turkish().toString(when.date(), QStringLiteral("dd MMM"));
        // A label seen twice gets one zero-width space, a third time two, and so on, so each label
        // stays distinct but looks the same.
        while (labels.contains(label))
            label += QChar(0x200B);
        labels << label;
        set->append(value);
    }
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    QChart* c = chart();
    c->addSeries(series);
    auto* axisX = new QBarCategoryAxis;
    axisX->append(labels);
    c->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto* axisY = new QValueAxis;
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    // Room above the highest bar for its value.
    axisY->setMax(axisY->max() * 1.1);
    axisY->applyNiceNumbers();
    c->legend()->setVisible(false);
}

// Pie slices are labelled with their share of the total. Double X values are formatted in the
// Turkish locale, and other values use their plain text form.
void TFGrafik::drawPie(const ReportData& data, int x, int y)
{
    std::vector<std::pair<QString, double>> slices;
    slices.reserve(size_t(data.rowCount()));
    double total = 0;
    for (int r = 0; r < data.rowCount(); ++r) {
        const QVariant v = data.value(r, x);
        const QString label = v.typeId() == QMetaType::Double ? turkish().toString(v.toDouble()) : v.toString();
        slices.emplace_back(label, number(data.value(r, y)));
        total += slices.back().second;
    }
    // Ascending by value, so the smallest slice comes first. The stable sort keeps equal values in
    // row order.
    std::stable_sort(slices.begin(), slices.end(), [](const auto& a, const auto& b) { return a.second < b.second; });

    auto* series = new QPieSeries;
    for (const auto& [label, value] : slices) {
        // Example: values 30 and 70 give a total of 100, so the labels read "label %30,0" and
        // "label %70,0". A zero total gives 0 and avoids a division by zero.
        const double percent = total != 0 ? value * 100 / total : 0;
        QPieSlice* slice = series->append(label + QStringLiteral(" %") + turkish().toString(percent, 'f', 1), value);
        slice->setLabelVisible(true);
    }
    QChart* c = chart();
    c->addSeries(series);
    // The legend names each slice with its value.
    const QList<QLegendMarker*> markers = c->legend()->markers(series);
    // The markers are paired with the slices by position, and the loop is bounded by both counts.
    for (qsizetype i = 0; i < markers.size() && i < qsizetype(slices.size()); ++i)
        markers[i]->setLabel(slices[size_t(i)].first + QStringLiteral("  ") + turkish().toString(slices[size_t(i)].second, 'f', 2));
    c->legend()->setAlignment(Qt::AlignRight);
    c->legend()->setVisible(true);
}

void TFGrafik::print()
{
    // Answering No, or cancelling the print dialog, returns without printing.
    if (!sdm().AskYesNo(QStringLiteral("Grafik Yazdırılacaktır. Emin misiniz ?")))
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printTo(printer);
}

void TFGrafik::printTo(QPrinter& printer)
{
    printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    QPainter painter(&printer);
    // When the printer cannot start, the painter is inactive and nothing is drawn.
    if (!painter.isActive())
        return;
    // The printable area inside the margins, in device pixels at the printer's resolution; the
    // view is rendered scaled to fill it.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    view_->render(&painter, QRectF(0, 0, page.width(), page.height()));
}

}  // namespace morvena::reports
