#pragma once
// Privacy: the consent screen, the first scene of the game. Consent on file skips it; otherwise the player
// scrolls the privacy text to its end, and only then may agree (stored, on to "show") or refuse (the game quits).
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace engine {
class RectTransform;
}
class AgreePrivacyAtt;

class Privacy : public engine::Component {
 public:
  /// The scrolling privacy text: its y position grows as the player scrolls down the text.
  engine::Ref<engine::RectTransform> backImage;
  /// The two answers, hidden until the text has been scrolled to its end.
  engine::Ref<engine::GameObject> agree, refuse;
  /// A black cover over the screen, lifted once it is clear the text must be shown.
  engine::Ref<engine::GameObject> blackBack;
  engine::Ref<AgreePrivacyAtt> PrivacyAtt;
  /// The text's y position at its end (canvas units; the scene lays the text out for it).
  float textEnd = 2050.0f;

  /// The agree button: consent is stored in "/playerPrivacyData.json" and "show" loads.
  void AgreePrivacy();
  /// The refuse button: the game quits.
  void RefusePrivacy();

  const engine::OperationTable* Operations() const override;

 protected:
  /// Reads the consent file when there is one: consent given loads "show" at once; otherwise the text shows.
  void OnStart() override;
  /// Shows the answers once the text has reached its end.
  void Update() override;
};
