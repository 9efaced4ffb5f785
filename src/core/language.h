#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QObject;

namespace morvena {

class TFSDM;

// The LANGCAPT column of a language: ENGLISH 1, GERMAN 2, RUSSIAN 3. Any
// other language (TURKISH included) is 0 and switches no captions.
int LanguageColumn(const QString& language);

// The languages a user row may name in DIL, as the user form offers them.
const QStringList& UserLanguages();

// The property holding an object's caption: "windowTitle" for the form
// itself, "title" for group boxes and menus, "text" for labels, buttons and
// actions. Empty for objects without a caption (editors hold data, not
// captions).
QByteArray CaptionProperty(const QObject* object, const QObject* form);

// Sets the captions of the form's named objects from its LANGCAPT rows:
// column 0 is the designed Turkish caption, 1..5 the columns LANG1..LANG5.
// Objects that no longer exist and empty translations are skipped. Returns
// the captions set.
int ApplyCaptionLanguage(TFSDM& sdm, QObject* form, int column);

// What a list form does when shown: the session language's column, nothing
// for a language without one.
int ApplySessionLanguage(TFSDM& sdm, QObject* form);

// "Language Conversion Table": one LANGCAPT row per named object with a
// caption, only while the form has no rows. Returns the rows inserted.
int FillCaptionTable(TFSDM& sdm, QObject* form);

// The caption file of a form ("Lng/<form>.Lng"): one section per language,
// one key per named object holding its caption. Written from the form's
// captions under the language when missing (false when it cannot be).
bool WriteCaptionFile(QObject* form, const QString& path, const QString& language);
// Sets the captions the file gives for the language; returns how many.
int ApplyCaptionFile(QObject* form, const QString& path, const QString& language);

// "&Detay" of the translation table: after the question, every row with the
// same Turkish caption gets each non-empty translation (LANG1..LANG5 in
// order). False when the user said no.
bool TranslateCaptionInAllForms(TFSDM& sdm, const QString& caption, const QStringList& translations);

}  // namespace morvena
