/*
 * Keeps the particles, light and force field of one blade in step with a single size and force.
 * Resize and ChangeColor act at once, while a change of force reaches the light gradually through
 * FixedUpdate. Calls may come before Awake, so the methods that need the sibling components look
 * them up through Find first.
 */
#include "game/weapons/ParticleField.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "game/shared/Singleton.h"

namespace sb {

// The force field's collider sits on an object scaled six times.
constexpr float kFieldScale = 6;

void ParticleField::Awake() { Find(); }

// The blade shapes its field while it is being made, before the field's own Awake.
void ParticleField::Find() {
  // The lookup runs once, because a second one would take a brightness already altered by
  // FixedUpdate as the base.
  if (found_) return;
  found_ = true;
  _light2D = GetComponent<eng::Light2D>();
  _particleSystem = GetComponent<eng::ParticleSystem>();
  if (_light2D) _baseLightIntensity = _light2D->intensity;
}

void ParticleField::FixedUpdate() {
  // A zero base force would divide by zero below, so the light then keeps its brightness.
  if (!_light2D || _baseForce == 0) return;
  // Brightness follows the ratio of forces: base 10, force 15 and base light 2 aim at 3, about
  // five steps away at 0.2 a step.
  float wanted = force / _baseForce * _baseLightIntensity;
  _light2D->intensity = eng::Mathf::MoveTowards(_light2D->intensity, wanted, kLightStep);
}

void ParticleField::Resize(eng::Vec2 size) {
  Find();
  if (_particleSystem) {
    _particleSystem->shape.shapeType = eng::ParticleShapeType::Box;
    _particleSystem->shape.scale = {size.x, size.y, 1};
    // The box is centred at half its height, so the blade grows from the hilt and not both ways.
    _particleSystem->shape.position = {0, size.y / 2, 0};
    // Emission follows the area: 0.5 by 4 at a rate of 10 gives 20. The clamp keeps it between 10
    // and 10000 there, so a blade of no size still emits.
    float rate = size.x * size.y * static_cast<float>(particleEmissionRate);
    _particleSystem->emission.rateOverTime =
        std::clamp(rate, static_cast<float>(particleEmissionRate), particleEmissionRate * 1000.f);
  }
  if (forceField) forceField->ResizeField(size / kFieldScale, eng::Vec2(0, size.y / 2) / kFieldScale);
  if (_light2D && _light2D->lightType == eng::Light2DType::Freeform) {
    // Half the width of the light, which is thus three times as wide as the blade.
    float w = size.x * 1.5f;
    _light2D->shapePath = {{-w, 0}, {w, 0}, {w, size.y}, {-w, size.y}};
  }
  _size = size;
}

void ParticleField::ChangeColor(eng::Color color) {
  Find();
  if (_light2D) _light2D->color = color;
  if (_particleSystem) _particleSystem->main.startColor = color;
}

void ParticleField::SetBaseForce(float newForce) {
  // Also drops any extra force set earlier.
  _baseForce = force = newForce;
  if (forceField) forceField->force = newForce;
}

void ParticleField::ModifyForce(float extraForce) {
  // Extra force counts from the base and does not add up: base 10 with 5 and then 3 ends at 13.
  force = _baseForce + extraForce;
  if (forceField) forceField->force = force;
}

void ParticleField::ResetForce() { ModifyForce(0); }

void ParticleField::SetOn(bool on) {
  if (gameObject()->activeSelf() != on) gameObject()->SetActive(on);
}

}  // namespace sb

using sb::ParticleField;
SB_COMPONENT(ParticleField)
