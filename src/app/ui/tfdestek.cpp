/*
 * Builds the "Tanıtım ve Destek" dialog: one mouse-selectable label listing the title, version,
 * database, server or desktop mode, program folder and error log path, with a Close button.
 */
#include "app/ui/tfdestek.h"

#include "core/tfsdm.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace morvena {

TFDestek::TFDestek(TFSDM& sdm, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDestek"));
    setWindowTitle(QStringLiteral("Tanıtım ve Destek"));
    const Session& s = sdm.session();
    // A temporary database chosen for the session is shown in place of the connection's data
    // source name.
    const QString database = s.TempDatabaseName.isEmpty() ? sdm.DB().dataSourceName() : s.TempDatabaseName;
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("LBilgi"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Every inserted value is HTML-escaped, because the label renders rich text. A folder or
    // database name containing "<" or "&" would otherwise be read as markup.
    text->setText(QStringLiteral("<h3>%1</h3>"
                                 "<p>İnsan kaynakları, bordro ve personel devam kontrol programı.</p>"
                                 "<p>Sürüm: %2<br>Veritabanı: %3 (%4)<br>Program klasörü: %5</p>"
                                 "<p>Hata kayıtları: %6</p>")
                      .arg(Session::ApplicationTitle.toHtmlEscaped(), QCoreApplication::applicationVersion().toHtmlEscaped(),
                           database.toHtmlEscaped(),
                           s.SqlServerMode ? QStringLiteral("PostgreSQL sunucusu") : QStringLiteral("masaüstü dosyası"),
                           sdm.installDir().root().toHtmlEscaped(),
                           sdm.installDir().path(QStringLiteral("Errors/ErrorLog.Txt")).toHtmlEscaped()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close emits rejected, so exec returns Rejected; the dialog has no path that accepts.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
}

}  // namespace morvena
