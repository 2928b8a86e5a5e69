#pragma once
// The scriptable sandbox: builds the stage of a scenario file, spawns its creatures,
// plays their timelines in fixed physics steps and prints what happens, one JSON line
// per recorded step and a summary line at the end.
#include <iosfwd>
#include <string>

#include "game/modes/ScenarioFile.h"

namespace sb::ScenarioRunner {

// Returns the exit code: 0 after a whole run, 1 for a file that cannot be played (one
// message on `err` naming the file and the field, nothing on `out`). `seconds` >= 0
// replaces the file's own length.
int RunFile(const std::string& path, std::ostream& out, std::ostream& err, double seconds = -1);
int Run(const ScenarioFile& scenario, const std::string& fileName, std::ostream& out, std::ostream& err);

}  // namespace sb::ScenarioRunner
