#pragma once

#include <QString>
#include <optional>

namespace morvena {

class TFSDM;
class TDDSet;

// Modes a form is opened in: list, one record (modal edit), a new record, detail.
enum FormMode { fmNewRecord = -1, fmList = 0, fmRecord = 1, fmDetail = 2 };

// The right to open a form with a caption in a mode: the refusal message, or
// nothing when it may open (always while the security system is off).
std::optional<QString> openFormRefusal(TFSDM& sdm, const QString& caption, int mode);

// What opening in a mode does to the form's list dataset: a new record, the
// one record of the condition (a new one when none matches, after a
// warning), or the list restricted by the condition.
void applyOpenMode(TDDSet& ds, int mode, const QString& condition);

}  // namespace morvena
