#pragma once
// The arenas the special modes play on come from content lists of their own.
namespace sb {

class Map;

// The first template of the content list `list` that is an arena; none (and an error
// logged under `who`) when the list is missing, cannot be read or holds no arena.
Map* FirstArenaOf(const char* list, const char* who);

}  // namespace sb
