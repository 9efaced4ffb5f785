#pragma once

class QLineEdit;

namespace morvena::ui {

// Every typed or pasted letter becomes upper case (Turkish rules), so codes
// and passwords set and checked through the login forms are upper-case text.
void makeUpperCase(QLineEdit* edit);

// Hides the text behind "*" whatever the style's own character.
void maskAsPassword(QLineEdit* edit);

}  // namespace morvena::ui
