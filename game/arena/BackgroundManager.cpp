/*
 * Switches the listed backdrops by index and reads the shown one back from the objects themselves,
 * with no stored index to fall out of step.
 */
#include "game/arena/BackgroundManager.h"

namespace sb {

SB_COMPONENT(BackgroundManager)

void BackgroundManager::LoadBackground(int id) {
  if (id >= static_cast<int>(bgs.size())) id = 0;
  for (size_t i = 0; i < bgs.size(); ++i)
    if (bgs[i]) bgs[i]->SetActive(static_cast<int>(i) == id);
}

// No index equals -1, so every backdrop is switched off.
void BackgroundManager::RemoveBackground() { LoadBackground(-1); }

int BackgroundManager::Current() const {
  for (size_t i = 0; i < bgs.size(); ++i)
    if (bgs[i] && bgs[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

}  // namespace sb
