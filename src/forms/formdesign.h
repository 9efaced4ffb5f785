#pragma once

#include <QString>
#include <QStringList>
#include <QMap>

namespace morvena {

class TFSDM;
class TDDSet;

// The design record of a banded-grid list form (table FORMLAR, one row per
// form). Values are read and written with bound parameters.
struct FormDesign {
    QString formName;          // FORMADI: the form's component name
    QString caption;
    bool maximised = false;    // WSTATE = 2
    int maxRows = 1000;        // MAXKAYIT
    QString listTitle, recordTitle, detailTitle;  // LBASLIK, KBASLIK, DBASLIK
    int width = 0, height = 0;
    bool listEditing = false, detailEditing = false;  // LGIRIS, DGIRIS
    QString dateColumn;        // TARIHALANI
    QString tabColumn;         // TABALAN
    int tabWidth = 0;
    QString tabSql;            // TABSQL
    QStringList tabs;          // TABS, one per line
    QMap<QString, QString> labels;  // ETIKETLER: component name -> text
    QStringList requiredFields;     // ZORUNLUALAN
};

// What the form as designed brings when it has no row yet.
struct FormDefaults {
    QString formName, caption;
    bool maximised = false;
    bool listEditing = false, detailEditing = false;
    QString tableName, filter, columns, order;  // the list dataset's e… properties
    int width = 0, height = 0;
    QString dateBarCaption;    // the date bar's caption: the default date column
};

// Reads the form's row, creating it from the defaults when missing (then the
// row is read again; when it still is missing the defaults are returned).
FormDesign readFormDesign(TFSDM& sdm, const FormDefaults& defaults);

// ETIKETLER as stored: "Name=Text;" pairs.
QMap<QString, QString> parseLabels(const QString& stored);
QString formatLabels(const QMap<QString, QString>& labels);
// Replaces one label's text in the form's row.
void saveLabel(TFSDM& sdm, const QString& formName, const QString& component, const QString& text);

// ZORUNLUALAN as stored: "F1,F2,".
void saveRequiredFields(TFSDM& sdm, const QString& formName, const QStringList& fields);

// "Form Tasarımını Orjinale Çevir": the form's FORMDETAY and FORMLAR rows go.
void deleteFormDesign(TFSDM& sdm, const QString& formName);

// The grid layout file of a form: "Tnm/<user>/<Form>2.tnm" when layouts are
// per user (CONFIG "Formlar" / "Kolon Dizaynlari Kullaniciya Gore Degissin",
// default "1"), else "Tnm/<Form>2.tnm". The folder is made when missing.
QString gridLayoutPath(TFSDM& sdm, const QString& formName);

}  // namespace morvena
