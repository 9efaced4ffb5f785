#pragma once

#include <QString>

class QWidget;

namespace morvena {

class TFSDM;

// The menu language file of a form's menu:
// "Lng/<ConfigProgName><form name><menu name>.Ln2" under the installation
// folder.
QString MenuLanguageFile(TFSDM& sdm, const QString& formName, const QString& menuName);

// Sets the captions of the owner's menu (a menu bar or a menu named
// menuName) from its language file, section CurrentLanguage. Items of the
// first three levels are read under "Menu ", "..Menu " and "...Menu " + the
// item's name; a missing or empty value is written back with the current
// caption so a translator finds every caption in the file. Deeper items are
// left alone. Nothing happens when the owner has no such menu.
void TranslateMenu(TFSDM& sdm, QWidget* owner, const QString& menuName);

}  // namespace morvena
