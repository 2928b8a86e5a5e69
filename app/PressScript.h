#pragma once
// --press "Screen/Action@T": presses a screen's named action (a button, as a player
// would) when the run's clock reaches T seconds. The screen is named by its class
// ("MenuUI", "SettingUI"), the action by the screen's own name for it ("Play",
// "GraphicsNext"). A screen or action that does not exist when it is due is an error
// that names it and what there is instead; one that exists but is out of reach (hidden,
// disabled) is pressed no more than a player could press it, and the log says so.
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace sb::app {

struct Press {
  std::string screen, action;
  double at = 0;  // seconds of the run's unscaled clock
  std::string text;  // as written
};

// None, with the reason in `error`, for text that is not "Screen/Action@T".
std::optional<Press> ParsePress(const std::string& text, std::string* error);

class PressScript {
 public:
  explicit PressScript(std::vector<Press> presses);
  // Presses what is due in the scene; false with `error` set when a press names
  // something the scene does not have.
  bool Run(eng::Scene& scene, double now, std::string* error);
  bool done() const { return next_ >= presses_.size(); }

 private:
  std::vector<Press> presses_;
  size_t next_ = 0;
};

}  // namespace sb::app
