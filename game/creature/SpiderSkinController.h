#pragma once
// The creature's look: one sprite set per skin name, drawn on the body, head, arms and
// legs, and the outfit pieces worn on top.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/economy/EquipmentProperty.h"

namespace sb {

class SpiderEquipmentRenderer;

struct SpiderSkinSprite {
  std::string skinName;
  eng::Color color;
  std::string body, body2, body3, head, hand1, hand2, hand3;
  std::string leg11, leg12, leg13, leg21, leg22, leg23, leg31, leg32, leg33;
  void Fields(eng::FieldVisitor& v);
};

class SpiderSkinController : public eng::Behaviour {
 public:
  using R = eng::Ref<eng::SpriteRenderer>;
  eng::Color spiderColor = eng::Color::White();
  std::vector<SpiderSkinSprite> SkinSprites;
  R renderBody, renderBody2, renderBody3, renderHead;
  R renderHand1, renderHand1_2, renderHand1_3, renderHand2, renderHand2_2, renderHand2_3;
  R renderHand3, renderHand3_2, renderHand3_3;
  R renderLeg11, renderLeg11_2, renderLeg12, renderLeg12_2, renderLeg13, renderLeg13_2;
  R renderLeg21, renderLeg21_2, renderLeg22, renderLeg22_2, renderLeg23, renderLeg23_2;
  R renderLeg31, renderLeg31_2, renderLeg32, renderLeg32_2, renderLeg33, renderLeg33_2;
  eng::Ref<SpiderEquipmentRenderer> renderSpiderEquipmentHead, renderSpiderEquipmentBody;
  std::vector<eng::Ref<SpiderEquipmentRenderer>> renderEquipmentGloves, renderEquipmentShoes;

  void Fields(eng::FieldVisitor& v) override;
  // Every entry with this name dresses the creature; an unknown name changes nothing.
  void SetSkin(const std::string& skinName);
  void EquipEquipment(const EquipmentProperty& piece);
  void UnEquipEquipmentAll();
};

}  // namespace sb
