/*
 * Times a repeating task by drawing each next due time at random: a CDTime of 10 gives 9 to 11
 * seconds.
 */
#include "game/ai/TodoTask.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace sb {

void TodoTask::SetCoolDown(float currentTime) { _timeDo = currentTime + CDTime * eng::Random::Range(0.9f, 1.1f); }

bool TodoTask::IsCoolDownAndSetCoolDown(float currentTime) {
  if (!(currentTime > _timeDo)) return false;
  _timeDo = eng::Time::time() + CDTime * eng::Random::Range(0.9f, 1.1f);
  return true;
}

}  // namespace sb
