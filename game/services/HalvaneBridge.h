#pragma once
// The one way out to the outside services: analytics events, the remote configuration
// and the consent step. Lives from the first scene to the end of the run.
//
// Everything stays on this machine, in the data directory of the save data: each event is appended as a
// JSON line to the events file (and logged), the remote configuration is read from a
// JSON object of strings, and the consent status is a small JSON file with its status
// value. A transport to a real service would need an account key; it would be a setting
// read at start, never written in code or to the log.
#include <filesystem>
#include <map>
#include <string>

#include "game/shared/Singleton.h"

namespace sb {

class HalvaneBridge : public Singleton<HalvaneBridge> {
 public:
  static constexpr const char* kEventsFile = "analytics_events.jsonl";
  static constexpr const char* kRemoteConfigFile = "remote_config.json";
  static constexpr const char* kConsentFile = "consent.json";
  static constexpr int kConsentRequired = 2;

  bool isHaveGDPR = false;

  HalvaneBridge() { DontDestroyOnLoad = true; }

  void LoadOnceTime() override;
  void Start() override;

  // Never fails towards the caller; a line that cannot be written is logged as a warning.
  void LogEvent(const std::string& eventName);
  // Empty when the key is not configured (or the configuration could not be read).
  std::string GetConfig(const std::string& cfgName) const;
  void ShareGame() {}
  void RateGame() {}

  // Reads the remote configuration again (done once at start).
  void FetchRemoteConfig();
  // The consent step: reads the consent status, then hands over to the ads.
  void RunConsent();

  // The events file; empty when the run keeps no files (its save data is in memory).
  std::filesystem::path EventsPath() const;

 private:
  std::map<std::string, std::string> config_;
  std::filesystem::path dataDir_;
};

}  // namespace sb
