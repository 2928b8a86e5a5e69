#include "game/services/HalvaneBridge.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"

namespace sb {

SB_COMPONENT(HalvaneBridge)

std::filesystem::path HalvaneBridge::EventsPath() { return eng::DataDir() / kEventsFile; }

void HalvaneBridge::LoadOnceTime() { FetchRemoteConfig(); }

void HalvaneBridge::Start() { RunConsent(); }

void HalvaneBridge::LogEvent(const std::string& eventName) {
  eng::Log::Info("analytics: " + eventName);
  nlohmann::json line = {{"event", eventName}};
  std::error_code ec;
  std::filesystem::create_directories(eng::DataDir(), ec);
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
  const auto path = eng::DataDir() / kRemoteConfigFile;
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
  if (auto text = eng::ReadFile(eng::DataDir() / kConsentFile, &why)) {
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
