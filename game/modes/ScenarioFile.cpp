/*
 * Turns scenario text into a checked ScenarioFile, or into a fault that names the file and the
 * JSON path. Reading goes in two stages: the field reader fills the structs and reports faults of
 * form, and only when there are none do the checks of meaning run, asking ScenarioWorld and
 * ScenarioCreature about maps, weapons, templates and skins. Faults are gathered in one Checker
 * instead of stopping at the first, so the caller learns how many remain. The checks also complete
 * the data, giving nameless pieces and creatures an id and noting which keys each timeline entry
 * holds.
 */
#include "game/modes/ScenarioFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/assets/JsonFields.h"
#include "engine/core/Layers.h"
#include "game/modes/ScenarioCreature.h"
#include "game/modes/ScenarioWorld.h"

namespace sb {

using nlohmann::json;

namespace {

// A scenario longer than this is a typo, not a test: it would print for hours.
constexpr float kLongestScenario = 3600;

// Holds the file name by reference, so it must not outlive the string it was made with.
struct Checker {
  std::vector<ScenarioFault> faults;
  const std::string& file;
  void Fault(const std::string& path, const std::string& what) { faults.push_back({file, path, what}); }
};

void CheckGrounds(const ScenarioStageSpec& stage, Checker& c) {
  for (size_t i = 0; i < stage.grounds.size(); ++i) {
    const ScenarioGround& g = stage.grounds[i];
    std::string at = "/stage/grounds/" + std::to_string(i);
    size_t least = g.edge ? 2 : 3;
    if (g.points.size() < least)
      c.Fault(at + "/points", g.edge ? "an edge needs at least 2 points" : "an outline needs at least 3 points");
    // A negative number from the lookup means that no layer has this name.
    if (eng::Layers::NameToLayer(g.layer) < 0) c.Fault(at + "/layer", "unknown layer \"" + g.layer + "\"");
    if (g.friction < 0) c.Fault(at + "/friction", "must be 0 or more");
  }
  for (size_t i = 0; i < stage.weapons.size(); ++i) {
    std::string problem = ScenarioWorld::CheckWeapon(stage.weapons[i].weapon);
    if (!problem.empty()) c.Fault("/stage/weapons/" + std::to_string(i) + "/weapon", problem);
  }
}

void CheckPieces(ScenarioStageSpec& stage, Checker& c) {
  std::set<std::string> ids;
  for (size_t i = 0; i < stage.pieces.size(); ++i) {
    ScenarioPiece& piece = stage.pieces[i];
    std::string at = "/stage/pieces/" + std::to_string(i);
    // The stage is taken as non-const for this: a nameless piece at index 2 becomes "piece2". The
    // name is filled in before the uniqueness test, so it also clashes with an earlier piece that
    // was given "piece2" in the file.
    if (piece.id.empty()) piece.id = "piece" + std::to_string(i);
    if (!ids.insert(piece.id).second) c.Fault(at + "/id", "another piece already has the id \"" + piece.id + "\"");
    if (piece.templateName.empty()) c.Fault(at + "/template", "missing: the template to place");
    else if (std::string problem = ScenarioWorld::CheckTemplate(piece.templateName); !problem.empty())
      c.Fault(at + "/template", problem);
    if (piece.at < 0) c.Fault(at + "/at", "must be 0 or more");
    // Of the negative values only exactly -1 is accepted, so -0.5 is a fault. With "at" 3, a
    // "removeAt" of 2 is a fault while 3 passes.
    if (piece.removeAt < 0 && piece.removeAt != -1) c.Fault(at + "/removeAt", "seconds from the start, or -1 to keep it");
    else if (piece.removeAt >= 0 && piece.removeAt < piece.at) c.Fault(at + "/removeAt", "comes before \"at\"");
  }
}

// Serves both kinds of spawn point: `points` is the function that lists them for a map, and `kind`
// is the word used in the message.
void CheckSpawnPoint(const ScenarioFile& f, int index, const std::string& at, const char* kind,
                     std::vector<eng::Vec2> (*points)(const std::string&), Checker& c) {
  if (index == -1) return;
  if (f.stage.map.empty()) {
    c.Fault(at, "needs a map on the stage (\"stage\": {\"map\": ...})");
  } else if (ScenarioWorld::CheckMap(f.stage.map).empty()) {
    size_t n = points(f.stage.map).size();
    // The sign is tested first, since a negative index would turn into a huge number when cast.
    // With 3 points, 0 to 2 pass.
    if (index < 0 || static_cast<size_t>(index) >= n)
      c.Fault(at, "the map has " + std::to_string(n) + " " + kind + " spawn point" + (n == 1 ? "" : "s") + " (0 to " +
                      std::to_string(static_cast<int>(n) - 1) + ")");
  }
}

void CheckCreatures(ScenarioFile& f, Checker& c) {
  std::set<std::string> ids;
  for (size_t i = 0; i < f.creatures.size(); ++i) {
    ScenarioCreatureSpec& s = f.creatures[i];
    std::string at = "/creatures/" + std::to_string(i);
    if (s.id.empty()) s.id = "creature" + std::to_string(i);
    if (!ids.insert(s.id).second) c.Fault(at + "/id", "another creature already has the id \"" + s.id + "\"");
    if (s.level < 1) c.Fault(at + "/level", "must be 1 or more");
    std::string field;
    std::string problem = ScenarioCreature::CheckSpec(s, &field);
    // CheckSpec names the key at fault, which completes the path, as in "/creatures/0/skin".
    if (!problem.empty()) c.Fault(at + "/" + field, problem);
    CheckSpawnPoint(f, s.spawnPoint, at + "/spawnPoint", "player", &ScenarioWorld::PlayerSpawnPoints, c);
    CheckSpawnPoint(f, s.enemySpawnPoint, at + "/enemySpawnPoint", "enemy", &ScenarioWorld::EnemySpawnPoints, c);
    if (s.spawnPoint != -1 && s.enemySpawnPoint != -1)
      c.Fault(at + "/enemySpawnPoint", "give either \"spawnPoint\" or \"enemySpawnPoint\", not both");
    if (s.weapon != -1) {
      std::string weaponProblem = ScenarioWorld::CheckWeapon(s.weapon);
      if (!weaponProblem.empty()) c.Fault(at + "/weapon", weaponProblem + "; -1 means none");
    }
    float last = 0;
    for (size_t k = 0; k < s.timeline.size(); ++k) {
      const ScenarioInput& in = s.timeline[k];
      std::string ek = at + "/timeline/" + std::to_string(k);
      // An absent "at" would otherwise pass unnoticed as its default of 0. Entries at equal times
      // are allowed.
      if (!in.Has("at")) c.Fault(ek + "/at", "missing: every entry says when it happens");
      else if (in.at < 0) c.Fault(ek + "/at", "must be 0 or more");
      else if (in.at < last) c.Fault(ek + "/at", "entries must be in time order");
      // Keeps the latest time so far, so an early entry does not lower the bar: with times 1, 0.5
      // and 0.8 both later entries are faults, each being measured against 1.
      last = std::max(last, in.at);
      // The squared length is compared, so this refuses directions shorter than about a millionth.
      // It looks only at a given "aim", since entries without one are fine.
      if (in.Has("aim") && in.aim.SqrLength() < 1e-12f) c.Fault(ek + "/aim", "a direction cannot be [0, 0]");
      if (in.Has("fireFor") && !(in.fireFor > 0)) c.Fault(ek + "/fireFor", "must be above 0 seconds");
      if (in.Has("fireFor") && in.Has("fire"))
        c.Fault(ek + "/fireFor", "give either \"fire\" or \"fireFor\" in one entry, not both");
    }
  }
}

// The keys each timeline entry gives, so that absent controls stay as they are.
void NoteGivenKeys(const json& root, ScenarioFile& f) {
  // Goes back to the raw JSON because a filled struct cannot tell "fire": false from no "fire" at
  // all. Creatures and entries are matched by index, which relies on the read having had no
  // faults. Presence is tested before each lookup, as a const json object must not be indexed by a
  // missing key.
  const json* creatures = root.contains("creatures") ? &root["creatures"] : nullptr;
  for (size_t i = 0; creatures && i < f.creatures.size(); ++i) {
    const json& c = (*creatures)[i];
    if (!c.contains("timeline")) continue;
    const json& tl = c["timeline"];
    for (size_t k = 0; k < f.creatures[i].timeline.size(); ++k)
      for (auto it = tl[k].begin(); it != tl[k].end(); ++it) f.creatures[i].timeline[k].given.push_back(it.key());
  }
}

}  // namespace

bool ScenarioInput::Has(const char* key) const { return std::find(given.begin(), given.end(), key) != given.end(); }

std::string ScenarioFault::Message() const {
  // Gives for instance "a.json: /seed: must be 0 or more", or "a.json: cannot be opened" when the
  // fault concerns the whole file.
  return file + ": " + (field.empty() ? std::string() : field + ": ") + fault;
}

bool ParseScenario(const std::string& text, const std::string& fileName, ScenarioFile& out, ScenarioFault& fault,
                   int* moreFaults) {
  // Set at once, because the two early returns below report a single fault with nothing after it.
  if (moreFaults) *moreFaults = 0;
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    fault = {fileName, "", std::string("not valid JSON: ") + e.what()};
    return false;
  }
  if (!root.is_object()) {
    fault = {fileName, "", "expected a JSON object at the top"};
    return false;
  }

