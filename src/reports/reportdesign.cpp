/*
 * Backs the report design form: a guard on statements, the editor text of a generated template and
 * of a table structure listing, the wizard's limited statement, and running the first editor line.
 * runDesignStatement chains the guard, the run-time replacements of runTimeSql, a log entry and
 * the time-out before querying or executing. The template and listing builders work only on the
 * strings and columns they are given.
 */
#include "reports/reportdesign.h"

#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "core/writelog.h"
#include "reports/reportdata.h"
#include "reports/rprcondition.h"
#include "reports/rprrun.h"

namespace morvena::reports {

bool designStatementRefused(const QString& sql)
{
    // Not the Turkish upper case: "config" must read CONFIG, not CONFİG.
    const QString upper = sql.toUpper();
    // Plain substring tests: a name such as USERNAME, or the word inside a literal, refuses too,
    // while FOLYOISL alone is refused only alongside DELETE or UPDATE anywhere in the text.
    return upper.contains(QLatin1String("USER")) || upper.contains(QLatin1String("CONFIG"))
           || (upper.contains(QLatin1String("FOLYOISL")) && (upper.contains(QLatin1String("DELETE")) || upper.contains(QLatin1String("UPDATE"))));
}

QStringList generatedTemplate(const QList<DesignColumn>& columns, const QStringList& captions)
{
    // The pad indents the three bracketed heading fields by 78 columns.
    const QString pad(78, u' ');
    QStringList lines{QString(),
                      QStringLiteral("Morvena"),
                      pad + QStringLiteral("Tarih       : [BUGUN   ]"),
                      pad + QStringLiteral("Saat        :   [BUSAAT]"),
                      pad + QStringLiteral("Alındığı T. : [GTARIH  ]"),
                      QString(),
                      QString(25, u' ') + QStringLiteral("............      LİSTESİ  "),
                      QString(),
                      QString()};
    QString titles = QStringLiteral(" "), rules = QStringLiteral(" "), band = QStringLiteral("{");
    for (int i = 0; i < columns.size(); ++i) {
        const DesignColumn& c = columns.at(i);
        // Hidden columns, and those 7 pixels wide or less, get no caption, rule or band slot.
        if (!c.visible || c.pixelWidth <= 7)
            continue;
        // Width in characters: over 167 pixels caps at 20, otherwise eight pixels make one
        // character, so 100 px gives 12.
        int w = c.pixelWidth >= 168 ? 20 : c.pixelWidth / 8;
        QString token;
        switch (c.kind) {
        case FieldKind::Int:
        case FieldKind::SmallInt:
        case FieldKind::BigInt:
        case FieldKind::Bit:
            token = u'>' + c.name + QStringLiteral(":N");
            break;
        case FieldKind::Float:
            token = u'$' + c.name + QStringLiteral(":N");
            break;
        case FieldKind::DateTime:
            token = c.name + QStringLiteral(":D");
            break;
        default:
            token = c.name;
        }
        // The slot widens to hold the token and its brackets: a Float column PRICE at 40 px starts
        // at 5, but "$PRICE:N" is 8 long, so w becomes 10.
        if (w < token.size() + 2)
            w = int(token.size()) + 2;
        // Captions pair with columns by index, skipped columns included, and fall back to the
        // column name; a caption longer than w is cut to w.
        const QString caption = captions.value(i, c.name);
        titles += u' ' + caption.leftJustified(w, u' ', true);
        rules += u' ' + QString(w, u'-');
        // The band slot is " [" plus w-2 plus "]", w+1 characters, the same as a space plus a
        // w-wide caption, so each token sits under its caption and rule.
        band += QStringLiteral(" [") + token.leftJustified(w - 2) + u']';
    }
    lines << titles << rules << band + u'}';
    return lines;
}

QStringList structureListing(const QString& table, const QList<std::pair<QString, FieldKind>>& fields, const QList<int>& widths)
{
    // Widths pair with fields by index; a Text field without one shows String(0).
    QStringList lines{table, QString(), QString(), QStringLiteral("Field Name          Field Type "), QStringLiteral("---------------     ------------")};
    for (int i = 0; i < fields.size(); ++i) {
        const auto& [name, kind] = fields.at(i);
        QString type;
        switch (kind) {
        case FieldKind::Text: type = QStringLiteral("String(") + QString::number(widths.value(i)) + u')'; break;
        case FieldKind::SmallInt: type = QStringLiteral("SmallInt"); break;
        case FieldKind::Int: type = QStringLiteral("Integer"); break;
        case FieldKind::Bit: type = QStringLiteral("Boolean"); break;
        case FieldKind::Float: type = QStringLiteral("Float"); break;
        case FieldKind::DateTime: type = QStringLiteral("Date"); break;
        case FieldKind::Memo: type = QStringLiteral("Memo"); break;
        case FieldKind::BigInt: type = QStringLiteral("LargeInt"); break;
        default: type = QStringLiteral("UnKnown");
        }
        // Names longer than 15 are kept whole and push the type to the right.
        lines << name.leftJustified(15) + QStringLiteral(" :  ") + type;
    }
    return lines;
}

QString wizardStatement(const QString& built)
{
    QString s = built.trimmed();
    // Only a leading "SELECT " is cut, keeping 1000 characters after it; other text passes whole,
    // and LIMIT 100 is appended either way.
    if (s.startsWith(QLatin1String("SELECT "), Qt::CaseInsensitive))
        s = QStringLiteral("SELECT ") + s.mid(7).left(1000);
    return s + QStringLiteral(" LIMIT 100");
}

QString oneLine(const QString& text)
{
    QString s = text;
    // CRLF is replaced first so the pair becomes one space rather than two.
    s.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    return s;
}

DesignRun runDesignStatement(TFSDM& sdm, const QString& line, ReportData* rows)
{
    if (designStatementRefused(line))
        throw UserError(QStringLiteral("Bu tablolarla bu islemler yapilamaz"));
    // The replacements use the real current date, not a clock passed in by a caller.
    const QString sql = runTimeSql(line, activePeriod(sdm), QDate::currentDate());
    DesignRun run;
    // isQueryStatement only looks for SELECT near the start, so anything else, whatever it
    // returns, goes to exec.
    run.query = isQueryStatement(sql);
    // Every statement run here is logged, whole, under the table "SQL".
    WriteLog(sdm, QStringLiteral("SQL"), QString(), QStringLiteral("UPDDEL"), sql.left(100), sql);
    // Kept alive to the end of the function so it spans the query or the exec below.
    const ReportTimeout timeout(sdm);
    if (run.query) {
        ReportData data = queryReportData(sdm.DB(), sql);
        run.columns = data.columns();
        for (int c = 0; c < data.columnCount(); ++c)
            run.kinds << data.kind(c);
        run.rowCount = data.rowCount();
        // rows may be null when only the column names, kinds and count are wanted; otherwise the
        // data is moved out.
        if (rows)
            *rows = std::move(data);
    } else {
        sdm.DB().exec(sql);
    }
    return run;
}

}  // namespace morvena::reports
