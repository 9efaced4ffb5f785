/*
 * Builds the FIRMAZ list form on PFIRMA, ordered by id and showing only the companies
 * companyRestrictionCondition allows for this session. Each entry of the field table gives one
 * list column, and each entry but FIRMAID also gets a record editor, so the id is shown but not
 * edited here.
 */
#include "app/admin/firmaz.h"

#include "core/companyrestriction.h"
#include "forms/tddset.h"
#include "forms/ui/tfstddao.h"

namespace morvena {

TFStdDao* makeCompanyDeclarationFields(TFSDM& sdm, QWidget* parent)
{
    auto* form = new TFStdDao(sdm, QStringLiteral("FIRMAZ"), QStringLiteral("FIRMAZ"), parent);
    TDDSet& ds = form->listDataset();
    ds.eTableName = QStringLiteral("PFIRMA");
    ds.eOrder = QStringLiteral("FIRMAID");
    // The restriction text is built once, when the form is made.
    ds.eFilter = companyRestrictionCondition(sdm);
    const struct {
        const char* field;
        const char* label;
        int width;
    } fields[] = {{"FIRMAID", "No", 50},          {"KISAADI", "Kodu", 90},      {"UNVAN", "Firma Ünvanı", 260},
                  {"SSKSICILNO", "Sicil No", 180}, {"SSKCD", "CD", 50},          {"MMARACINO", "Aracı No", 80},
                  {"ADRES1", "Adres I", 200},     {"ADRES2", "Adres II", 200}, {"VDNO", "VD No", 110}};
    QList<ListGrid::Column> columns;
    for (const auto& f : fields) {
        columns.push_back({QString::fromLatin1(f.field), QString::fromUtf8(f.label), f.width});
        if (qstrcmp(f.field, "FIRMAID") != 0)
            form->addFieldEditor(QString::fromLatin1(f.field), QString::fromUtf8(f.label));
    }
    form->setListColumns(columns);
    return form;
}

}  // namespace morvena
