#pragma once

#include "forms/listexport.h"
#include "forms/listfilter.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QMenuBar;
class QWidget;

namespace morvena {

class StdListForm;
class TDDSet;

// What the list forms hand over to screens of other areas (reports,
// designers, rights, log, languages, tools). An empty entry leaves its
// command disabled.
struct ListFormSeams {
    // Record print of TFStdAdo/TFStdDao with the print formats of the design
    // file as (display name, template name); the receiver lets the user
    // choose when there are several, and prints nothing when cancelled.
    std::function<void(StdListForm& form, const QList<QPair<QString, QString>>& formats)> printRecord;
    // TFStdDev's print: the designer-report chooser on "RPRTSR/<form>/".
    std::function<void(StdListForm& form, const QString& folder)> chooseDesignerReport;
    // "Listele": the list report of the current page.
    std::function<void(StdListForm& form)> listReport;
    // A text template run on one dataset (the detail page's print and list).
    std::function<void(StdListForm& form, const QString& templatePath, TDDSet& dataset)> textReport;
    // "Rapor Tasarım": the report design form on a statement.
    std::function<void(const QString& commandText)> reportDesign;
    // "Form Dizayn Aktif": the runtime designer on the record page.
    std::function<void(StdListForm& form, QWidget* root)> formDesigner;
    // "Language Conversion Table" and the language switches (column 1-3, 0 back).
    std::function<void(const QString& formName)> languageTable;
    std::function<void(StdListForm& form, int languageColumn)> switchLanguage;
    // "Menu Oluştur": true when the menus changed.
    std::function<bool(StdListForm& form, QMenuBar* menu)> menuDesigner;
    // The rights form of the calling form's family, titled with its caption,
    // on its condition.
    std::function<void(StdListForm& form, const SqlCondition& condition)> rightsForm;
    // The log list on a condition.
    std::function<void(const SqlCondition& condition)> logList;
    // "Form Tasarım  Kaydını Göster": the form-list editor.
    std::function<void(const SqlCondition& condition)> formListEditor;
    // Column chooser: both lists are edited in place; false when cancelled.
    std::function<bool(QStringList& available, QStringList& chosen)> columnChooser;
    std::function<void(const QString& formName)> help;
    std::function<void()> addressBook;
    std::function<void()> calculator;
    // A design, template or caption file in the text editor; afterClose
    // (may be empty) runs when the user closes the editor.
    std::function<void(const QString& path, const std::function<void()>& afterClose)> textEditor;
    // "Aktif Parametreler".
    std::function<void()> activeParameters;
    // The spreadsheet export of the program (not the grid's own file export).
    std::function<void(const ExportTable& table)> spreadsheetExport;
    // Opens an exported file; the desktop's default program unless replaced.
    std::function<void(const QString& path)> openFile;
};

// The seams every new list form starts with; the program fills them once.
ListFormSeams& defaultListFormSeams();

}  // namespace morvena
