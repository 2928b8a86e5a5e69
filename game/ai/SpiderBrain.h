#pragma once
// The computer creature's brain. For now it only keeps the difficulty and whether it has
// been told to fight; planning, fighting and weapon tactics come with the AI.
#include "engine/core/Object.h"
#include "game/shared/Singleton.h"

namespace sb {

class SpiderBrain : public eng::Behaviour {
 public:
  int difficult = 0;
  bool fighting = false;

  void Fields(eng::FieldVisitor& v) override {
    v("difficult", difficult);
    v("fighting", fighting);
  }
  void SetAIDifficult(int level) { difficult = level; }
  void StartFighting() { fighting = true; }
  void StopFighting() { fighting = false; }
};

}  // namespace sb
