#pragma once
// PlatformLogin (in "show"): logs the player in with the store platform's account when the login button is
// pressed; a successful login goes on to "Home", a failed or cancelled one stays here so the player may try
// again. The access token is a credential: it is never logged, shown or written anywhere.
#include "engine/object/component.h"
#include "engine/object/task.h"

class PlatformLogin : public engine::Component {
 public:
  /// The login button: starts Login().
  void StartLogin();
  /// Logs in asking for "public_profile", then fetches the player's profile and logs it.
  engine::Task Login();

  const engine::OperationTable* Operations() const override;

 protected:
  /// Initialises the login platform with the game's client id.
  void OnStart() override;
};
