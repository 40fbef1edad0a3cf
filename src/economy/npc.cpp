/*
 * Runs the visible side of a character or chest: each frame it retires an exhausted one, looks for
 * the player in reach, and fills the speech bubble with the current offer. PlayerCol is the
 * hand-over point, set here and read by NpcFunction to decide whom to serve. Prices come from the
 * same economy functions that NpcFunction charges by, so a formula changed on one side must change
 * on the other. An attribute index out of range surfaces as an exception that Update turns into
 * one log entry and a deactivated object.
 */
#include "economy/npc.h"

#include <stdexcept>

#include "core/base_stats.h"
#include "core/damage_receiver.h"
#include "core/interfaces.h"
#include "core/scene_records.h"
#include "economy/guide_pages.h"
#include "economy/money.h"
#include "economy/npc_kind.h"
#include "economy/npc_prices.h"
#include "economy/number_format.h"
#include "engine/object/api.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/data/texts.h"
#include "engine/ui/text.h"

using economy::Fixed;
using economy::General;

namespace {
constexpr float kReach = 1.0f;

void SetText(engine::Text* label, const std::string& text) {
  if (label && label->text() != text) label->SetText(text);
}

/// The player's collider in reach: the first one that carries an IDamageable (the hurt box the services pay
/// through), else the first one at all, so the brazier and the guide still notice a player without one.
engine::Collider2D* PlayerInReach(glm::vec2 at, int mask) {
  const auto all = engine::Physics2D::OverlapCircleAll(at, kReach, mask);
  for (engine::Collider2D* c : all)
    if (c->gameObject().GetComponent<IDamageable>()) return c;
  return all.empty() ? nullptr : all.front();
}
}  // namespace

const engine::OperationTable* Npc::Operations() const {
  static const auto table =
      engine::OperationTable(Component::Operations()).Add("DestoryBoxTrigger", &Npc::DestoryBoxTrigger);
  return &table;
}

void Npc::OnCreate() {
  guidText = GuidePages();
  // The revision is stored beside the pages so that Update can tell when these copies are in an
  // outdated language.
  guidTextRevision_ = engine::Texts::Get().revision();
  guidTextNum = 0;
  playerStats = PlayerStats("Npc");
}

void Npc::DestoryBoxTrigger() { gameObject().SetActive(false); }

// Item, base and buff attributes sit in separate lists: the service kind picks the list, NpcAttNum
// the place in it. Callers use the result without a null check, so they must first make sure the
// kind is one listed here.
CoreStats* Npc::ServedAttribute(BaseStats& stats) const {
  switch (NpcFunctionNum) {
    case npc_kind::kShop:
    case npc_kind::kUnlocker:
    case npc_kind::kBuyer: return &stats.Attribute(attr::kItem, NpcAttNum);
    case npc_kind::kBaseTrainer: return &stats.Attribute(attr::kBase, NpcAttNum);
    case npc_kind::kBuffTrainer: return &stats.Attribute(attr::kBuff, NpcAttNum);
    default: return nullptr;
  }
}

bool Npc::Exhausted(BaseStats& stats) const {
  const int kind = NpcFunctionNum;
  // This filter also protects the dereference below, since ServedAttribute returns null for
  // chests, the brazier and the guide.
  if (kind != npc_kind::kBaseTrainer && kind != npc_kind::kBuffTrainer && kind != npc_kind::kUnlocker) return false;
  const float value = ServedAttribute(stats)->CurrentValue();
  const auto limit = static_cast<float>(MaxAttCanAdd);
  // Lessons shrink the cooldown, so its limit is a lower bound: with a limit of 5, a value of 5
  // ends the service and 6 does not. For the others 5 or more ends it.
  if (kind == npc_kind::kBaseTrainer && NpcAttNum == attr::kSkillCD) return value <= limit;
  return value >= limit;
}

// Uses CoinBase, the rule the coin piles themselves follow, so chest and piles agree: a floor
// value of 0.5 is cut to 0 and counts as worthless too.
bool Npc::GivesNothing(BaseStats& stats) const {
  return NpcFunctionNum == npc_kind::kItemChest &&
         CoinBase(stats.Attribute(attr::kItem, attr::kFloor).CurrentValue()) == 0;
}

