#pragma once

namespace morvena::reports {

// Paper orientation of every kind of printed report.
enum class Orientation { Portrait, Landscape };

}  // namespace morvena::reports
