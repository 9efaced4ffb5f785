#pragma once

#include "forms/listfilter.h"

#include <optional>

namespace morvena {

// The text of one filter-row edit of the banded list as a criterion of the
// filter box: "=" alone and "<>" alone test for an empty value, "a..b" is
// a range, a leading ">=", "<=", "<>", "<", ">" or "=" is the operator;
// otherwise the value is compared as typed (text with a trailing "%").
// nullopt for an empty text; `valid` false when the value does not fit
// the column (a number column holding letters, a bad date).
struct ParsedFilter {
    std::optional<FilterCriterion> criterion;
    bool valid = true;
};
ParsedFilter parseFilterCriterion(const FilterColumn& column, const QString& text);

}  // namespace morvena
