// A scenario file, checked as --scenario checks it, and when it passes, played for a
// few steps: its numbers become grounds, creatures and weapons in a physics world.
#include <ostream>
#include <streambuf>

#include "FuzzKit.h"
#include "game/modes/ScenarioFile.h"
#include "game/modes/ScenarioRunner.h"

namespace {
struct NullBuffer : std::streambuf {
  int overflow(int c) override { return c; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzkit::Setup();
  sb::ScenarioFile scenario;
  std::vector<sb::ScenarioFault> faults = sb::CheckScenario(std::string(fuzzkit::Text(data, size)), "fuzz.json", scenario);
  for (const sb::ScenarioFault& f : faults) fuzzkit::Check(!f.fault.empty(), "every fault says what is wrong");
  if (!faults.empty()) return 0;
  // A few steps show what the stage is made of; the rest only takes time.
  scenario.seconds = std::min(scenario.seconds, 0.2f);
  NullBuffer nothing;
  std::ostream out(&nothing);
  sb::ScenarioRunner::Run(scenario, "fuzz.json", out, out);
  return 0;
}
