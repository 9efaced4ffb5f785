// The chart of a report's rows offscreen: fields split by kind, days drawn
// as bars in order, other fields as a pie of ascending slices, the summary
// asked of the database with the report's own values, and a column name
// that is not a plain name never reaching a statement.
#include "core/database.h"
#include "reports/ui/tfgrafik.h"
#include "support/testdb.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QFileInfo>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QTabBar>

using namespace morvena;
using namespace morvena::reports;
using morvena::test::DbTest;

namespace {

// Gathers a combo box's entries in list order, so a test can compare the whole choice of X or Y
// fields at once.
QStringList items(const QComboBox* box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

// Gives the chart's series as a pie only when the chart holds exactly one series and it is a pie;
// otherwise null, which lets a test tell a bar chart from a pie.
QPieSeries* pie(const TFGrafik& form)
{
    const QList<QAbstractSeries*> series = form.chart()->series();
    return series.size() == 1 ? qobject_cast<QPieSeries*>(series.first()) : nullptr;
}

QBarSeries* bars(const TFGrafik& form)
{
    const QList<QAbstractSeries*> series = form.chart()->series();
    return series.size() == 1 ? qobject_cast<QBarSeries*>(series.first()) : nullptr;
}

// Slices as "label=value", in drawing order.
QStringList slices(const TFGrafik& form)
{
    QStringList l;
    if (QPieSeries* s = pie(form))
        for (const QPieSlice* slice : s->slices())
            l << slice->label().section(QStringLiteral(" %"), 0, 0) + u'=' + QString::number(slice->value());
    return l;
}

// Bars as "day=value" from the category axis and the one bar set.
QStringList barsShown(const TFGrafik& form)
{
    QStringList l;
    QBarSeries* s = bars(form);
    const QList<QAbstractAxis*> axes = form.chart()->axes(Qt::Horizontal);
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.first());
    // Any missing axis, series or set yields the single entry "no bars", so a list comparison
    // fails with a readable value instead of dereferencing null.
    if (!s || !axis || s->barSets().size() != 1)
        return {QStringLiteral("no bars")};
    const QBarSet* set = s->barSets().first();
    for (int i = 0; i < set->count(); ++i)
        l << axis->at(i).remove(QChar(0x200B)) + u'=' + QString::number(set->at(i));
    return l;
}

void saveShot(QWidget& w, const QString& name)
{
    // A screenshot is written only when MORVENA_SCREENSHOT_DIR is set; otherwise nothing is saved.
    const QString dir = qEnvironmentVariable("MORVENA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

}  // namespace

class ChartFormTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db().exec(QStringLiteral("INSERT INTO PFIRMA (FIRMAID, KISAADI) VALUES (1, 'ANA'), (2, 'DİĞER')"));
        db().exec(QStringLiteral("INSERT INTO PDEPARTMAN (DEPKODU, DEPADI) VALUES ('URT', 'ÜRETİM'), ('IDR', 'İDARE'), ('SAT', 'SATIŞ')"));
        // Company 1 holds 001 URT 30000, 002 IDR 20000, 003 URT 10000 and 004 SAT 5000 (SICILID
        // 6); row 005 of company 2 with 99999 is kept out by the bound FIRMA parameter.
        db().exec(QStringLiteral("INSERT INTO PSICIL (SICILID, SICILNO, ADI, FIRMA, DEPT, ISEGIRIS, UCRET) VALUES "
                                 "(1, '001', 'ALİ', 1, 'URT', '2024-03-05', 30000), (2, '002', 'CAN', 1, 'IDR', '2024-01-10', 20000), "
                                 "(3, '003', 'ECE', 1, 'URT', '2024-02-20', 10000), (6, '004', 'NUR', 1, 'SAT', '2024-01-10', 5000), "
                                 "(5, '005', 'ZEKİ', 2, 'URT', '2024-01-10', 99999)"));
        // The rows are read once here with the same statement and parameters that each test hands
        // to the form.
        data = queryReportData(db(), sql, params);
    }

    // SICILNO and DEPT are text, ISEGIRIS a date, UCRET and SICILID numbers; ORDER BY SICILNO sets
    // the order of rows and so of bars.
    const QString sql = QStringLiteral("SELECT SICILNO, DEPT, ISEGIRIS, UCRET, SICILID FROM PSICIL WHERE FIRMA = ? ORDER BY SICILNO");
    const QVariantList params{1};
    ReportData data;
};

