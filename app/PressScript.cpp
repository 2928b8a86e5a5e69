/*
 * Turns --press texts into timed presses and makes them as the run's clock passes their times.
 * ParsePress checks only the form; whether the screen and action exist is looked up in Run, since
 * the scene may change before a press is due. The constructor sorts by time, and Run relies on
 * that order to walk forward with a single index.
 */
#include "app/PressScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/screens/GameUI.h"

namespace sb::app {

std::optional<Press> ParsePress(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Press> {
    if (error) *error = "--press " + text + ": " + why + " (write it Screen/Action@SECONDS)";
    return std::nullopt;
  };
  // First slash, last at sign: "MenuUI/Play@8" has them at 6 and 11, giving "MenuUI", "Play" and
  // "8".
  size_t slash = text.find('/'), at = text.rfind('@');
  if (slash == std::string::npos || at == std::string::npos || at < slash) return fail("not of the form Screen/Action@T");
  Press p;
  p.text = text;
  p.screen = text.substr(0, slash);
  p.action = text.substr(slash + 1, at - slash - 1);
  if (p.screen.empty()) return fail("no screen named");
  if (p.action.empty()) return fail("no action named");
  std::string time = text.substr(at + 1);
  try {
    size_t used = 0;
    p.at = std::stod(time, &used);
    // stod stops at the first character it can't use and accepts "inf" and "nan", so "8s" needs
    // the length check and the others the finite check.
    if (used != time.size() || !std::isfinite(p.at) || p.at < 0) return fail("'" + time + "' is not a time in seconds");
  } catch (...) {
    return fail("'" + time + "' is not a time in seconds");
  }
  return p;
}

PressScript::PressScript(std::vector<Press> presses) : presses_(std::move(presses)) {
  // A stable sort keeps presses with equal times in the order they were given.
  std::stable_sort(presses_.begin(), presses_.end(), [](const Press& a, const Press& b) { return a.at < b.at; });
}

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

}  // namespace

bool PressScript::Run(eng::Scene& scene, double now, std::string* error) {
  // The small margin lets a clock that has added up to just under 8 still count as 8.
  while (next_ < presses_.size() && presses_[next_].at <= now + 1e-6) {
    // The index moves on first, so each press is tried once, even if it fails.
    const Press& p = presses_[next_++];
    ScreenBase* screen = nullptr;
    std::vector<std::string> screens;
    for (ScreenBase* s : scene.FindObjectsOfType<ScreenBase>(true)) {
      screens.push_back(s->ScreenName());
      if (s->ScreenName() == p.screen) screen = s;
    }
    if (!screen) {
      std::sort(screens.begin(), screens.end());
      if (error)
        *error = "--press " + p.text + ": no screen " + p.screen + " in the scene " + scene.name() + " (it has " +
                 Joined(screens) + ")";
      return false;
    }
    if (!screen->FindAction(p.action)) {
      if (error) *error = "--press " + p.text + ": " + p.screen + " has no " + p.action + " (it has " + Joined(screen->ActionNames()) + ")";
      return false;
    }
    char when[32];
    std::snprintf(when, sizeof when, "%.2f", now);
    // A refused press is only a warning; the run goes on.
    if (screen->Press(p.action))
      eng::Log::Info("press: " + p.screen + "/" + p.action + " at " + when + " s");
    else
      eng::Log::Warning("press: " + p.screen + "/" + p.action + " at " + when + " s: not on screen now; nothing pressed");
  }
  return true;
}

}  // namespace sb::app
