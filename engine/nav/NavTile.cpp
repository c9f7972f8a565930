/*
 * Frees tile data with dtFree, matching the allocator Detour uses.
 */
#include "engine/nav/NavTile.h"

#include <DetourAlloc.h>

namespace eng {

void NavTile::Free::operator()(unsigned char* data) const { dtFree(data); }

}  // namespace eng
