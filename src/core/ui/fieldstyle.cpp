/*
 * Two QLineEdit helpers: one installs a validator that rewrites every edit to Turkish upper case
 * and accepts it, the other switches to password echo with a fixed mask.
 */
#include "core/ui/fieldstyle.h"

#include "core/turkish.h"

#include <QLineEdit>
#include <QValidator>

namespace morvena::ui {

namespace {

class UpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        input = turkishUpper(input);
        // Keeps the cursor inside the rewritten text, whose length can differ from what was typed.
        pos = std::min<int>(pos, int(input.size()));
        return Acceptable;
    }
};

}  // namespace

void makeUpperCase(QLineEdit* edit) { edit->setValidator(new UpperCaseValidator(edit)); }

void maskAsPassword(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

}  // namespace morvena::ui
