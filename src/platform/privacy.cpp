/*
 * Reads the stored consent into the AgreePrivacyAtt record and picks the way on. With consent,
 * "show" loads and the black cover is left as it is; otherwise the cover goes, and Update watches
 * the text's position until the two answers may appear.
 */
#include "platform/privacy.h"

#include "engine/object/api.h"
#include "engine/ui/rect_transform.h"
#include "shell/agree_privacy_att.h"
#include "shell/save_files.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.get()) go->SetActive(shown);
}
}  // namespace

void Privacy::OnStart() {
  // Without a record no consent can be read, so the cover is lifted and the player is asked.
  AgreePrivacyAtt* record = PrivacyAtt.get();
  if (!record) {
    engine::log::Error("{0} not found on {1}", "AgreePrivacyAtt", name());
    SetShown(blackBack, false);
    return;
  }
  // A missing or unreadable file leaves the record as the scene set it: not agreed.
  save_files::ReadIfPresent(save_files::kPrivacyData, *record);
  if (record->isAgree) {
    engine::Engine::Get().LoadScene("show");
    return;
  }
  SetShown(blackBack, false);
}

void Privacy::Update() {
  const engine::RectTransform* text = backImage.get();
  // With the default textEnd, a y of 2049 returns and 2050 goes on. Nothing here hides the answers
  // again, so scrolling back leaves them up.
  if (!text || text->anchoredPosition.y < textEnd) return;
  SetShown(agree, true);
  SetShown(refuse, true);
}

void Privacy::AgreePrivacy() {
  if (AgreePrivacyAtt* record = PrivacyAtt.get()) {
    record->isAgree = true;
    // A failed write is logged; the consent still holds for this run.
    save_files::Write(save_files::kPrivacyData, *record);
  }
  engine::Engine::Get().LoadScene("show");
}

void Privacy::RefusePrivacy() { engine::Engine::Get().Quit(); }

const engine::OperationTable* Privacy::Operations() const {
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("AgreePrivacy", &Privacy::AgreePrivacy)
                                .Add("RefusePrivacy", &Privacy::RefusePrivacy);
  return &table;
}
