/*
 * Translates a named menu of a form from a per-form language file, using the session's current
 * language as the section. The first QMenuBar or QMenu child with the given name is walked level
 * by level. Each item's text is replaced by a stored translation, and an item with no stored text
 * writes its current text into the file. The file is saved only when keys were added, and a failed
 * save is reported with the platform's error text.
 */
#include "forms/dialogs/translatemenu.h"

#include "core/inifile.h"
#include "core/installdir.h"
#include "core/tfsdm.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace morvena {

namespace {

// A sub-menu's own action usually has no name; the menu has it.
QString itemName(const QAction* a)
{
    if (!a->objectName().isEmpty())
        return a->objectName();
    // An item without a name of its own and without a sub-menu yields an empty name and is skipped
    // by the walk.
    return a->menu() ? a->menu()->objectName() : QString();
}

QList<QAction*> topLevelItems(QWidget* menu)
{
    if (auto* bar = qobject_cast<QMenuBar*>(menu))
        return bar->actions();
    if (auto* m = qobject_cast<QMenu*>(menu))
        return m->actions();
    return {};
}

}  // namespace

QString MenuLanguageFile(TFSDM& sdm, const QString& formName, const QString& menuName)
{
    // The file name joins the program's configuration name, the form, the menu and ".Ln2" under
    // "Lng/".
    return sdm.installDir().path(QStringLiteral("Lng/")
                                 + SafeFileName(Session::ConfigProgName + formName + menuName + QStringLiteral(".Ln2")));
}

void TranslateMenu(TFSDM& sdm, QWidget* owner, const QString& menuName)
{
    if (!owner)
        return;
    QWidget* menu = nullptr;
    // Only a menu bar or a menu with that name is used; other widgets sharing the name are passed
    // over.
    for (QWidget* w : owner->findChildren<QWidget*>(menuName))
        if (qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w)) {
            menu = w;
            break;
        }
    if (!menu)
        return;
    sdm.installDir().folder(QStringLiteral("Lng"));
    IniFile ini(MenuLanguageFile(sdm, owner->objectName(), menuName));
    ini.load();
    const QString section = sdm.session().CurrentLanguage;
    bool changed = false;

    // Level by level, so new keys land in the file in the same order.
    static const QString prefixes[] = {QStringLiteral("Menu "), QStringLiteral("..Menu "), QStringLiteral("...Menu ")};
    QList<QAction*> level = topLevelItems(menu);
    // Three prefixes mean three levels. For example, a top item MFile becomes key "Menu MFile",
    // and its sub-item MOpen becomes "..Menu MOpen". Items below the third level are gathered but
    // never translated.
    for (const QString& prefix : prefixes) {
        QList<QAction*> below;
        for (QAction* a : level) {
            if (a->isSeparator())
                continue;
            if (a->menu())
                below += a->menu()->actions();
            const QString name = itemName(a);
            if (name.isEmpty())
                continue;
            const QString key = prefix + name;
            const QString stored = ini.value(section, key);
            // An empty stored value counts as missing, so the current text is written back in its
            // place.
            if (!stored.isEmpty()) {
                a->setText(stored);
            } else {
                ini.setValue(section, key, a->text());
                changed = true;
            }
        }
        level = below;
    }
    if (changed && !ini.save()) {
        // The platform's own reason, as for any file that cannot be written.
        QFile f(ini.path());
        // The append open exists only to obtain errorString for the message, and nothing is
        // written through it.
        f.open(QIODevice::Append);
        sdm.ShowError(ini.path() + QStringLiteral(": ") + f.errorString());
    }
}

}  // namespace morvena
