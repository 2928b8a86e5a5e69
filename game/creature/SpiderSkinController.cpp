/*
 * A skin and an outfit take separate paths and can be changed in either order. SetSkin copies the
 * sprites of the matching entry into the renderers and keeps its colour in spiderColor, which the
 * health system uses to tint the blood. EquipEquipment picks the spot by the type of the piece and
 * leaves the switching of objects to the SpiderEquipmentRenderer there.
 */
#include "game/creature/SpiderSkinController.h"

#include "game/creature/SpiderEquipmentRenderer.h"
#include "game/shared/Singleton.h"

namespace sb {

// Names and members are paired by hand, so a new sprite has to be added here, in the struct and in
// SetSkin.
void SpiderSkinSprite::Fields(eng::FieldVisitor& v) {
  v("skinName", skinName);
  v("color", color);
  v("body", body);
  v("body2", body2);
  v("body3", body3);
  v("head", head);
  v("hand1", hand1);
  v("hand2", hand2);
  v("hand3", hand3);
  v("leg11", leg11);
  v("leg12", leg12);
  v("leg13", leg13);
  v("leg21", leg21);
  v("leg22", leg22);
  v("leg23", leg23);
  v("leg31", leg31);
  v("leg32", leg32);
  v("leg33", leg33);
}

// spiderColor is left out because SetSkin fills it; until then it stays white.
void SpiderSkinController::Fields(eng::FieldVisitor& v) {
  v("SkinSprites", SkinSprites);
  v("renderBody", renderBody);
  v("renderBody2", renderBody2);
  v("renderBody3", renderBody3);
  v("renderHead", renderHead);
  v("renderHand1", renderHand1);
  v("renderHand1_2", renderHand1_2);
  v("renderHand1_3", renderHand1_3);
  v("renderHand2", renderHand2);
  v("renderHand2_2", renderHand2_2);
  v("renderHand2_3", renderHand2_3);
  v("renderHand3", renderHand3);
  v("renderHand3_2", renderHand3_2);
  v("renderHand3_3", renderHand3_3);
  v("renderLeg11", renderLeg11);
  v("renderLeg11_2", renderLeg11_2);
  v("renderLeg12", renderLeg12);
  v("renderLeg12_2", renderLeg12_2);
  v("renderLeg13", renderLeg13);
  v("renderLeg13_2", renderLeg13_2);
  v("renderLeg21", renderLeg21);
  v("renderLeg21_2", renderLeg21_2);
  v("renderLeg22", renderLeg22);
  v("renderLeg22_2", renderLeg22_2);
  v("renderLeg23", renderLeg23);
  v("renderLeg23_2", renderLeg23_2);
  v("renderLeg31", renderLeg31);
  v("renderLeg31_2", renderLeg31_2);
  v("renderLeg32", renderLeg32);
  v("renderLeg32_2", renderLeg32_2);
  v("renderLeg33", renderLeg33);
  v("renderLeg33_2", renderLeg33_2);
  v("renderSpiderEquipmentHead", renderSpiderEquipmentHead);
  v("renderSpiderEquipmentBody", renderSpiderEquipmentBody);
  v("renderEquipmentGloves", renderEquipmentGloves);
  v("renderEquipmentShoes", renderEquipmentShoes);
}

namespace {
// Skips a renderer that is not set, so a creature without some of the parts can still be dressed.
void Put(const eng::Ref<eng::SpriteRenderer>& r, const std::string& sprite) {
  if (auto* s = r.get()) s->sprite = sprite;
}
}  // namespace

void SpiderSkinController::SetSkin(const std::string& skinName) {
  // Does not stop at the first match, so of two entries with the same name the later one decides
  // colour and sprites.
  for (const SpiderSkinSprite& e : SkinSprites) {
    if (e.skinName != skinName) continue;
    spiderColor = e.color;
    Put(renderBody, e.body);
    Put(renderBody2, e.body2);
    Put(renderBody3, e.body3);
    Put(renderHead, e.head);
    // Arms go in threes: renderHand1, renderHand1_2 and renderHand1_3 all take hand1. The list
    // holds addresses so that the references themselves are not copied.
    for (auto* r : {&renderHand1, &renderHand1_2, &renderHand1_3}) Put(*r, e.hand1);
    for (auto* r : {&renderHand2, &renderHand2_2, &renderHand2_3}) Put(*r, e.hand2);
    for (auto* r : {&renderHand3, &renderHand3_2, &renderHand3_3}) Put(*r, e.hand3);
    // Legs go in pairs: leg11 is drawn by renderLeg11 and renderLeg11_2, and so on, so nine
    // sprites fill eighteen renderers.
    Put(renderLeg11, e.leg11);
    Put(renderLeg11_2, e.leg11);
    Put(renderLeg12, e.leg12);
    Put(renderLeg12_2, e.leg12);
    Put(renderLeg13, e.leg13);
    Put(renderLeg13_2, e.leg13);
    Put(renderLeg21, e.leg21);
    Put(renderLeg21_2, e.leg21);
    Put(renderLeg22, e.leg22);
    Put(renderLeg22_2, e.leg22);
    Put(renderLeg23, e.leg23);
    Put(renderLeg23_2, e.leg23);
    Put(renderLeg31, e.leg31);
    Put(renderLeg31_2, e.leg31);
    Put(renderLeg32, e.leg32);
    Put(renderLeg32_2, e.leg32);
    Put(renderLeg33, e.leg33);
    Put(renderLeg33_2, e.leg33);
  }
}

// A new piece replaces the old one of its type, because SetEquipment hides the pieces with other
// ids. Other types keep what they wear.
void SpiderSkinController::EquipEquipment(const EquipmentProperty& piece) {
  switch (piece.type) {
    case EquipmentType::Hat:
      if (auto* r = renderSpiderEquipmentHead.get()) r->SetEquipment(piece.id);
      break;
    case EquipmentType::Coat:
      if (auto* r = renderSpiderEquipmentBody.get()) r->SetEquipment(piece.id);
      break;
    // Gloves and shoes have a list of spots, and the same id goes to each, so they change
    // together.
    case EquipmentType::Gloves:
      for (auto& g : renderEquipmentGloves)
        if (auto* r = g.get()) r->SetEquipment(piece.id);
      break;
    case EquipmentType::Shoes:
      for (auto& s : renderEquipmentShoes)
        if (auto* r = s.get()) r->SetEquipment(piece.id);
      break;
  }
}

// An id of -1 means bare: it hides each piece that has another id. It is also the default id of a
// piece, and one left at that default would be shown here, so outfit pieces need an id of their
// own.
void SpiderSkinController::UnEquipEquipmentAll() {
  if (auto* r = renderSpiderEquipmentHead.get()) r->SetEquipment(-1);
  if (auto* r = renderSpiderEquipmentBody.get()) r->SetEquipment(-1);
  for (auto& g : renderEquipmentGloves)
    if (auto* r = g.get()) r->SetEquipment(-1);
  for (auto& s : renderEquipmentShoes)
    if (auto* r = s.get()) r->SetEquipment(-1);
}

SB_COMPONENT(SpiderSkinController)

}  // namespace sb
