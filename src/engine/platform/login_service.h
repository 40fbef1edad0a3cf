#pragma once
// The store platform's account login: initialisation with the game's client id, a login with a permission list
// that yields an access token, and the player's profile. Results arrive on later frames; a failure is the
// platform's own error type, LoginException, with its code and message.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/object/service.h"

namespace engine::login {

/// The platform's error: a numeric code and its message.
class LoginException : public std::runtime_error {
 public:
  LoginException(int code, std::string message);
  int code() const { return code_; }
  const std::string& message() const { return message_; }

  /// The player closed the login dialog without logging in.
  static constexpr int kCancelled = 80002;

 private:
  int code_;
  std::string message_;
};

/// A login grant. The token is a credential: keep it in memory, never log, show or store it.
struct AccessToken {
  std::string token;
  std::vector<std::string> permissions;
};

/// The player's public profile as the platform returns it.
struct Profile {
  std::string openId;
  std::string nickName;
  std::string avatar;
  nlohmann::json ToJson() const;
};

/// A result that arrives on a later frame: wait until done(), then Get() returns it or throws its LoginException.
template <class T>
class Pending {
 public:
  bool done() const { return !std::holds_alternative<std::monostate>(state_); }
  const T& Get() const {
    if (const auto* e = std::get_if<LoginException>(&state_)) throw *e;
    return std::get<T>(state_);
  }
  void Resolve(T value) { state_ = std::move(value); }
  void Fail(LoginException error) { state_ = std::move(error); }

 private:
  std::variant<std::monostate, T, LoginException> state_;
};

class LoginService : public engine::Service {
 public:
  virtual void Init(const std::string& clientId) = 0;
  /// Logs in asking for `permissions`; fails with LoginException::kCancelled when the player backs out.
  virtual std::shared_ptr<Pending<AccessToken>> Login(const std::vector<std::string>& permissions) = 0;
  /// The logged-in player's profile; fails when nobody is logged in.
  virtual std::shared_ptr<Pending<Profile>> FetchProfile() = 0;
};

/// The running engine's login service: the installed one, else the local stand-in (installed on first use).
LoginService& Service();

}  // namespace engine::login
