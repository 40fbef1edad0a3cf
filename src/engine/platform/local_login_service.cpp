/*
 * Answers login and profile requests locally, a few frames after they are made, as a remote
 * service would. Login and FetchProfile only queue a request and hand back its pending result;
 * LateFrame counts the requests down and Answer settles them. State is checked at the time of the
 * answer, so what happens between call and reply counts.
 */
#include "engine/platform/local_login_service.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/object/engine.h"
#include "engine/platform/stand_in_settings.h"
#include "engine/base/random.h"

namespace engine::login {

LoginException::LoginException(int code, std::string message)
    : std::runtime_error(fmt::format("login error {}: {}", code, message)), code_(code), message_(std::move(message)) {}

nlohmann::json Profile::ToJson() const {
  return nlohmann::json{{"open_id", openId}, {"nick_name", nickName}, {"avatar", avatar}};
}

void LocalLoginService::Init(const std::string& clientId) {
  clientId_ = clientId;
  initialised_ = true;
}

std::shared_ptr<Pending<AccessToken>> LocalLoginService::Login(const std::vector<std::string>& permissions) {
  auto pending = std::make_shared<Pending<AccessToken>>();
  // Exactly one of the two pending pointers is set, and Answer tells the kind of request by it.
  requests_.push_back({kReplyFrames, permissions, pending, nullptr});
  return pending;
}

std::shared_ptr<Pending<Profile>> LocalLoginService::FetchProfile() {
  auto pending = std::make_shared<Pending<Profile>>();
  requests_.push_back({kReplyFrames, {}, nullptr, pending});
  return pending;
}

void LocalLoginService::LateFrame(float /*dt*/) {
  // Moving the list out lets unfinished requests be put back while looping, and keeps one added
  // during an answer from being counted down in this same pass.
  auto requests = std::move(requests_);
  requests_.clear();
  for (Request& r : requests) {
    if (--r.framesLeft > 0)
      requests_.push_back(std::move(r));
    else
      Answer(r);
  }
}

void LocalLoginService::Answer(Request& r) {
  if (r.login) {
    if (!initialised_) return r.login->Fail({kNotInitialisedCode, "登录服务尚未初始化"});
    switch (stand_ins::CurrentLoginFailure()) {
      case stand_ins::LoginFailure::Cancel:
        // A cancelled or failed attempt also discards the token of an earlier login.
        token_.clear();
        return r.login->Fail({LoginException::kCancelled, "用户取消了登录"});
      case stand_ins::LoginFailure::Error:
        token_.clear();
        return r.login->Fail({kNetworkErrorCode, "网络异常，登录失败"});
      case stand_ins::LoginFailure::None: break;
    }
    // A fresh unpredictable token per login, as a real grant would be.
    const Guid a = Guid::New(), b = Guid::New();
    // Three 64-bit values, each padded to 16 hex digits, give 48 digits after the prefix; the
    // second Guid's halves are folded into one by XOR.
    token_ = fmt::format("lt.{:016x}{:016x}{:016x}", a.hi, a.lo, b.hi ^ b.lo);
    return r.login->Resolve({token_, r.permissions});
  }
  // The id below takes at most six characters of the client id, so abcdefgh gives local-abcdef and
  // a shorter id is used whole.
  if (!loggedIn()) return r.profile->Fail({kNotLoggedInCode, "尚未登录，无法获取用户信息"});
  // The open id is the player's id for this game: derived from the client id, never from the token.
  r.profile->Resolve({fmt::format("local-{}", clientId_.substr(0, 6)), "本地玩家", ""});
}

LoginService& Service() {
  Engine& eng = Engine::Get();
  if (LoginService* s = eng.findService<LoginService>()) return *s;
  return eng.installService<LoginService>(std::make_unique<LocalLoginService>());
}

}  // namespace engine::login
