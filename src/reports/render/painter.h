#pragma once

#include "reports/render/layout.h"
#include "reports/render/layoutpass.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace morvena::reports {

// The family to draw with: the asked one when installed, else DejaVu Sans.
QString availableFamily(const QString& family);
// A layout font as a QFont (point size as given, no hinting so sizes scale evenly).
QFont layoutQFont(const LayoutFont& font);

// Draws one page into `target` (device coordinates) of any paint device:
// the preview's widget or image, a QPrinter, a QPdfWriter.
void paintPage(QPainter& painter, const PageModel& model, int page, const QRectF& target);

// Writes every page to a PDF with its fonts embedded; a failure raises a UserError naming the file.
void writePdf(const PageModel& model, const QString& path, const QString& title = {});

}  // namespace morvena::reports
