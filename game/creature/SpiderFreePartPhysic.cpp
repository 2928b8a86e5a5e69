/*
 * Awake finds the controller above and, through it, the stabilizer and the health; each physics
 * step then reads their state and decides whether the relative joint should hold.
 */
#include "game/creature/SpiderFreePartPhysic.h"

#include "game/creature/SpiderController.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/creature/Stabilizer.h"
#include "game/shared/Singleton.h"

namespace sb {

void SpiderFreePartPhysic::Awake() {
  _controller = GetComponentInParent<SpiderController>();
  _stabilizer = _controller ? _controller->GetComponent<Stabilizer>() : nullptr;
  _health = _controller ? _controller->GetComponentInChildren<SpiderHealthSystem>(true) : nullptr;
  hinge = GetComponent<eng::HingeJoint2D>();
  relative = GetComponent<eng::RelativeJoint2D>();
  if (relative) {
    baseForce = relative->maxForce;
    baseTorque = relative->maxTorque;
  }
}

void SpiderFreePartPhysic::FixedUpdate() {
  if (!relative || !_controller) return;
  // A missing health counts as alive, but a missing stabilizer counts as not grounded and so keeps
  // the joint off.
  bool alive = !(_health && _health->dead);
  bool still = _controller->_movementInput.Length() <= 0.1f;
  bool grounded = _stabilizer && _stabilizer->grounded;
  bool on = alive && still && grounded;
  // Touches the joint only when the wanted state changes, not on every step.
  if (relative->enabled() != on) relative->SetEnabled(on);
}

SB_COMPONENT(SpiderFreePartPhysic)

}  // namespace sb
