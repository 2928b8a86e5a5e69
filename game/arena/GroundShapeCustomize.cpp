/*
 * Gives a sprite shape its outline, fill and edge look, and lays tiled cap sprites along the edges
 * that face up. The outline has to be settled first, in Awake or again in SetColor, because
 * LayCaps walks the shape's points. Caps are child objects held in caps_, and each SetColor
 * destroys the previous set before it lays the next.
 */
#include "game/arena/GroundShapeCustomize.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/render/Art.h"
#include "engine/render/Geometry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(GroundShapeCustomize)

using eng::Vec2;

eng::SpriteShapeRenderer* GroundShapeCustomize::Shape() const { return GetComponent<eng::SpriteShapeRenderer>(); }

void GroundShapeCustomize::Awake() { TakeOutlineFromCollider(); }

void GroundShapeCustomize::Start() {
  // The shape is drawn only once the map runs.
  if (auto* shape = Shape()) shape->SetEnabled(true);
}

void GroundShapeCustomize::OnDestroy() {
  for (auto& c : caps_)
    if (c && scene()) scene()->Destroy(c.get());
  caps_.clear();
}

// One outline serves the collider and the picture: a shape authored without points
// draws the collider it sits on.
void GroundShapeCustomize::TakeOutlineFromCollider() {
  auto* shape = Shape();
  // An outline that already has points is kept, so the second call from SetColor changes nothing,
  // while a SetColor that comes before Awake still finds its points.
  if (!shape || !shape->points.empty()) return;
  if (auto* poly = GetComponent<eng::PolygonCollider2D>()) {
    for (Vec2 p : poly->points) shape->points.push_back(p + poly->offset);
  } else if (auto* box = GetComponent<eng::BoxCollider2D>()) {
    Vec2 h = box->size * 0.5f, c = box->offset;
    // Counter-clockwise from the lower left: a 4 by 2 box without offset gives (-2,-1), (2,-1),
    // (2,1), (-2,1).
    shape->points = {c + Vec2(-h.x, -h.y), c + Vec2(h.x, -h.y), c + Vec2(h.x, h.y), c + Vec2(-h.x, h.y)};
  }
}

void GroundShapeCustomize::SetColor(const SpriteShapeProfile& spriteShape, eng::Color edgeColor) {
  auto* shape = Shape();
  if (!shape) return;
  TakeOutlineFromCollider();
  shape->fillSprite = spriteShape.fillSprite;
  shape->fillColor = spriteShape.fillColor;
  shape->fillTileSize = spriteShape.fillTileSize;
  shape->edgeWidth = spriteShape.edgeWidth;
  shape->edgeColor = edgeColor;
  LayCaps(spriteShape);
  shape->SetEnabled(true);
}

void GroundShapeCustomize::LayCaps(const SpriteShapeProfile& profile) {
  // The old caps go before the early returns below, so a profile without an edge sprite leaves
  // none behind.
  for (auto& c : caps_)
    if (c) scene()->DestroyImmediate(c.get());
  caps_.clear();
  auto* shape = Shape();
  if (!edgeCaps || profile.edgeSprite.empty() || !shape->closed || shape->points.size() < 3) return;
  Vec2 natural = eng::Art::NaturalSize(profile.edgeSprite);
  if (natural.x <= 0 || natural.y <= 0) return;
  const auto& pts = shape->points;
  // The winding tells which side is outside: (d.y, -d.x) points out of a counter-clockwise
  // outline, and the sign turns it round for a clockwise one.
  float sign = eng::Geometry::SignedArea(pts) >= 0 ? 1.f : -1.f;
  const eng::Transform& t = *transform();
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    Vec2 d = b - a;
    float len = d.Length();
    // Besides leaving short edges bare, this keeps the division by len away from zero.
    if (len < 4) continue;
    // The top edge of a counter-clockwise box runs left: d = (-4, 0) gives (0, 4) / 4 = (0, 1),
    // straight up. The 0.6 limit below admits normals up to about 53 degrees from up.
    Vec2 outward = Vec2(d.y, -d.x) * (sign / len);
    // Caps grow only where the ground faces the sky, as it looks when the map starts.
    if (t.TransformDirection(outward).y < 0.6f) continue;
    eng::Object* cap = scene()->CreateObject("EdgeCap", gameObject());
    // edgeSink is the share of the cap's height that lies inside the ground: at 0.25, a cap 2 high
    // has its centre 0.5 outside the edge.
    cap->transform.SetLocalPosition(eng::Vec3((a + b) * 0.5f + outward * (natural.y * (0.5f - profile.edgeSink)), 0));
    // The cap's up axis is the edge's outward normal.
    cap->transform.SetLocalRotation(std::atan2(-outward.x, outward.y) * eng::kRad2Deg);
    auto* r = cap->AddComponent<eng::SpriteRenderer>();
    r->sprite = profile.edgeSprite;
    r->drawMode = eng::SpriteDrawMode::Tiled;
    // The cap is longer than its edge by half its height, a quarter at each end, so that it
    // reaches over the corners.
    r->size = {len + natural.y * 0.5f, natural.y};
    r->sortingLayer = shape->sortingLayer;
    r->sortingOrder = shape->sortingOrder + 1;
    caps_.push_back(cap);
  }
}

}  // namespace sb
