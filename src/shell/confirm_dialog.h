#pragma once
// ConfirmDialog: asks the player before anything that throws progress away (a new game, going back to the
// save). Its panel shows the question with a confirm and a cancel button; the answer runs the waiting action,
// or drops it and gives the screen back to what asked.
#include <string>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/ui/ui_text.h"

namespace engine {
class Text;
}

class ConfirmDialog : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> question;

  /// Shows `text`. Confirm() then sends the operation `yes` to `asker`'s object, Cancel() sends `no` (by name,
  /// as a button would; nothing when the asker is gone).
  void Ask(const engine::UiText& text, engine::GameObject& asker, std::string yes, std::string no);
  /// The confirm button: hides the panel and sends the yes.
  void Confirm();
  /// The cancel button: hides the panel and sends the no.
  void Cancel();
  /// Hides the panel and forgets the question without running anything (the menu closed under it).
  void Dismiss();
  bool asking() const;

  const engine::OperationTable* Operations() const override;

 private:
  void Answer(std::string op);
  engine::Ref<engine::GameObject> asker_;
  std::string yes_, no_;
};
