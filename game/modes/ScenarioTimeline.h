#pragma once
// Plays creatures' timelines: the entries that are due, first thing in each physics step,
// so a creature acts on them in that same step, as it would on a player's input. Used by
// the scenario runner and by the lab's scripted demonstrations.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/modes/ScenarioCreature.h"
#include "game/modes/ScenarioFile.h"

namespace sb {

class ScenarioTimeline : public eng::Behaviour {
 public:
  struct Track {
    std::unique_ptr<ScenarioCreature> creature;
    std::vector<ScenarioInput> timeline;
    size_t next = 0;  // the first entry not yet played
    eng::Vec2 move;
    bool relative = false;
    float releaseFireAt = -1;  // when a "fireFor" press lets go; below 0: none pending
  };

  // Takes the creature over; returns it for reading.
  ScenarioCreature* Add(std::unique_ptr<ScenarioCreature> creature, std::vector<ScenarioInput> timeline);
  void FixedUpdate() override;

 private:
  std::vector<Track> tracks_;
};

}  // namespace sb
