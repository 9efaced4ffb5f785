#pragma once

#include <QString>
#include <stdexcept>

namespace morvena {

// An error raised inside a user action; carries a Turkish message.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A failed statement. The statement text is kept (already redacted) for logs.
class SqlError : public UserError {
public:
    SqlError(const QString& message, const QString& statement, bool connectionLost = false)
        : UserError(message), statement_(statement), connectionLost_(connectionLost) {}
    const QString& statement() const { return statement_; }
    // Connection errors carry "Bağlantı " in their message, which is how the
    // helpers recognise them (as the rest of the program does).
    bool connectionLost() const { return connectionLost_; }

private:
    QString statement_;
    bool connectionLost_;
};

}  // namespace morvena

namespace morvena {

// Stops an operation whose message has already been shown (like a silent
// abort): callers that display errors let it pass without a second box.
class SilentAbort : public UserError {
public:
    explicit SilentAbort(const QString& reason = {}) : UserError(reason) {}
};

}  // namespace morvena