std::string Npc::OfferText(BaseStats& stats) const {
  const float floor = FloorReached(&stats);
  // `dioContent` names the offer's text in the language tables.
  const auto offer = [&](const char* format, const std::string& price, std::string gain = {}) {
    std::vector<engine::TextArg> args{{"offer", dioContent, true}, {"price", price}};
    if (!gain.empty()) args.push_back({"gain", std::move(gain)});
    return engine::Tr(format, args);
  };
  switch (NpcFunctionNum) {
    case npc_kind::kItemChest: return engine::Tr(GivesNothing(stats) ? "npc.chestEmpty" : "npc.open");
    case npc_kind::kShop: {
      const float c = ServedAttribute(stats)->attCoefficient;
      return offer("npc.shop", General(static_cast<float>(economy::ShopPrice(floor, MaxAttCanAdd, c, NpcConsume))));
    }
    case npc_kind::kBaseTrainer: {
      const CoreStats& a = *ServedAttribute(stats);
      if (NpcAttNum == attr::kSkillCD)
        return offer("npc.cooldownTrainer", General(static_cast<float>(economy::CounterPrice(a.AddValue, NpcConsume))),
                     Fixed(static_cast<float>(a.AddValue), 1));
      return offer("npc.trainer", General(static_cast<float>(economy::TrainerPrice(a.AddValue, NpcConsume))),
                   Fixed(economy::TrainerGain(a.attCoefficient, a.AddValue, attAddValue), 2));
    }
    case npc_kind::kBuffTrainer: {
      const CoreStats& a = *ServedAttribute(stats);
      // The shown gain is the product NpcFunction adds on payment: coefficient 0.5 and AddValue 3
      // show 1.5, and after that lesson AddValue is 4 and the text shows 2.0.
      return offer("npc.trainer", General(static_cast<float>(economy::CounterPrice(a.AddValue, NpcConsume))),
                   Fixed(a.attCoefficient * static_cast<float>(a.AddValue), 1));
    }
    case npc_kind::kUnlocker: {
      const CoreStats& a = *ServedAttribute(stats);
      return offer("npc.unlocker", General(economy::UnlockPrice(a.attCoefficient, a.AddValue, NpcConsume)));
    }
    case npc_kind::kBuyer: {
      const float c = ServedAttribute(stats)->attCoefficient;
      return offer("npc.buyer", General(economy::BuyerPayout(floor, MaxAttCanAdd, c, NpcConsume)));
    }
    case npc_kind::kGuide: {
      // The remainder keeps the index inside the ten pages whatever guidTextNum holds: 12 would
      // show page index 2.
      const std::size_t page = static_cast<std::size_t>(guidTextNum) % guidText.size();
      return GuidePageWithKeys(page, guidText[page], KeyboardPlatform());
    }
    default: return {};
  }
}

void Npc::Update() {
  BaseStats* stats = playerStats.get();
  // The block spans the whole frame because both Exhausted and OfferText look up attributes by
  // NpcAttNum and may throw.
  try {
    if (stats && Exhausted(*stats)) gameObject().SetActive(false);

    engine::Collider2D* near = PlayerInReach(glm::vec2(transform().position()), WhatIsPlayer);
    PlayerCol = near;
    // This is the identity rotation (w comes first), set each frame so the text does not stay
    // turned.
    if (engine::Text* label = dioTmp.get()) label->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // Only the guide needs this, as its pages are stored copies; the other offers are translated
    // afresh whenever they are built.
    if (NpcFunctionNum == npc_kind::kGuide && guidTextRevision_ != engine::Texts::Get().revision()) {
      // The player changed the language: the guide speaks the new one from its current page on.
      guidText = GuidePages();
      guidTextRevision_ = engine::Texts::Get().revision();
    }
    // The brazier leaves before the bubble code. NpcFunction opens its dioTalk when the fire is
    // lit, and the branch below would close it again as soon as the player walked off.
    if (NpcFunctionNum == npc_kind::kBrazier) {
      if (engine::GameObject* prompt = trigger.get()) prompt->SetActive(near != nullptr);
      if (near) SetText(dioTmp.get(), engine::Tr("npc.brazier"));
      return;
    }
    if (!near) {
      if (engine::GameObject* bubble = dioTalk.get()) bubble->SetActive(false);
      return;
    }
    damageReceiver = near->gameObject().GetComponent<DamageReceiver>();
    if (engine::GameObject* bubble = dioTalk.get()) bubble->SetActive(true);
    // The bubble reads the player's attributes through the damage receiver; both paths reach the same record.
    BaseStats* shown = damageReceiver && damageReceiver->baseStats ? damageReceiver->baseStats.get() : stats;
    // A medicine chest still opens its bubble but keeps whatever text the label already has.
    if (shown && NpcFunctionNum != npc_kind::kMedicineChest) {
      const std::string offer = OfferText(*shown);
      if (!offer.empty()) SetText(dioTmp.get(), offer);
    }
  } catch (const std::out_of_range& e) {
    // A character whose record names an attribute the player does not have: said once, then it steps aside.
    if (!reportedBadRecord_)
      engine::log::Error("Npc '{0}' (service {1}, attribute {2}) cannot serve: {3}; it leaves the scene", name(),
                         NpcFunctionNum, NpcAttNum, e.what());
    // Stays set for the object's lifetime, so reactivating it does not log the same error again.
    reportedBadRecord_ = true;
    gameObject().SetActive(false);
  }
}
