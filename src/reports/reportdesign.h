#pragma once

#include "core/fieldkind.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

// The statements the report design form refuses: any naming USER or
// CONFIG, or FOLYOISL together with DELETE or UPDATE (a word guard, as the
// program always had it). The message is "Bu tablolarla bu islemler yapilamaz".
bool designStatementRefused(const QString& sql);

// A column of the result grid as the template generator sees it.
struct DesignColumn {
    QString name;
    FieldKind kind = FieldKind::Text;
    int pixelWidth = 64;
    bool visible = true;
};

// "F3 Şablonu Oluştur": the lines appended to the editor — the heading
// block and the captions, rules and record band of the visible columns.
QStringList generatedTemplate(const QList<DesignColumn>& columns, const QStringList& captions = {});

// "Tablo Yapısı ": the table's fields and their types for the editor.
QStringList structureListing(const QString& table, const QList<std::pair<QString, FieldKind>>& fields,
                             const QList<int>& widths = {});

// "Sql Hazırla": the built statement limited to its first 100 rows, cut to
// 1000 characters after "SELECT ".
QString wizardStatement(const QString& built);
// "Tasarıma Gönder": the statement on one line.
QString oneLine(const QString& text);

// Runs line 1 as the form does: the guard, the run-time replacements, the
// time-out; a SELECT is logged (table "SQL", the whole statement kept) and
// returned as rows, anything else executed and logged too. Throws UserError.
struct DesignRun {
    bool query = false;
    QStringList columns;
    QList<FieldKind> kinds;
    int rowCount = 0;
};
DesignRun runDesignStatement(TFSDM& sdm, const QString& line, class ReportData* rows);

}  // namespace morvena::reports
