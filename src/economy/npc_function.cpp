/*
 * Turns one press of interact into services: Function collects the tagged objects, skips those
 * whose PlayerCol is unset, and passes the rest to Serve. Serve first handles what needs no
 * payment, then branches on the service kind, where IsItem on the player gates each paid effect.
 * Reach is not measured here; it depends on Npc::Update having refreshed PlayerCol. Prices are
 * computed before AddValue or a coefficient changes, which keeps the charge in step with the offer
 * the player read.
 */
#include "economy/npc_function.h"

#include <cmath>

#include "core/base_stats.h"
#include "core/interfaces.h"
#include "core/scene_records.h"
#include "economy/lessons.h"
#include "economy/npc.h"
#include "economy/npc_kind.h"
#include "economy/npc_prices.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/object/time.h"
#include "engine/input/action_map.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"

using namespace npc_kind;

const engine::OperationTable* NpcFunction::Operations() const {
  static const auto table = engine::OperationTable(Component::Operations()).Add("Function", &NpcFunction::Function);
  return &table;
}

void NpcFunction::OnStart() {
  baseStats = PlayerStats("NpcFunction");
  const float floor = FloorReached(baseStats.get());
  // The guide greets newcomers only: a new game (floor value 0) and the return from the first floor (1).
  const bool newcomer = baseStats && (floor == 0.0f || floor == 1.0f);
  // Without player attributes newcomer is false, so the guide is hidden in that case as well.
  for (engine::GameObject* box : engine::FindGameObjectsWithTag(tags::kBox))
    if (const Npc* n = box->GetComponent<Npc>(); n && n->NpcFunctionNum == kGuide && !newcomer) box->SetActive(false);
}

void NpcFunction::Update() {
  if (engine::InputAction* interact = engine::Input::Action("Interact"); interact && interact->WasPressedThisFrame())
    Function();
}

void NpcFunction::Function() {
  // A paused game serves no one: the pad's A then presses the menu's buttons, and the round button stays
  // tappable beside the open menu.
  if (engine::Time::timeScale() == 0.0f) return;
  // The list is rebuilt on each press, so objects that have appeared since the last one are
  // included.
  npc.clear();
  for (engine::GameObject* box : engine::FindGameObjectsWithTag(tags::kBox)) npc.emplace_back(box);
  for (const engine::Ref<engine::GameObject>& box : npc) {
    Npc* n = box ? box->GetComponent<Npc>() : nullptr;
    // Every character in reach is served by the same press, so two standing close together can
    // both charge the player.
    if (!n || !n->PlayerCol) continue;
    NpcCol = n;
    Serve(*n);
  }
}

