#pragma once
// One spot on the creature where outfit pieces can show: one piece object per outfit id.
#include <vector>

#include "engine/core/Object.h"

namespace sb {

struct SpiderEquipmentRendererPiece {
  int id = -1;
  eng::Ref<eng::Object> piece;
  void Fields(eng::FieldVisitor& v) {
    v("id", id);
    v("piece", piece);
  }
};

class SpiderEquipmentRenderer : public eng::Behaviour {
 public:
  std::vector<SpiderEquipmentRendererPiece> pieces;
  void Fields(eng::FieldVisitor& v) override { v("pieces", pieces); }
  // Shows exactly the pieces with this id.
  void SetEquipment(int id);
};

}  // namespace sb
