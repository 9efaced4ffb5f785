/*
 * Keeps exceptions from escaping Qt's event delivery. notify runs each delivery through
 * deliverGuarded, which turns a caught exception into a single report call and a false return.
 * report sends the text to the installed reporter, or to a critical message box when no reporter
 * is set.
 */
#include "app/ui/guardedapplication.h"

#include "core/sqlerror.h"

#include <QMessageBox>
#include <cstdio>

namespace morvena {

bool deliverGuarded(const std::function<bool()>& deliver, const std::function<void(const QString&)>& report)
{
    try {
        return deliver();
    } catch (const SilentAbort&) {
        // Already said where it happened.
    } catch (const UserError& e) {
        report(e.message());
    } catch (const std::exception& e) {
        report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(QStringLiteral("Beklenmeyen bir hata oluştu."));
    }
    // Every caught error ends here as false; a SilentAbort also gives false but reports nothing.
    return false;
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void GuardedApplication::report(const QString& text)
{
    if (report_) {
        // The report itself must not throw its way out of the event loop.
        deliverGuarded(
            [&] {
                report_(text);
                return true;
            },
            [](const QString& t) { std::fprintf(stderr, "%s\n", t.toUtf8().constData()); });
        return;
    }
    // This is used only until a reporter is set.
    QMessageBox::critical(nullptr, applicationDisplayName(), text);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return deliverGuarded([&] { return QApplication::notify(receiver, event); }, [this](const QString& t) { report(t); });
}

}  // namespace morvena
