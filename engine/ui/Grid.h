#pragma once
// Lays out its active children in cells, row by row (or column by column), when asked.
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {

enum class GridArrangement { Horizontal, Vertical };

class Grid : public Component {
 public:
  Vec2 cellSize{100, 100};
  int maxPerLine = 0;  // cells per row (per column when vertical); 0: one line
  GridArrangement arrangement = GridArrangement::Horizontal;
  // Where the block of cells sits on the grid's origin: (0, 1) puts the first cell's
  // centre on it and grows right and down, (0.5, 0.5) centres the block.
  Vec2 pivot{0, 1};
  bool hideInactive = true;
  bool sortByName = false;
  bool repositionNow = false;  // set to lay out on the next frame

  Event<> onReposition;

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void Reposition();
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::GridArrangement> {
  static constexpr const char* const names[] = {"Horizontal", "Vertical"};
  static constexpr int count = 2;
};
}  // namespace eng