void NpcFunction::Serve(Npc& n) {
  const int kind = n.NpcFunctionNum;
  if (kind == kBrazier) {
    if (auto* animator = n.GetComponent<engine::Animator>()) animator->SetBool("Fire", true);
    if (engine::GameObject* bubble = n.dioTalk.get()) bubble->SetActive(true);
    // The prompt stays where it is but is no longer drawn: the fire is lit.
    if (engine::GameObject* prompt = n.trigger.get()) {
      for (auto* r : prompt->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetEnabled(false);
      for (auto* g : prompt->GetComponentsInChildren<engine::Graphic>(true)) g->SetEnabled(false);  // panel and text
    }
  } else if (kind == kGuide) {
    // Incremented before the test: with ten pages, a press on index 9 reaches 10, which hides the
    // guide and returns it to the first page.
    if (++n.guidTextNum >= static_cast<int>(n.guidText.size())) {
      n.gameObject().SetActive(false);
      n.guidTextNum = 0;
    }
  }
  // The brazier and the guide have already acted above, so a player collider without IDamageable
  // still lights the fire or turns the page. Everything below needs someone who can pay.
  IDamageable* player = n.PlayerCol->gameObject().GetComponent<IDamageable>();
  if (!player) return;
  BaseStats* stats = baseStats.get();
  if (!stats) return;

  const float floor = FloorReached(stats);
  switch (kind) {
    case kItemChest:
    case kMedicineChest:
      // Tested before OpenChest because that is where the keys are asked for; a worthless gold
      // chest must not reach it.
      if (!n.GivesNothing(*stats)) OpenChest(n, *player);
      break;
    case kShop: {
      const float c = stats->Attribute(attr::kItem, n.NpcAttNum).attCoefficient;
      const int price = economy::ShopPrice(floor, n.MaxAttCanAdd, c, n.NpcConsume);
      if (player->IsItem(attr::kGold, static_cast<float>(price)))
        player->IncreaseAttribute(static_cast<float>(n.attAddValue), attr::kItem, n.NpcAttNum);
      break;
    }
    case kBaseTrainer: {
      const TrainingLesson lesson{n.NpcAttNum, n.attAddValue, n.MaxAttCanAdd};
      // Tested before payment: GiveLesson would silently do nothing for a closed lesson, and the
      // gold would already have been asked for.
      if (!economy::LessonOpen(*stats, lesson)) break;
      const int addValue = stats->Attribute(attr::kBase, n.NpcAttNum).AddValue;
      const int price = n.NpcAttNum == attr::kSkillCD ? economy::CounterPrice(addValue, n.NpcConsume)
                                                      : economy::TrainerPrice(addValue, n.NpcConsume);
      if (!player->IsItem(attr::kGold, static_cast<float>(price))) break;
      economy::GiveLesson(*stats, *player, lesson);
      break;
    }
    case kBuffTrainer: {
      CoreStats& a = stats->Attribute(attr::kBuff, n.NpcAttNum);
      if (a.CurrentValue() >= static_cast<float>(n.MaxAttCanAdd)) break;
      if (!player->IsItem(attr::kGold, static_cast<float>(economy::CounterPrice(a.AddValue, n.NpcConsume)))) break;
      // The gain uses the old AddValue, the one the price was based on; counting the lesson first
      // would give more than the offer showed.
      player->IncreaseCurrAndMaxAttribute(a.attCoefficient * static_cast<float>(a.AddValue), attr::kBuff, n.NpcAttNum);
      ++a.AddValue;
      break;
    }
    case kUnlocker: {
      CoreStats& a = stats->Attribute(attr::kItem, n.NpcAttNum);
      // The bound here is the counter's own MaxValue, the same one GiveUnlock tests again, so a
      // paid unlock is not turned down afterwards.
      if (!economy::UnlockOpen(*stats, n.NpcAttNum)) break;
      if (!player->IsItem(attr::kGold, economy::UnlockPrice(a.attCoefficient, a.AddValue, n.NpcConsume))) break;
      economy::GiveUnlock(*stats, *player, n.NpcAttNum);
      break;
    }
    case kBuyer: {
      const float c = stats->Attribute(attr::kItem, n.NpcAttNum).attCoefficient;
      // Gold and its running maximum rise together, as with a coin pile: a player who has spent nothing holds
      // gold at its maximum, and the offer said how much the sale pays.
      if (player->IsItem(n.NpcAttNum, static_cast<float>(n.attAddValue)))
        player->IncreaseCurrAndMaxAttribute(economy::BuyerPayout(floor, n.MaxAttCanAdd, c, n.NpcConsume), attr::kItem,
                                            attr::kGold);
      break;
    }
    default: break;
  }
}

void NpcFunction::OpenChest(Npc& n, IDamageable& player) {
  const bool itemChest = n.NpcFunctionNum == kItemChest;
  // Nothing about the chest changes until the keys are accepted, so a refused attempt can be
  // repeated.
  if (!player.IsItem(itemChest ? attr::kItemKey : attr::kMedicineKey, static_cast<float>(n.NpcConsume))) return;
  // One roll decides the whole set of drops; ChestDrops turns it into indices into the template
  // list.
  const int roll = engine::Random::Range(1, 100);
  // An empty mask leaves Npc::Update no player to find, so PlayerCol is unset from its next pass
  // and the chest cannot be opened twice. A hub chest skips this and stays usable.
  if (!n.isHomeNpc) {
    n.gameObject().SetLayer(0);
    n.WhatIsPlayer = 0;
  }
  if (auto* animator = n.GetComponent<engine::Animator>()) animator->SetBool("open", true);
  const auto& templates = itemChest ? dropMoney : dropMedItem;
  for (int index : economy::ChestDrops(n.NpcFunctionNum, roll)) Drop(n, templates, index);
}

void NpcFunction::Drop(const Npc& n, const std::vector<std::string>& templates, int index) {
  // A negative index becomes a huge unsigned value here, so the single size check below catches
  // both ends.
  const auto i = static_cast<std::size_t>(index);
  if (i >= templates.size()) {
    engine::log::Error("NpcFunction: chest '{0}' has no drop {1} (its list holds {2})", n.name(), index,
                       templates.size());
    return;
  }
  // The index picks both the template and its offset. With three offsets, drop 3 still appears, at
  // the chest's own position.
  const glm::vec3 offset = i < fixPos.size() ? fixPos[i] : glm::vec3(0.0f);
  engine::Instantiate(templates[i], n.transform().position() + offset);
}
