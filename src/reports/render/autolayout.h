#pragma once

#include "reports/render/layout.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace morvena::reports {

// One column a text template's record band asks for.
struct AutoColumn {
    QString field;       // field name; empty for the row number
    QString expression;  // what the data band prints, e.g. "[TUTAR]", "[LINE]", "[A] / [B]"
    QString caption;     // from the heading line above the token
    int start = 0;       // character position of the token in the band line
    int width = 0;       // characters, brackets included
    bool right = false;
    bool centred = false;
    QString mask;
    bool total = false;
    bool group = false;  // "^": the group field
};

// Columns of a band line; `heading` is the column-title line, `columns` the band dataset's
// columns for ".nn" tokens.
QList<AutoColumn> autoColumns(const QString& bandLine, const QString& heading, const QStringList& columns = {});

struct AutoLayoutOptions {
    QStringList columns;     // of the band dataset
    double charWidth = 1.8;  // mm per template character before fitting to the paper
    LayoutFont font{QStringLiteral("DejaVu Sans"), 8, false, false};
};

// The layout shown when a text report goes to the second screen: title, column
// captions on every page, one data band, group header and footer with totals for
// the "^" field, report totals and page numbers. A template without a record band
// raises a UserError.
Layout autoLayout(const QStringList& templateLines, const AutoLayoutOptions& options = {});

}  // namespace morvena::reports
