#include "platform/platform_login.h"

#include <nlohmann/json.hpp>

#include "engine/object/api.h"
#include "engine/platform/login_service.h"
#include "platform_ids.h"

void PlatformLogin::OnStart() { engine::login::Service().Init(platform_ids::kClientId); }

void PlatformLogin::StartLogin() { engine::StartTask(Login()); }

engine::Task PlatformLogin::Login() {
  using engine::login::LoginException;
  const engine::Ref<PlatformLogin> self(this);
  engine::login::LoginService& login = engine::login::Service();
  try {
    const auto grant = login.Login({"public_profile"});
    while (!grant->done()) co_await engine::NextFrame{};
    grant->Get();  // throws the platform's error; the token itself stays with the platform service
    engine::log::Info("登录成功");
    if (self) engine::Engine::Get().LoadScene("Home");
  } catch (const LoginException& e) {
    engine::log::Info("encounter exception:{0} message:{1}", e.code(), e.message());
    if (e.code() == LoginException::kCancelled) engine::log::Info("登录取消");
  }
  // The profile does not need this component, which may already be gone with "show".
  const auto profile = login.FetchProfile();
  while (!profile->done()) co_await engine::NextFrame{};
  // A failure here ends the task; the task runner logs the platform's error.
  engine::log::Info("Tessel 登录成功 profile: {}", profile->Get().ToJson().dump());
}

const engine::OperationTable* PlatformLogin::Operations() const {
  static const auto table =
      engine::OperationTable(engine::Component::Operations()).Add("StartLogin", &PlatformLogin::StartLogin);
  return &table;
}
