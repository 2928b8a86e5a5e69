#include "game/modes/ScenarioWorld.h"

#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteShapeRenderer.h"

namespace sb::ScenarioWorld {

eng::Object* AddGround(eng::Scene& scene, const ScenarioGround& g) {
  eng::Object* o = scene.CreateObject(g.name.empty() ? "Ground" : g.name);
  o->layer = eng::Layers::NameToLayer(g.layer);
  if (g.edge) {
    auto* edge = o->AddComponent<eng::EdgeCollider2D>();
    edge->friction = g.friction;
    edge->SetPoints(g.points);
  } else {
    auto* poly = o->AddComponent<eng::PolygonCollider2D>();
    poly->friction = g.friction;
    poly->SetPoints(g.points);
  }
  auto* shape = o->AddComponent<eng::SpriteShapeRenderer>();
  shape->points = g.points;
  shape->closed = !g.edge;
  shape->fillTileSize = 10;
  shape->SetStyle("ground_rock", {0.35f, 0.85f, 0.45f, 1});
  shape->edgeWidth = 2;
  shape->sortingOrder = 5;
  return o;
}

std::string CheckMap(const std::string& map) {
  try {
    eng::Assets::LoadTemplate(map);
    return {};
  } catch (const eng::AssetError& e) {
    return "no map asset \"" + map + "\" could be loaded (" + e.what() + ")";
  }
}

eng::Object* AddMap(eng::Scene& scene, const std::string& map) {
  try {
    return scene.Instantiate(eng::Assets::LoadTemplate(map));
  } catch (const eng::AssetError&) {
    return nullptr;
  }
}

}  // namespace sb::ScenarioWorld
