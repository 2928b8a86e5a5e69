/*
 * Walks a content list in order and hands back the first Map component found on a template, not a
 * copy placed in a scene.
 */
#include "game/modes/ModeArenas.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/arena/Map.h"

namespace sb {

Map* FirstArenaOf(const char* list, const char* who) {
  try {
    for (eng::Object* t : eng::Assets::LoadTemplates(list))
      if (Map* map = t->GetComponent<Map>()) return map;
  } catch (const eng::AssetError& e) {
    eng::Log::Error(std::string(who) + ": " + e.what());
  }
  // A failed load ends up here too, so it logs twice: the cause, then the missing arena.
  eng::Log::Error(std::string(who) + ": no arena in the \"" + list + "\" list");
  return nullptr;
}

}  // namespace sb
