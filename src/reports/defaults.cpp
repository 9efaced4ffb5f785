/*
 * Lists the report files embedded under ":/defaults/" and copies the ones the user lacks into the
 * installation folder, keeping their relative paths. Files that already exist are skipped.
 */
#include "reports/defaults.h"

#include "core/installdir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// Registers the embedded resource. It is kept outside the namespace because Q_INIT_RESOURCE cannot
// be used inside one.
static void initShippedReports() { Q_INIT_RESOURCE(report_defaults); }

namespace morvena::reports {

namespace {
const QString kRoot = QStringLiteral(":/defaults/");
}

QStringList shippedReportFiles()
{
    initShippedReports();
    QStringList out;
    for (QDirIterator it(kRoot, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        out << it.next().mid(kRoot.size());
    out.sort();
    return out;
}

QStringList installDefaultReports(const InstallDir& home)
{
    QStringList copied;
    for (const QString& relative : shippedReportFiles()) {
        // Names match the user's files whatever their case.
        const QString target = home.path(relative);
        if (QFileInfo::exists(target))
            continue;
        home.folder(QFileInfo(relative).path());
        const QString path = home.path(relative);
        if (QFile::copy(kRoot + relative, path)) {
            // A copy taken from a resource is read-only, so owner write is given back to let the
            // user edit it.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            copied << relative;
        }
    }
    return copied;
}

}  // namespace morvena::reports
