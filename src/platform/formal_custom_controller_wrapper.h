#pragma once
// FormalCustomControllerWrapper: the game's answers to the advertising platform's privacy questions. No
// location; the phone state, Wi-Fi state, external storage, the installed-app list and the Android id may be
// used; no IMEI (an empty text), no OAID, no custom user.
#include <optional>
#include <string>

#include "engine/platform/ad_service.h"

class FormalCustomControllerWrapper final : public engine::ads::AdCustomController {
 public:
  bool CanUseLocation() const override { return false; }
  std::optional<engine::ads::AdLocation> GetLocation() const override { return std::nullopt; }
  bool CanUsePhoneState() const override { return true; }
  std::string GetDevImei() const override { return ""; }
  bool CanUseWifiState() const override { return true; }
  bool CanUseWriteExternal() const override { return true; }
  std::optional<std::string> GetDevOaid() const override { return std::nullopt; }
  bool CanReadAppList() const override { return true; }
  bool CanUseAndroidId() const override { return true; }
  std::optional<std::string> GetCustomUser() const override { return std::nullopt; }
};
