#pragma once

namespace morvena {

class FormOpener;

// Registers the administration screens (configuration, users, groups,
// rights, log, messages, translations) with the program's form opener.
void registerAdminForms(FormOpener& forms);

}  // namespace morvena
