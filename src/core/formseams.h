#pragma once

#include "core/resultset.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace morvena {

class TFSDM;

// Another form of the program by class name, as the opener shows it.
struct FormRequest {
    QString className;
    int mode = 0;  // 0 list, 1 one record, -1 a new record, 2 detail
    bool modal = false;
    QString condition;
    QVariantList params;  // bound to the condition's "?" marks
    // The bare list of a table named by `className` rather than a form.
    bool tableList = false;
    // What the opened form is asked to make (a kind of paper or document).
    int kind = 0;
};

// A layout printed on named datasets.
struct PrintDataset {
    QString name;
    ResultSet rows;
};

struct PrintRequest {
    QString layout;
    QList<PrintDataset> datasets;
    bool withoutPreview = false;

    const PrintDataset* dataset(const QString& name) const;
};

// Whether the program has the form of a class, and opens it (the modal
// result; 0 when the form is missing or refused).
bool formAvailable(TFSDM& sdm, const QString& className);
int openForm(TFSDM& sdm, const FormRequest& request);
// Whether layouts can be printed in this installation, and prints one.
bool printAvailable(TFSDM& sdm);
void printLayout(TFSDM& sdm, const PrintRequest& request);

}  // namespace morvena
