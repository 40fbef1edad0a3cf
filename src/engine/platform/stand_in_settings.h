#pragma once
// What the local ad and login stand-ins should do wrong, so every failure path of the game can be seen and
// tested without a network: set from the command line (--ad-failure, --login-failure) or the environment
// (VELLMORA_AD_FAILURE, VELLMORA_LOGIN_FAILURE); the command line wins.
#include <array>
#include <optional>
#include <string_view>

namespace engine::stand_ins {

enum class AdFailure {
  None,
  Error,                ///< every load fails with a code and a message ("error")
  ErrorWithoutMessage,  ///< every load fails with a code and no message ("error-no-message")
  NoFill,               ///< every load fails: nothing to show ("no-fill")
  PlayError,            ///< ads load, but a reward video fails to play once opened ("play-error")
};

enum class LoginFailure {
  None,
  Error,   ///< the login fails with a platform error ("error")
  Cancel,  ///< the player cancels the login, code 80002 ("cancel")
};

/// "none", "error", "error-no-message", "no-fill"; nothing for another text.
std::optional<AdFailure> ParseAdFailure(std::string_view text);
/// "none", "error", "cancel"; nothing for another text.
std::optional<LoginFailure> ParseLoginFailure(std::string_view text);

/// The chosen behaviour: the one set in code, else the environment variable's (an unknown value there is
/// logged once and counts as none), else none.
AdFailure CurrentAdFailure();
LoginFailure CurrentLoginFailure();
/// Sets the behaviour for the rest of the run (nothing: back to the environment variable).
void SetAdFailure(std::optional<AdFailure> failure);
void SetLoginFailure(std::optional<LoginFailure> failure);

/// The accepted values, in the order of the enumerations, for parsing and usage texts.
inline constexpr std::array<std::string_view, 5> kAdFailureNames = {"none", "error", "error-no-message", "no-fill",
                                                                    "play-error"};
inline constexpr std::array<std::string_view, 3> kLoginFailureNames = {"none", "error", "cancel"};

}  // namespace engine::stand_ins
