#pragma once
// The local stand-in for the store platform's login: a login completes a few frames after it is asked for and
// grants a fresh random token for the permissions asked; it fails (a platform error, or the player's
// cancellation, code 80002) when stand_in_settings.h says so. The profile is that of a local player.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/login_service.h"

namespace engine::login {

class LocalLoginService final : public LoginService {
 public:
  /// Frames from a request to its result.
  static constexpr int kReplyFrames = 10;
  /// The stand-in's error codes besides the cancellation.
  static constexpr int kNetworkErrorCode = 80001;
  static constexpr int kNotInitialisedCode = 80003;
  static constexpr int kNotLoggedInCode = 80004;

  void Init(const std::string& clientId) override;
  std::shared_ptr<Pending<AccessToken>> Login(const std::vector<std::string>& permissions) override;
  std::shared_ptr<Pending<Profile>> FetchProfile() override;

  void LateFrame(float dt) override;

  const std::string& clientId() const { return clientId_; }
  bool loggedIn() const { return !token_.empty(); }
  /// The last token granted. Only tests read it, to make sure it shows up nowhere else.
  const std::string& grantedTokenForLeakChecks() const { return token_; }

 private:
  struct Request {
    int framesLeft;
    std::vector<std::string> permissions;
    std::shared_ptr<Pending<AccessToken>> login;
    std::shared_ptr<Pending<Profile>> profile;
  };
  void Answer(Request& r);

  std::string clientId_;
  bool initialised_ = false;
  std::string token_;
  std::vector<Request> requests_;
};

}  // namespace engine::login
