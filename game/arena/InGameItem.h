#pragma once
// A buff item lying in the arena. It fades in, can be taken from a second after it
// appears, and goes to the first creature allowed to take items that touches it; the
// creature applies the effect, the item plays its sound and effect and fades away.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/Interfaces.h"

namespace sb {

class PhaseInEffect;

class InGameItem : public eng::Behaviour, public Item {
 public:
  using ItemType = sb::ItemType;
  static constexpr const char* kCanTakeCall = "CanTake";
  static constexpr float kTakeableAfter = 1;
  static constexpr float kPhaseInSpeed = 1;
  static constexpr float kDissolveSpeed = 2;
  static constexpr float kGoneAfter = 2;

  // The picture shown for a kind of item, and the sound it makes when taken (empty:
  // the template's own).
  struct TypeWithSprite {
    ItemType type = ItemType::Heal;
    std::string sprite;
    std::string sound;
    void Fields(eng::FieldVisitor& v) {
      v("type", type);
      v("sprite", sprite);
      v("sound", sound);
    }
  };

  std::vector<TypeWithSprite> typeWithSpritesData;
  ItemType type = ItemType::Heal;
  eng::SpriteRenderer* _renderer = nullptr;  // on the same object, found at creation
  PhaseInEffect* _phaseInEffect = nullptr;   // likewise
  bool _canTake = false;
  eng::Ref<eng::AudioSource> pickUpSound;
  eng::Ref<eng::ParticleSystem> pickUpFX;

  void Fields(eng::FieldVisitor& v) override {
    v("typeWithSpritesData", typeWithSpritesData);
    v("itemType", type);  // "type" names the component
    v("pickUpSound", pickUpSound);
    v("pickUpFX", pickUpFX);
  }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;

  // Gives the item its kind and shows that kind's picture (of several, the last).
  void SetType(ItemType t);
  ItemType Kind() const override { return type; }
  // The picture listed for a kind; empty when there is none.
  std::string SpriteOf(ItemType t) const;
  // The entry of a kind (of several, the last); none when it has none.
  const TypeWithSprite* EntryOf(ItemType t) const;
  // A creature has taken it; it is on its way out.
  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};

// A pick-up marker without an effect: the first thing that could take items to touch it
// (allowed to or not) makes it fade away.
class SpawnItem : public eng::Behaviour {
 public:
  static constexpr const char* kCanTakeCall = "CanTake";
  static constexpr float kDissolveSpeed = 4;

  PhaseInEffect* _phaseInEffect = nullptr;  // on the same object, found at creation
  bool canTake = false;

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};

}  // namespace sb
