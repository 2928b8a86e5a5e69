#pragma once
// The drawn face of a ground: takes its outline from the ground's collider and its look
// from the arena style.
#include <vector>

#include "engine/core/Object.h"
#include "game/arena/SpriteShapeProfile.h"

namespace eng {
class SpriteShapeRenderer;
}

namespace sb {

class GroundShapeCustomize : public eng::Behaviour {
 public:
  // The shader property the edge colour is meant for.
  static constexpr const char* Color = "_color";

  bool edgeCaps = true;  // off for walls, ceilings and spinning parts

  void Fields(eng::FieldVisitor& v) override { v("edgeCaps", edgeCaps); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Applies the style's ground art and edge colour and switches the shape on.
  void SetColor(const SpriteShapeProfile& spriteShape, eng::Color edgeColor);

  // The caps laid along the upward edges by the last SetColor.
  int CapCount() const { return static_cast<int>(caps_.size()); }

 private:
  eng::SpriteShapeRenderer* Shape() const;
  void TakeOutlineFromCollider();
  void LayCaps(const SpriteShapeProfile& profile);
  std::vector<eng::Ref<eng::Object>> caps_;
};

}  // namespace sb
