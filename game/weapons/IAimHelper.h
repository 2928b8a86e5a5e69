#pragma once
// The automatic aimer as the hand sees it: it can be asked to pause for a moment.
namespace sb {

class IAimHelper {
 public:
  virtual ~IAimHelper() = default;
  // Stops writing the aim; it resumes by itself a short while after the last request.
  virtual void DisableAim() = 0;
};

}  // namespace sb