  // Clears what an earlier scenario left in a reused `out`; keys absent from the text then stand
  // at their defaults.
  out = ScenarioFile{};
  eng::JsonReader reader(root, "");
  std::vector<eng::FieldFault> read = reader.Read(out);
  Checker c{{}, fileName};
  for (auto& r : read) c.Fault(r.jsonPath, r.fault);
  // After a fault of form some fields may not hold what the file says, so checking their meaning
  // could blame the wrong thing.
  if (c.faults.empty()) {
    // Recorded apart from the value, so that a gravity of [0, 0] asked for in the file differs
    // from none given.
    out.hasGravity = root.contains("gravity");
    // Must come before CheckCreatures, whose timeline checks ask Has() and would otherwise find
    // every "at" missing.
    NoteGivenKeys(root, out);
    // Exactly 3600 seconds still passes; 0 does not.
    if (!(out.seconds > 0 && out.seconds <= kLongestScenario))
      c.Fault("/seconds", "must be above 0 and at most " + std::to_string(static_cast<int>(kLongestScenario)));
    if (out.recordEvery < 1) c.Fault("/recordEvery", "must be 1 or more");
    if (out.seed < 0) c.Fault("/seed", "must be 0 or more");
    CheckGrounds(out.stage, c);
    CheckPieces(out.stage, c);
    if (out.stage.drops && out.stage.map.empty()) c.Fault("/stage/drops", "needs a map on the stage to drop from");
    if (!out.stage.map.empty()) {
      std::string problem = ScenarioWorld::CheckMap(out.stage.map);
      if (!problem.empty()) c.Fault("/stage/map", problem);
    }
    CheckCreatures(out, c);
  }
  if (c.faults.empty()) return true;
  // The order of the checks above decides which fault is shown. With three found, the first is
  // returned and `moreFaults` is 2.
  fault = c.faults.front();
  if (moreFaults) *moreFaults = static_cast<int>(c.faults.size()) - 1;
  return false;
}

bool LoadScenarioFile(const std::string& path, ScenarioFile& out, ScenarioFault& fault, int* moreFaults) {
  // Binary mode hands the parser the file's bytes as they are, with no translation of line ends.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fault = {path, "", "cannot be opened"};
    if (moreFaults) *moreFaults = 0;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The path doubles as the file name shown in fault messages.
  return ParseScenario(text.str(), path, out, fault, moreFaults);
}

}  // namespace sb
