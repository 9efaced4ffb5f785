#pragma once

#include <QApplication>
#include <functional>

namespace morvena {

// Runs one delivery; an error that escapes it is handed to `report` once and
// the delivery counts as not handled. Returns what the delivery returned.
bool deliverGuarded(const std::function<bool()>& deliver, const std::function<void(const QString&)>& report);

// The program's application object: no error that escapes a command or an
// event handler ends the program. It is reported once, the command ends,
// and the program stays usable.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    // Where escaped errors go (the error report once the data module exists).
    void setReporter(std::function<void(const QString&)> report) { report_ = std::move(report); }
    void report(const QString& text);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void(const QString&)> report_;
};

}  // namespace morvena
