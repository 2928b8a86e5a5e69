#pragma once
// The local date and time the game decides calendar matters by: which day it is for the
// daily missions and rewards, which month and week for the season pass, when a timer
// runs out. One per scene. It starts at a moment the app chooses (the command line's
// --clock, else the wall clock when the run began) and runs on with the game's unscaled
// clock, so a headless run sees its days pass at the virtual clock's pace and a pause
// does not stop the calendar. Nothing else in the game reads the wall clock for such a
// decision.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace sb {

class GameClock : public eng::SceneSystem {
 public:
  using LocalTime = std::chrono::local_seconds;

  // The scene's clock: the one installed, else one started at the wall clock when first
  // asked for.
  static GameClock& Of(eng::Scene& scene);
  // Gives the scene a clock that reads `start` at the run's real time 0. The app gives
  // every scene of a run the same start, so the calendar runs on across scene loads.
  static GameClock& Install(eng::Scene& scene, LocalTime start);

  // The wall clock's local time now: the one place the game reads it.
  static LocalTime WallClockNow();
  // "YYYY-MM-DDTHH:MM" as a local time; none for anything else or an impossible date.
  static std::optional<LocalTime> Parse(std::string_view text);
  // The same form back, with seconds when there are any ("2025-03-01T14:05:09").
  static std::string Format(LocalTime time);

  explicit GameClock(LocalTime startAtRealtimeZero);

  LocalTime Now() const;
  std::chrono::year_month_day Today() const;
  // Now as an instant (a moment kept in the save data).
  std::chrono::system_clock::time_point NowInstant() const;

 private:
  LocalTime start_;
};

}  // namespace sb
