#pragma once

namespace morvena {

// Rounds to `decimals` places: a positive half (within 1e-10 of it after
// scaling) goes up, a negative half to the even neighbour, the rest to the
// nearest value.
double RoundAmount(double x, int decimals);
// Two decimals; a value within 1e-10 of a half cent goes up.
double RoundCents(double x);

}  // namespace morvena
