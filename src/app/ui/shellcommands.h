#pragma once

namespace morvena {

class TFMain;

// Registers the main window's own commands: login, passwords, database
// location and company operations, payroll lock, service programs, fixed
// definitions, exit and the small tools.
void registerShellCommands(TFMain& main);

}  // namespace morvena
