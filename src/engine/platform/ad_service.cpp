/*
 * Collects an ad configuration field by field, each setter returning the builder so that calls can
 * be chained, and answers whether an ad covers the screen.
 */
#include "engine/platform/ad_service.h"

#include "engine/object/engine.h"

namespace engine::ads {

AdConfigBuilder& AdConfigBuilder::SetMediaId(std::int64_t id) {
  config_.mediaId = id;
  return *this;
}
AdConfigBuilder& AdConfigBuilder::SetMediaName(std::string name) {
  config_.mediaName = std::move(name);
  return *this;
}
AdConfigBuilder& AdConfigBuilder::SetMediaKey(std::string key) {
  config_.mediaKey = std::move(key);
  return *this;
}
AdConfigBuilder& AdConfigBuilder::SetMediaVersion(std::string version) {
  config_.mediaVersion = std::move(version);
  return *this;
}
AdConfigBuilder& AdConfigBuilder::SetChannel(std::string channel) {
  config_.channel = std::move(channel);
  return *this;
}
AdConfigBuilder& AdConfigBuilder::SetClientId(std::string id) {
  config_.clientId = std::move(id);
  return *this;
}
AdConfigBuilder& AdConfigBuilder::SetDebugLog(bool on) {
  config_.debugLog = on;
  return *this;
}

bool AdOnScreen() {
  // Looks the service up without creating one; with none installed the answer is simply no.
  const AdService* s = Engine::Get().findService<AdService>();
  return s && s->IsShowingAd();
}

}  // namespace engine::ads
