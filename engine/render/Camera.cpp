/*
 * Works out what a perspective camera sees and picks the camera to draw with. Enabled cameras
 * stand in a shared list that OnEnable and OnDisable maintain and main() searches. The conversions
 * rest on VisibleHeight, the world height seen at a plane's depth: pixel height divided by it
 * gives the scale.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Drawable.h"

namespace eng {

ENG_COMPONENT(Camera)

namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> v;
  return v;
}
}  // namespace

// Planes at or behind the camera's own z count as unseen, so at z = 0 it would miss sprites lying
// there.
void Camera::Awake() {
  // A camera made in code sits at the origin; pull it back to where it sees the plane z = 0.
  if (transform()->position().z == 0) {
    Vec3 p = transform()->position();
    transform()->SetPosition(Vec3(p.x, p.y, -10));
  }
}
void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

// The first tagged camera wins, else the first active one in enabling order; null when there is
// none. Cameras of other scenes are skipped while a scene is current.
Camera* Camera::main() {
  Scene* s = Scene::current();
  Camera* first = nullptr;
  for (Camera* c : Enabled()) {
    if (s && c->scene() != s) continue;
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Camera::View Camera::view() const {
  return {transform()->position(), fieldOfView, pixelWidth, pixelHeight, rendererIndex};
}

// With a 60 degree field of view and the camera 10 units away this gives about 11.55 units, so 720
// pixels make about 62 per unit.
float Camera::VisibleHeight(const View& v, float planeZ) {
  return 2 * std::fabs(planeZ - v.position.z) * std::tan(v.fieldOfView * 0.5f * kDeg2Rad);
}

// World y grows upwards and screen y downwards, hence the minus.
Vec2 Camera::WorldToScreen(const View& v, Vec3 w) {
  float h = VisibleHeight(v, w.z);
  float ppu = h > 0 ? v.pixelHeight / h : 0;
  return {v.pixelWidth * 0.5f + (w.x - v.position.x) * ppu, v.pixelHeight * 0.5f - (w.y - v.position.y) * ppu};
}

float Camera::VisibleHeight(float planeZ) const { return VisibleHeight(view(), planeZ); }

Rect Camera::ViewRect(float planeZ) const {
  float h = VisibleHeight(planeZ), w = h * aspect();
  Vec3 p = transform()->position();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

float Camera::PixelsPerUnit(float planeZ) const {
  if (planeZ <= transform()->position().z) return 0;
  float h = VisibleHeight(planeZ);
  return h > 0 ? pixelHeight / h : 0;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreen(view(), world); }

// A plane that is not in front of the camera has no scale to divide by, so the camera's own x and
// y come back.
Vec2 Camera::ScreenToWorldPoint(Vec2 px, float planeZ) const {
  float ppu = PixelsPerUnit(planeZ);
  if (ppu <= 0) return transform()->position().xy();
  Vec3 p = transform()->position();
  return {p.x + (px.x - pixelWidth * 0.5f) / ppu, p.y - (px.y - pixelHeight * 0.5f) / ppu};
}

bool Camera::IsVisible(const Rect& b, float planeZ) const {
  if (planeZ <= transform()->position().z) return false;
  Rect v = ViewRect(planeZ);
  // Bounds that merely touch the edge count as visible.
  return b.x <= v.x + v.width && b.x + b.width >= v.x && b.y <= v.y + v.height && b.y + b.height >= v.y;
}

bool Camera::IsVisible(const Drawable& d) const {
  if (!d.isActiveAndEnabled()) return false;
  return IsVisible(d.WorldBounds(), d.transform()->position().z);
}

}  // namespace eng
