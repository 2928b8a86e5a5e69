/*
 * Gives each direct child a column and row from its index, then shifts the whole block so the
 * pivot point lands on the origin. It runs at start and on a later frame that finds the request
 * flag set; adding or moving a child does not trigger it.
 */
#include "engine/ui/Grid.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace eng::ui {

void Grid::Fields(FieldVisitor& v) {
  v("cellSize", cellSize);
  v("maxPerLine", maxPerLine);
  v("arrangement", arrangement);
  v("pivot", pivot);
  v("hideInactive", hideInactive);
  v("sortByName", sortByName);
  v("repositionNow", repositionNow);
}

void Grid::Start() { Reposition(); }

void Grid::Update() {
  if (repositionNow) Reposition();
}

void Grid::Reposition() {
  // Cleared first, so a handler of the event below can ask for another layout on a later frame.
  repositionNow = false;
  std::vector<Transform*> cells;
  for (Transform* c : transform()->children())
    if (!hideInactive || c->object()->activeSelf()) cells.push_back(c);
  if (sortByName)
    std::stable_sort(cells.begin(), cells.end(), [](Transform* a, Transform* b) { return a->object()->name < b->object()->name; });

  const int n = static_cast<int>(cells.size());
  const int perLine = maxPerLine > 0 ? maxPerLine : std::max(1, n);
  int maxCol = 0, maxRow = 0;
  std::vector<Vec2> spots;
  for (int i = 0; i < n; ++i) {
    // With 3 per line, child 5 gets along 2 and across 1: column 2, row 1 when horizontal, column
    // 1, row 2 when vertical.
    int along = i % perLine, across = i / perLine;
    int col = arrangement == GridArrangement::Horizontal ? along : across;
    int row = arrangement == GridArrangement::Horizontal ? across : along;
    maxCol = std::max(maxCol, col);
    maxRow = std::max(maxRow, row);
    spots.push_back({col * cellSize.x, -row * cellSize.y});
  }
  // Shift the block so the pivot point of its cell centres sits on the origin.
  Vec2 shift{-maxCol * cellSize.x * pivot.x, maxRow * cellSize.y * (1 - pivot.y)};
  for (int i = 0; i < n; ++i) {
    Transform* cell = cells[static_cast<size_t>(i)];
    cell->SetLocalPosition(Vec3(spots[static_cast<size_t>(i)] + shift, cell->localPosition().z));
  }
  onReposition();
}

ENG_COMPONENT(Grid)

}  // namespace eng::ui
