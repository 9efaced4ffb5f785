#pragma once

#include "core/formseams.h"
#include "reports/render/layoutpass.h"

class QWidget;

namespace morvena {
class TFSDM;
}

namespace morvena::reports {

// "PDF Olarak Kaydet": a file under "Text" named after the title; empty
// when cancelled.
QString choosePdfPath(TFSDM& sdm, const QString& title);

// The preview of laid-out pages, with printing and "PDF Olarak Kaydet".
void showPreview(TFSDM& sdm, QWidget* parent, const PageModel& model, const QString& title);
// Prints the pages: on the printer named (else the station's fixed one)
// when it exists, else after the print dialog. False when cancelled.
bool printPages(TFSDM& sdm, QWidget* parent, const PageModel& model, const QString& title, const QString& printerName = {});
// Lays a layout out with a progress dialog that can cancel (nothing then).
std::optional<PageModel> layOutWithProgress(QWidget* parent, const Layout& layout, const LayoutInputs& inputs);
// As above, after the program's named objects are filled (title, filter
// summary, logo, period, user) and on the session's settings.
std::optional<PageModel> layOutFilled(TFSDM& sdm, QWidget* parent, Layout layout, const QList<DataSlot>& datasets,
                                      const QString& title, const QString& filterSummary, bool firstDesigner);

// The print seam of the program: a layout by name on named datasets, as the
// designer reports print (rights, missing layouts, the choice dialog,
// preview or print).
void printLayoutRequest(TFSDM& sdm, QWidget* parent, const PrintRequest& request);

}  // namespace morvena::reports

namespace morvena::reports {

enum class PrintChoice { Preview, Print, Design, Cancel };
// The choice before a designed report prints (users above level 5); tests
// replace it.
std::function<PrintChoice(QWidget* parent, bool mayDesign)>& printChoiceDialog();
// "FR Rapor Tasarım" before any designer opens; the refusal is shown.
bool mayDesignLayouts(TFSDM& sdm);
// Opens the layout designer on a file with the datasets whose fields it
// offers; empty where the designer is not part of the program.
std::function<void(QWidget* parent, const QString& path, const QList<DataSlot>& datasets)>& layoutDesigner();

}  // namespace morvena::reports
