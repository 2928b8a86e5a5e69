#include "game/services/HalvaneBridge.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"
#include "game/economy/UserData.h"

namespace sb {

SB_COMPONENT(HalvaneBridge)

std::filesystem::path HalvaneBridge::EventsPath() const { return dataDir_.empty() ? dataDir_ : dataDir_ / kEventsFile; }

void HalvaneBridge::LoadOnceTime() {
  // The bridge keeps the files beside the save data of the scene it starts in, for the
  // rest of the run; a save data kept in memory has no folder, and nothing is written.
  eng::Storage& store = UserData::Of(*scene()).Store();
  if (store.IsPersistent()) dataDir_ = store.Dir();
  FetchRemoteConfig();
}

void HalvaneBridge::Start() { RunConsent(); }

void HalvaneBridge::LogEvent(const std::string& eventName) {
  eng::Log::Info("analytics: " + eventName);
  if (dataDir_.empty()) return;
  nlohmann::json line = {{"event", eventName}};
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  std::ofstream out(EventsPath(), std::ios::app | std::ios::binary);
  out << line.dump() << '\n';
  out.flush();
  if (!out) eng::Log::Warning("analytics: could not write the event " + eventName + " to " + EventsPath().string());
}

std::string HalvaneBridge::GetConfig(const std::string& cfgName) const {
  auto it = config_.find(cfgName);
  return it == config_.end() ? std::string() : it->second;
}

void HalvaneBridge::FetchRemoteConfig() {
  config_.clear();
  if (dataDir_.empty()) return;
  const auto path = dataDir_ / kRemoteConfigFile;
  std::string why;
  auto text = eng::ReadFile(path, &why);
  if (!text) {
    // No file: nothing configured.
    if (!why.empty()) eng::Log::Warning("remote config: cannot read " + path.string() + " (" + why + "); nothing configured");
    return;
  }
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    eng::Log::Warning("remote config: " + path.string() + " is not a JSON object; nothing configured");
    return;
  }
  for (auto& [key, value] : doc.items()) {
    if (value.is_string()) config_[key] = value.get<std::string>();
    else eng::Log::Warning("remote config: \"" + key + "\" is not a string; ignored");
  }
}

void HalvaneBridge::RunConsent() {
  int status = 0;  // unknown until the status has been read
  std::string why;
  if (auto text = dataDir_.empty() ? std::nullopt : eng::ReadFile(dataDir_ / kConsentFile, &why)) {
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_object() && doc.contains("status") && doc["status"].is_number_integer())
      status = doc["status"].get<int>();
    else
      eng::Log::Warning("consent: unreadable consent status; taken as not required");
  } else if (!why.empty()) {
    eng::Log::Warning("consent: cannot read the consent status (" + why + "); taken as not required");
  }
  isHaveGDPR = status == kConsentRequired;
  // The rewarded-ad network would be initialised here; the game has none yet.
  eng::Log::Info("consent: done; no ad network to initialise");
}

}  // namespace sb