TEST_P(ChartFormTest, TextFieldsDrawAPieAndTheSummarySumsByTheField)
{
    TFGrafik form(*sdm, sql, params, data);
    // Text and date fields are offered for X and number fields for Y, each in the statement's
    // column order.
    EXPECT_EQ(items(form.xBox()), (QStringList{QStringLiteral("SICILNO"), QStringLiteral("DEPT"), QStringLiteral("ISEGIRIS")}));
    EXPECT_EQ(items(form.yBox()), (QStringList{QStringLiteral("UCRET"), QStringLiteral("SICILID")}));
    EXPECT_EQ(form.xBox()->currentIndex(), 0);
    EXPECT_EQ(form.yBox()->currentIndex(), 0);

    // Slices ascend by value; each label carries its share.
    EXPECT_EQ(slices(form), (QStringList{QStringLiteral("004=5000"), QStringLiteral("003=10000"), QStringLiteral("002=20000"),
                                         QStringLiteral("001=30000")}));
    // The share is 5000 of the total 65000, about 7.69 percent, shown with one decimal and a comma
    // as "7,7".
    EXPECT_EQ(pie(form)->slices().first()->label(), QStringLiteral("004 %7,7"));
    EXPECT_TRUE(pie(form)->slices().first()->isLabelVisible());
    EXPECT_TRUE(form.chart()->legend()->isVisible());
    EXPECT_EQ(form.chart()->legend()->alignment(), Qt::AlignRight);

    form.xBox()->setCurrentText(QStringLiteral("DEPT"));
    // On the report tab each row is its own slice, so URT appears twice, once for 10000 and once
    // for 30000.
    EXPECT_EQ(slices(form), (QStringList{QStringLiteral("SAT=5000"), QStringLiteral("URT=10000"), QStringLiteral("IDR=20000"),
                                         QStringLiteral("URT=30000")}));

    // The summary runs with the report's bound company: the other company's
    // row stays out, the two production rows become one slice.
    form.tabs()->setCurrentIndex(1);
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'|').toStdString();
    // Grouping company 1 by DEPT gives SAT 5000, IDR 20000 and URT 10000+30000=40000, three rows.
    EXPECT_EQ(form.shownRows().rowCount(), 3);
    EXPECT_EQ(slices(form), (QStringList{QStringLiteral("SAT=5000"), QStringLiteral("IDR=20000"), QStringLiteral("URT=40000")}));

    // Changing Y on the summary asks again.
    form.yBox()->setCurrentText(QStringLiteral("SICILID"));
    // Summed SICILID values are IDR 2, URT 1+3=4 and SAT 6, again drawn in ascending order.
    EXPECT_EQ(slices(form), (QStringList{QStringLiteral("IDR=2"), QStringLiteral("URT=4"), QStringLiteral("SAT=6")}));

    form.tabs()->setCurrentIndex(0);
    // Going back to the first tab shows the four report rows again, without the grouping.
    EXPECT_EQ(form.shownRows().rowCount(), 4);
    EXPECT_EQ(slices(form).size(), 4);
}

TEST_P(ChartFormTest, DatesDrawBarsInDayOrder)
{
    TFGrafik form(*sdm, sql, params, data);
    form.xBox()->setCurrentText(QStringLiteral("ISEGIRIS"));
    // A date field on X switches the chart from a pie to bars.
    ASSERT_TRUE(bars(form));
    EXPECT_FALSE(form.chart()->legend()->isVisible());
    EXPECT_EQ(bars(form)->barSets().first()->color(), QColor(0x00, 0x80, 0xFF));
    EXPECT_TRUE(bars(form)->isLabelsVisible());
    // Two cards of one day keep a bar each, in the report's order.
    EXPECT_EQ(barsShown(form), (QStringList{QStringLiteral("10 Oca=20000"), QStringLiteral("10 Oca=5000"), QStringLiteral("20 Şub=10000"),
                                            QStringLiteral("05 Mar=30000")}));

    form.tabs()->setCurrentIndex(1);
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join(u'|').toStdString();
    // In the summary the two hires of 10 January add up to 20000+5000=25000 and share one bar.
    EXPECT_EQ(barsShown(form), (QStringList{QStringLiteral("10 Oca=25000"), QStringLiteral("20 Şub=10000"), QStringLiteral("05 Mar=30000")}));
    form.resize(1000, 650);
    saveShot(form, QStringLiteral("tfgrafik"));

    // "&Yazdır" asks first; the chart goes onto the page.
    prompter.answers = {Answer::No};
    // Answering No ends print() after its question; printTo below prints without asking.
    form.print();
    EXPECT_EQ(prompter.questions, QStringList{QStringLiteral("Grafik Yazdırılacaktır. Emin misiniz ?")});
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = home->path() + QStringLiteral("/grafik.pdf");
    printer.setOutputFileName(pdf);
    form.printTo(printer);
    // A file of more than 1000 bytes is taken as a sign the chart was drawn onto the page.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(5, 5, 5, 5));
}

TEST_P(ChartFormTest, AColumnNameThatIsNoPlainNameNeverReachesTheStatement)
{
    // The trailing "order by" is dropped in any case of letters, the statement becomes the
    // subquery TBL1, names go in brackets and Y is summed under its own name, "b" turning into
    // [B].
    EXPECT_EQ(TFGrafik::summarySql(QStringLiteral("SELECT A, B FROM T WHERE C = ? order by A"), QStringLiteral("A"), QStringLiteral("b")),
              QStringLiteral("SELECT [A],SUM([B]) AS [B] FROM (SELECT A, B FROM T WHERE C = ? ) AS TBL1 GROUP BY [A]"));

    // A column name holding a parenthesis, a semicolon and a comment marker.
    const QString hostile = QStringLiteral("X) FROM PSICIL; DELETE FROM PSICIL --");
    const ReportData rows(ResultSet({hostile, QStringLiteral("TUTAR")}, {{QStringLiteral("a"), 1.0}, {QStringLiteral("b"), 2.0}}),
                          {FieldKind::Text, FieldKind::Float});
    TFGrafik form(*sdm, QStringLiteral("SELECT 'a' AS \"") + hostile + QStringLiteral("\", 1.0 AS TUTAR"), {}, rows);
    // The report tab draws straight from the given rows, so the name does no harm there.
    EXPECT_EQ(slices(form), (QStringList{QStringLiteral("a=1"), QStringLiteral("b=2")}));
    form.tabs()->setCurrentIndex(1);
    // Asking for the summary shows the name as an error and the form falls back to the first tab.
    EXPECT_EQ(prompter.errors, QStringList{QStringLiteral("Geçersiz ad: ") + hostile});
    EXPECT_EQ(form.tabs()->currentIndex(), 0);
    EXPECT_EQ(slices(form).size(), 2);
    // The five rows of PSICIL all remain, so no statement built from the name was run.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM PSICIL")).value(0, 0).toInt(), 5);
}

// Every test of the suite runs once on SQLite and once on PostgreSQL.
MORVENA_ON_BOTH_ENGINES(ChartFormTest);
