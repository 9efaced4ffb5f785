/*
 * Fills the process-wide default ListFormSeams with callbacks that capture the main window, the
 * data module and the form opener by reference. Those objects must therefore outlive every list
 * form that uses the seams. Most callbacks open a form modally through FormOpener, passing on the
 * caller's condition text and bound parameters. The rest call dialogs, the text editor, or a
 * command of the main window.
 */
#include "app/ui/listformseams.h"

#include "app/ui/formopener.h"
#include "app/ui/tfeditor.h"
#include "app/ui/tfmain.h"
#include "app/ui/tfparams.h"
#include "core/language.h"
#include "core/sqlerror.h"
#include "core/tfsdm.h"
#include "forms/dialogs/tfhelp.h"
#include "forms/dialogs/tfkolond.h"
#include "forms/ui/listseams.h"
#include "forms/ui/stdlistform.h"
#include "forms/ui/tfstdado.h"

#include <QCoreApplication>

namespace morvena {

void installListFormSeams(TFMain& main, FormOpener& forms)
{
    TFSDM& sdm = main.sdm();
    ListFormSeams& s = defaultListFormSeams();
    s.help = [&sdm](const QString& formName) { TFHelp::showHelp(sdm, formName); };
    // Both lists are passed by reference to the chooser, and its return value is handed back to
    // the list form.
    s.columnChooser = [&main](QStringList& available, QStringList& chosen) { return TFKolonD::choose(&main, available, chosen); };
    // The older forms (TFStdDao among them) have the older rights form, from
    // which the older user and group forms are reached.
    s.rightsForm = [&forms](StdListForm& form, const SqlCondition& condition) {
        // TFStdAdo-based forms get TFYetkiT; all other list forms get TFYetkiTDev.
        const QString rights = qobject_cast<TFStdAdo*>(&form) ? QStringLiteral("TFYetkiT") : QStringLiteral("TFYetkiTDev");
        forms.OpenForm(rights, 0, true, condition.text, condition.params);
    };
    s.logList = [&forms](const SqlCondition& condition) {
        forms.OpenForm(QStringLiteral("TFLog"), 0, true, condition.text, condition.params);
    };
    s.languageTable = [&sdm, &forms](const QString& formName) {
        // The form's name is bound to the single ? placeholder, so only that form's captions are
        // listed.
        forms.OpenForm(QStringLiteral("TFDilCeviri"), 0, true, QStringLiteral("FORMNAME = ?"), {formName});
        Q_UNUSED(sdm)
    };
    s.switchLanguage = [&sdm](StdListForm& form, int column) { ApplyCaptionLanguage(sdm, &form, column); };
    s.textEditor = [&main](const QString& path, const std::function<void()>& afterClose) {
        TFEditor* editor = TFEditor::showEditor(&main);
        if (!editor->openFile(path))
            editor->saveFile(path);  // a new file is made where the program looks for it
        editor->whenClosed(afterClose);
    };
    s.calculator = [&main] { main.runCommand(QStringLiteral("calculator")); };
    s.activeParameters = [&main] {
        // mid(1) drops the program path, leaving only the command-line arguments.
        TFParams window(activeParameterList(main.sdm(), main.menuSwitches(), QCoreApplication::arguments().mid(1)), &main);
        window.exec();
    };
}

}  // namespace morvena
