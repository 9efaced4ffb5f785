#pragma once

#include <QString>

namespace morvena::reports {

// Files of the designer-report chooser. Each returns the new path; throws
// UserError when the file system refuses.

// "K&opyala": path + " Kopya " + n, n the first free number from 1.
QString copyLayoutFile(const QString& path);
// "Rapor Sil": into the sub-folder "SIL" as name + " Sil-" + n.
QString retireLayoutFile(const QString& path);
// "&Ad Değiştir": the same folder, the new name cleaned of separators.
QString renameLayoutFile(const QString& path, const QString& newName);

}  // namespace morvena::reports
