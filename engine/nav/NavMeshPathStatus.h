#pragma once

namespace eng {

// Complete: the path ends at the destination. Partial: it ends at the reachable point nearest to it.
// Invalid: no path (no destination, or none near the navigation mesh).
enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

}  // namespace eng
