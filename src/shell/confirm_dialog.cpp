/*
 * Holds one pending question: who asked, and the operation names for yes and no. Confirm and
 * Cancel both go through Answer, which closes the panel and sends the chosen name to the asker.
 */
#include "shell/confirm_dialog.h"

#include "engine/ui/text.h"

void ConfirmDialog::Ask(std::string text, engine::GameObject& asker, std::string yes, std::string no) {
  if (engine::Text* label = question.get()) label->SetText(std::move(text));
  asker_ = &asker;
  yes_ = std::move(yes);
  no_ = std::move(no);
  if (engine::GameObject* shown = panel.get()) shown->SetActive(true);
}

void ConfirmDialog::Confirm() { Answer(yes_); }

void ConfirmDialog::Cancel() { Answer(no_); }

void ConfirmDialog::Answer(std::string op) {
  // Dismiss clears asker_, yes_ and no_, so the asker is copied first and op is taken by value.
  // Closing before sending also lets the operation ask a new question without having it wiped.
  engine::Ref<engine::GameObject> asker = asker_;
  Dismiss();
  if (engine::GameObject* to = asker.get(); to && !op.empty()) to->SendOperation(op);
}

void ConfirmDialog::Dismiss() {
  asker_ = nullptr;
  yes_.clear();
  no_.clear();
  if (engine::GameObject* shown = panel.get()) shown->SetActive(false);
}

bool ConfirmDialog::asking() const {
  const engine::GameObject* shown = panel.get();
  return shown && shown->activeSelf();
}

const engine::OperationTable* ConfirmDialog::Operations() const {
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("Confirm", &ConfirmDialog::Confirm)
                                .Add("Cancel", &ConfirmDialog::Cancel);
  return &table;
}
