#pragma once
// Npc: one interactive character or chest of the hub or the dungeon (tag "box"). Each frame it notices whether
// the player stands within one unit, shows its offer and price in a speech bubble, and hides itself for good
// once its service is exhausted. NpcFunction performs the service when the player presses interact.
#include <array>
#include <cstdint>
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

class BaseStats;
class CoreStats;
class DamageReceiver;
namespace engine {
class Collider2D;
class GameObject;
class Text;
}  // namespace engine

class Npc : public engine::Component {
 public:
  /// Speech bubble, shown while the player is near.
  engine::Ref<engine::GameObject> dioTalk;
  /// The brazier's prompt.
  engine::Ref<engine::GameObject> trigger;
  /// Bubble text (rich text with inline sprites).
  engine::Ref<engine::Text> dioTmp;
  /// First part of every offer text: the key of its text in the language tables.
  std::string dioContent;
  /// What counts as the player (layer mask).
  int WhatIsPlayer = 0;
  /// Index of the attribute the service works on.
  int NpcAttNum = 0;
  /// The player's collider within one unit, refreshed each frame (unset when the player is away).
  engine::Ref<engine::Collider2D> PlayerCol;
  /// Service kind (npc_kind).
  int NpcFunctionNum = 0;
  /// Keys needed, or price factor.
  int NpcConsume = 0;
  /// Amount factor.
  int attAddValue = 0;
  /// Attribute limit, or floor cap for prices.
  int MaxAttCanAdd = 0;
  /// A hub chest: stays usable after opening.
  bool isHomeNpc = false;
  /// The player's, taken from PlayerCol while near.
  engine::Ref<DamageReceiver> damageReceiver;
  engine::Ref<BaseStats> playerStats;
  /// The guide's pages and its current page.
  std::array<std::string, 10> guidText;
  int guidTextNum = 0;

  /// Deactivates this character's own object (an animation event at the end of a chest's vanishing).
  void DestoryBoxTrigger();

  /// The attribute this character's service works on (null for chests, the brazier, the guide, or when the
  /// player's attributes are not there). Throws std::out_of_range for an index past the list's end.
  CoreStats* ServedAttribute(BaseStats& stats) const;
  /// True once a trainer or unlocker has reached its limit for these attributes.
  bool Exhausted(BaseStats& stats) const;
  /// True for a gold chest on a floor whose coin piles are worth nothing: it would take keys and give no gold,
  /// so it stays shut, keeps the keys and says why.
  bool GivesNothing(BaseStats& stats) const;
  /// The offer text for these attributes (kinds 2, 3, 4, 5, 7 and 8; the opening prompt for 0; empty else).
  std::string OfferText(BaseStats& stats) const;

  const engine::OperationTable* Operations() const override;

 protected:
  void OnCreate() override;
  void Update() override;

 private:
  bool reportedBadRecord_ = false;
  std::uint64_t guidTextRevision_ = 0;  // the language the guide's pages were read in
};
