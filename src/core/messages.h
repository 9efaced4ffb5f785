#pragma once

#include <QString>
#include <QVariantList>

namespace morvena {

class TFSDM;

// A condition for a list dataset with the values of its "?" marks.
struct BoundCondition {
    QString text;
    QVariantList params;
};

// Unread messages addressed to a user.
int UnreadMessageCount(TFSDM& sdm, const QString& userCode);

// The message list's condition: the user's unread messages, or all of them
// when read ones are shown too.
BoundCondition MessageListCondition(const QString& userCode, bool showRead);

// One unread message from the session user, sent now. The text is trimmed;
// an empty recipient is refused with the form's message (UserError).
void SendMessage(TFSDM& sdm, const QString& recipient, const QString& text);

// "Herkese Gönder": one message to every row of the user table (group rows
// and the sender included), in one transaction. Returns the rows written.
int SendToEverybody(TFSDM& sdm, const QString& text);

// "&Okudum": the message leaves the unread list.
void MarkMessageRead(TFSDM& sdm, int messageId);

}  // namespace morvena
