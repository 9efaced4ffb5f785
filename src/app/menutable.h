#pragma once

#include <QString>
#include <span>

namespace morvena {

struct MenuSwitches;

// When an item is shown, from the menu switches read at start.
enum class MenuRule { Always, ShiftTimes, HumanResources, CostDefinition, CostImport, SalaryReports };

// One item of the main menu. `path` names the menus from the menu bar down,
// separated by '|'; a path of one element is a command on the menu bar
// itself. `condition` is the extra condition a form opens with, "{C}"
// standing for the active company's number. `rights` lists the per-user
// switches (USER columns) the command needs, comma separated.
struct MenuItem {
    const char* path;
    const char* shortcut;
    const char* command;
    const char* condition = "";
    MenuRule rule = MenuRule::Always;
    const char* rights = "";
};

struct ToolButton {
    const char* caption;
    const char* objectName;
    const char* command;
    const char* condition = "";
};

std::span<const MenuItem> mainMenu();
std::span<const ToolButton> toolBar();

bool menuItemVisible(MenuRule rule, const MenuSwitches& switches);

// The condition of an item with the company filled in.
QString menuCondition(const char* condition, int companyId);

}  // namespace morvena
