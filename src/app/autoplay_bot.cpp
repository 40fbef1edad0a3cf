#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <fmt/format.h>

#include "core/base_stats.h"
#include "core/movement.h"
#include "core/scene_records.h"
#include "dungeon/boss_room.h"
#include "economy/item.h"
#include "economy/money.h"
#include "economy/npc.h"
#include "economy/npc_kind.h"
#include "enemies/elite.h"
#include "enemies/entity.h"
#include "engine/object/api.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/platform/ad_service.h"
#include "engine/object/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/menu_navigator.h"
#include "shell/change_scene.h"
#include "shell/death_att.h"
#include "shell/reward_choice.h"
#include "shell/scene_names.h"
#include "shell/confirm_dialog.h"
#include "shell/ui_hp_bar.h"

namespace {

// The floor is furnished at once and again one second later; the bot looks at it once that is done.
constexpr float kFurnishedAfter = 2.6f;
// Enemies this close are fought before anything else; pickups this close are worth the detour.
constexpr float kFightRange = 3.5f;
// While the countdown leaves time, the bot clears the floor: it goes after enemies this far off as well, and gives
// up on one it has chased this long without hurting it (out of reach behind a wall, or always running).
constexpr float kHuntRange = 40.0f;
constexpr float kHuntUntil = 120.0f;
constexpr float kGiveUpChase = 12.0f;
// Below this share of its health it stops looking for fights and makes for the stairs.
constexpr float kHuntHealth = 0.5f;
// Hit with an enemy this close, the bot jumps back (untouchable while it jumps), at most this often.
constexpr float kDodgeRange = 1.6f;
constexpr float kDodgeEvery = 1.2f;
// It changes weapon set this often in the dungeon, through the sets it has unlocked.
constexpr float kSwitchSetEvery = 20.0f;
constexpr float kPickupRange = 5.0f;
// Where the sword's first swing reaches, from the player's position, towards its facing.
constexpr float kSwingNear = 0.1f, kSwingFar = 1.5f, kSwingHeight = 0.6f;
// A walk that gains less than this in a second is stuck on something the map did not show.
constexpr float kStuckDistance = 0.3f;
// The hub: at most this long shopping before the bot heads for the stairs.
constexpr float kHubShopping = 40.0f;
constexpr int kMostBuysAtOnce = 6;
// What the bot trains, most wanted first (base attributes: attack, health, defence, regeneration, speed).
constexpr int kTrainingWish[] = {attr::kAttack, attr::kHP, attr::kDefence, attr::kHPRegen, attr::kMoveSpeed};

std::string Number(float v) {
  std::string s = fmt::format("{:.2f}", v);
  if (s == "-0.00") s = "0.00";
  return s;
}

BaseStats* StatsOf(engine::GameObject& go) { return go.GetComponentInChildren<BaseStats>(true); }

float Hp(engine::GameObject& go) {
  const BaseStats* stats = StatsOf(go);
  const auto* base = stats ? stats->List(attr::kBase) : nullptr;
  return base && !base->empty() ? (*base)[attr::kHP].CurrentValue() : 0.0f;
}

bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
bool Active(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); }

SDL_Event Axis(int axis, int hundredths) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(std::clamp(hundredths, -100, 100) * 32767 / 100);
  return e;
}

}  // namespace

std::string FloorRecord::JsonLine(std::int64_t seed) const {
  return fmt::format(
      "{{\"seed\": {}, \"floor\": {}, \"level\": {}, \"outcome\": \"{}\", \"time\": {}, \"hubTime\": {}, "
      "\"damageTaken\": {}, \"damageDealt\": {}, \"kills\": {}, \"goldEarned\": {}, \"goldSpent\": {}, "
      "\"goldLost\": {}, \"deaths\": {}, \"revives\": {}, \"newGames\": {}, \"purchases\": {}, "
      "\"elitesMet\": {}, \"chestsOpened\": {}{}}}",
      seed, floor, Number(level), outcome, Number(time), Number(hubTime), Number(damageTaken), Number(damageDealt),
      kills, Number(goldEarned), Number(goldSpent), Number(goldLost), deaths, revives, newGames, purchases, elitesMet,
      chestsOpened, boss.empty() ? "" : fmt::format(", \"boss\": \"{}\", \"reward\": {}", boss, reward));
}

// ---- reading the scene

AutoplayBot::Scene AutoplayBot::CurrentScene() const {
  const std::string& name = engine::Engine::Get().activeSceneName();
  if (name == scene_names::kHome) return Scene::Hub;
  if (name == scene_names::kLoop) return Scene::Dungeon;
  return Scene::Other;
}

void AutoplayBot::Look() {
  objects_ = engine::Engine::Get().scene().AllObjects();
  seenPlayer_ = Tagged(tags::kPlayer);
  seenGameData_ = Tagged(tags::kGameData);
  seenData_ = Tagged(tags::kData);
}

engine::GameObject* AutoplayBot::Tagged(std::string_view tag) const {
  for (engine::GameObject* go : objects_)
    if (go->activeInHierarchy() && go->CompareTag(tag)) return go;
  return nullptr;
}

template <class T>
T* AutoplayBot::FirstOfType() const {
  for (engine::GameObject* go : objects_)
    if (go->activeInHierarchy())
      if (T* t = go->GetComponent<T>()) return t;
  return nullptr;
}

engine::GameObject* AutoplayBot::Player() const { return seenPlayer_; }

glm::vec2 AutoplayBot::PlayerPosition() const {
  engine::GameObject* p = Player();
  return p ? glm::vec2(p->transform().position()) : glm::vec2(0.0f);
}

float AutoplayBot::PlayerValue(int list, int index) const {
  engine::GameObject* data = seenGameData_;
  const BaseStats* stats = data ? data->GetComponent<BaseStats>() : nullptr;
  const auto* records = stats ? stats->List(list) : nullptr;
  if (!records || index >= static_cast<int>(records->size())) return 0.0f;
  return (*records)[static_cast<std::size_t>(index)].CurrentValue();
}

float AutoplayBot::PlayerMax(int list, int index) const {
  engine::GameObject* data = seenGameData_;
  const BaseStats* stats = data ? data->GetComponent<BaseStats>() : nullptr;
  const auto* records = stats ? stats->List(list) : nullptr;
  if (!records || index >= static_cast<int>(records->size())) return 0.0f;
  return (*records)[static_cast<std::size_t>(index)].MaxValue;
}

int AutoplayBot::Facing() const {
  engine::GameObject* p = Player();
  const Movement* m = p ? p->GetComponentInChildren<Movement>() : nullptr;
  return m ? m->FaceingDirection : 1;
}

std::vector<AutoplayBot::Enemy> AutoplayBot::LivingEnemies() const {
  std::vector<Enemy> out;
  for (engine::GameObject* go : objects_) {
    if (!go->activeInHierarchy() || !go->GetComponent<Entity>()) continue;
    const float hp = Hp(*go);
    if (hp > 0.0f) out.push_back({go, glm::vec2(go->transform().position()), hp});
  }
  return out;
}

bool AutoplayBot::Dead() const {
  const DeathAtt* death = seenData_ ? seenData_->GetComponent<DeathAtt>() : nullptr;
  return (death && !death->isAlive) || PlayerValue(attr::kBase, attr::kHP) <= 0.0f;
}

// ---- input

void AutoplayBot::Hold(SDL_Keycode key, bool down) {
  if (down) wanted_.insert(key);
}

void AutoplayBot::Tap(SDL_Keycode key) {
  // A key held last frame is let go first, so every tap is a fresh press.
  if (!held_.contains(key)) wanted_.insert(key);
}

void AutoplayBot::Stick(glm::vec2 direction) {
  const float m = glm::length(direction);
  if (m < 1e-4f) {
    wantedStick_ = glm::ivec2(0);
    return;
  }
  const glm::vec2 d = direction / m;
  wantedStick_ = glm::ivec2(static_cast<int>(std::lround(d.x * 100.0f)), static_cast<int>(std::lround(d.y * 100.0f)));
}

void AutoplayBot::Flush() {
  for (auto it = held_.begin(); it != held_.end();) {
    if (!wanted_.contains(*it)) {
      engine::Input::Inject(engine::InputScript::MakeKey(*it, false));
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
  for (SDL_Keycode key : wanted_)
    if (held_.insert(key).second) engine::Input::Inject(engine::InputScript::MakeKey(key, true));
  if (wantedStick_.x != stick_.x) engine::Input::Inject(Axis(SDL_CONTROLLER_AXIS_LEFTX, wantedStick_.x));
  // The controller's y axis runs down.
  if (wantedStick_.y != stick_.y) engine::Input::Inject(Axis(SDL_CONTROLLER_AXIS_LEFTY, -wantedStick_.y));
  stick_ = wantedStick_;
  if (release_) {
    engine::Input::Inject(engine::InputScript::MakeMouseButton(false, *release_));
    release_.reset();
  } else if (click_) {
    engine::Input::Inject(engine::InputScript::MakeMouseMotion(*click_));
    engine::Input::Inject(engine::InputScript::MakeMouseButton(true, *click_));
    release_ = click_;
  }
  click_.reset();
}

void AutoplayBot::Click(const engine::GameObject& button) {
  const auto* rect = button.GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas || release_) return;
  click_ = canvas->CanvasToScreen(rect->rect().center());
}

void AutoplayBot::DrinkBelow(float share) {
  const float now = engine::Time::time();
  if (now - drankAt_ < 1.0f || PlayerValue(attr::kBase, attr::kHP) >= share * PlayerMax(attr::kBase, attr::kHP)) return;
  for (const int potion : {attr::kSmallHPPotion, attr::kBigHPPotion}) {
    if (PlayerValue(attr::kItem, potion) < 1.0f) continue;
    const char* slot = potion == attr::kSmallHPPotion ? "Slot_potion_hp_small" : "Slot_potion_hp_large";
    for (engine::GameObject* go : objects_)
      if (go->name() == slot && go->activeInHierarchy())
        if (const engine::Transform* use = go->transform().Find("Use")) {
          Click(use->gameObject());
          drankAt_ = now;
          return;
        }
  }
}

void AutoplayBot::LetGo() {
  wanted_.clear();
  wantedStick_ = glm::ivec2(0);
  Flush();
}

// ---- acting

void AutoplayBot::Act() {
  wanted_.clear();
  wantedStick_ = glm::ivec2(0);
  ++frame_;
  Look();
  if (Player() && Player() == player_.get()) {
    if (scene_ == Scene::Dungeon) ActInDungeon();
    if (scene_ == Scene::Hub) ActInHub();
  }
  Flush();
}

bool AutoplayBot::WalkTo(glm::vec2 target, float reach) {
  const glm::vec2 me = PlayerPosition();
  if (glm::length(target - me) <= reach) return true;
  const float now = engine::Time::time();
  if (glm::length(me - lastPosition_) > kStuckDistance) {
    lastPosition_ = me;
    lastProgressTime_ = now;
  }
  const glm::ivec2 from = WalkMap::CellOf(me);
  const glm::ivec2 goal = map_.NearestWalkable(WalkMap::CellOf(target));
  const bool stuck = now - lastProgressTime_ > 1.0f;
  if (stuck) {
    // Something stands in the way: close the cell ahead and look for another way round (or break it).
    if (pathStep_ < path_.size() && path_[pathStep_] != goal) map_.Close(path_[pathStep_]);
    Tap(SDLK_j);
    lastProgressTime_ = now;
    lastPosition_ = me;
    path_.clear();
  }
  if (path_.empty() || pathGoal_ != goal || frame_ % 30 == 0) {
    path_ = map_.Path(from, goal);
    if (path_.empty()) {
      map_.Reopen();
      path_ = map_.Path(from, goal);
    }
    pathGoal_ = goal;
    pathStep_ = 0;
  }
  if (path_.empty()) {
    Stick(target - me);
    return false;
  }
  // The next waypoint not yet reached; the last one is the target itself.
  while (pathStep_ + 1 < path_.size() && glm::length(WalkMap::Centre(path_[pathStep_]) - me) < 0.45f) ++pathStep_;
  if (pathStep_ == 0 && path_.size() > 1) pathStep_ = 1;
  const glm::vec2 next = pathStep_ + 1 >= path_.size() ? target : WalkMap::Centre(path_[pathStep_]);
  Stick(next - me);
  return false;
}

void AutoplayBot::Fight(const Enemy& enemy) {
  const glm::vec2 me = PlayerPosition();
  const glm::vec2 d = enemy.position - me;
  const int side = d.x >= 0.0f ? 1 : -1;
  const float ahead = d.x * static_cast<float>(side);
  if (std::abs(d.y) < kSwingHeight && ahead > kSwingNear && ahead < kSwingFar) {
    if (Facing() != side) {
      Stick({static_cast<float>(side), 0.0f});
    } else {
      Hold(SDLK_j, true);  // held, the attack runs through its combo
      if (frame_ % 90 == 0 && PlayerValue(attr::kBase, attr::kMP) >= 20.0f) Tap(SDLK_k);
    }
    return;
  }
  // Line up beside it, at the height of its middle.
  WalkTo(enemy.position - glm::vec2(static_cast<float>(side) * 0.9f, 0.0f), 0.15f);
}

void AutoplayBot::ActInDungeon() {
  if (TakeReward()) return;
  if (Dead() || engine::Time::time() - sceneStart_ < kFurnishedAfter) return;
  if (!mapRead_) {
    map_ = WalkMap::FromScene();
    mapRead_ = true;
  }
  DrinkBelow(0.35f);
  const glm::vec2 me = PlayerPosition();
  const Enemy* nearest = nullptr;
  const auto enemies = LivingEnemies();
  for (const Enemy& e : enemies) {
    const float d = glm::length(e.position - me);
    if (d < kFightRange && (!nearest || d < glm::length(nearest->position - me))) nearest = &e;
  }
  Dodge(enemies);
  SwitchSetNow();
  if (nearest) {
    Fight(*nearest);
    return;
  }
  // Gold and items lying close by.
  glm::vec2 best(0.0f);
  float bestDistance = kPickupRange;
  for (engine::GameObject* go : objects_) {
    if (!go->activeInHierarchy() || !(go->GetComponent<Money>() || go->GetComponent<Item>())) continue;
    const glm::vec2 at(go->transform().position());
    const float d = glm::length(at - me);
    if (d < bestDistance && map_.Walkable(WalkMap::CellOf(at))) {
      bestDistance = d;
      best = at;
    }
  }
  if (bestDistance < kPickupRange) {
    WalkTo(best, 0.1f);
    return;
  }
  if (OpenChestNearby()) return;
  if (const Enemy* prey = Prey(enemies)) {
    Fight(*prey);
    return;
  }
  // A boss sealing the stairs is the only way on, whatever the time or the health.
  if (const BossRoom* room = FirstOfType<BossRoom>(); room && room->boss && !room->defeated())
    for (const Enemy& e : enemies)
      if (e.object.get() == room->boss.get()) {
        Fight(e);
        return;
      }
  if (const ChangeScene* exit = FirstOfType<ChangeScene>()) WalkTo(glm::vec2(exit->transform().position()), 0.05f);
}

void AutoplayBot::Dodge(const std::vector<Enemy>& enemies) {
  const float now = engine::Time::time();
  const float hp = PlayerValue(attr::kBase, attr::kHP);
  const bool hit = actHp_ && hp < *actHp_;
  actHp_ = hp;
  if (!hit || now - dodgedAt_ < kDodgeEvery) return;
  const glm::vec2 me = PlayerPosition();
  for (const Enemy& e : enemies)
    if (glm::length(e.position - me) < kDodgeRange) {
      Tap(SDLK_l);  // the back jump, away from where it faces: the enemy it fights
      dodgedAt_ = now;
      return;
    }
}

void AutoplayBot::SwitchSetNow() {
  const float now = engine::Time::time();
  const int unlocked = static_cast<int>(PlayerValue(attr::kItem, attr::kWeaponSlots)) + 1;
  if (unlocked < 2 || now - switchedAt_ < kSwitchSetEvery) return;
  switchedAt_ = now;
  weaponSet_ = (weaponSet_ + 1) % std::min(unlocked, 5);
  Tap(SDLK_1 + weaponSet_);
}

const AutoplayBot::Enemy* AutoplayBot::Prey(const std::vector<Enemy>& enemies) {
  const float now = engine::Time::time();
  if (now - sceneStart_ > kHuntUntil ||
      PlayerValue(attr::kBase, attr::kHP) < kHuntHealth * PlayerMax(attr::kBase, attr::kHP))
    return nullptr;
  const glm::vec2 me = PlayerPosition();
  const Enemy* best = nullptr;
  for (const Enemy& e : enemies) {
    if (glm::length(e.position - me) > kHuntRange || given_up_.contains(e.object.get())) continue;
    if (!best || glm::length(e.position - me) < glm::length(best->position - me)) best = &e;
  }
  if (!best) return nullptr;
  if (best->object.get() != prey_.get() || best->hp < preyHp_) {
    prey_ = best->object;
    preyHp_ = best->hp;
    preySince_ = now;
  } else if (now - preySince_ > kGiveUpChase) {
    given_up_.insert(best->object.get());
    return nullptr;
  }
  return best;
}

bool AutoplayBot::TakeReward() {
  const RewardChoice* modal = FirstOfType<RewardChoice>();
  if (!modal || !modal->shown() || modal->buttons.empty() || !modal->buttons.front()) return false;
  // The game stands still while it asks; one press, then the release on the next frame.
  const float now = engine::Time::unscaledTime();
  if (now - rewardClickAt_ < 0.3f) return true;
  rewardClickAt_ = now;
  Click(*modal->buttons.front());
  trip_.reward = 1;
  return true;
}

bool AutoplayBot::OpenChestNearby() {
  const glm::vec2 me = PlayerPosition();
  for (engine::GameObject* go : objects_) {
    const Npc* npc = go->activeInHierarchy() ? go->GetComponent<Npc>() : nullptr;
    if (!npc || !HasKeyFor(*npc) || opened_.contains(go)) continue;
    const glm::vec2 at(go->transform().position());
    if (glm::length(at - me) > kHuntRange) continue;
    if (npc->PlayerCol) {
      Tap(SDLK_e);
      opened_.insert(go);
      return true;
    }
    WalkTo(at, 0.3f);
    return true;
  }
  return false;
}

bool AutoplayBot::HasKeyFor(const Npc& npc) const {
  if (npc.NpcFunctionNum == npc_kind::kItemChest) return PlayerValue(attr::kItem, attr::kItemKey) >= npc.NpcConsume;
  if (npc.NpcFunctionNum == npc_kind::kMedicineChest)
    return PlayerValue(attr::kItem, attr::kMedicineKey) >= npc.NpcConsume;
  return false;
}

void AutoplayBot::Revive() {
  const bool ad = engine::ads::AdOnScreen();
  if (engine::Time::unscaledTime() - reviveAt_ < 0.5f && !(ad && engine::Time::unscaledTime() > reviveAt_)) return;
  UIHpBar* hud = FirstOfType<UIHpBar>();
  if (!hud) return;
  if (ad) {
    Tap(SDLK_RETURN);  // skips the video, then closes it
    reviveAt_ = engine::Time::unscaledTime();
    return;
  }
  if (Active(hud->AliveButton) ||
      Active(hud->goldAliveButton)) {  // R presses the free or, once the video failed, the paid revive
    Tap(SDLK_r);
    reviveAt_ = engine::Time::unscaledTime();
    return;
  }
  if (Active(hud->GGAliveButton) && hud->VideoAvailable()) {
    // A video to watch: out of the menu first, if it was opened while the video was still loading.
    const bool inMenu = Active(hud->MenuImage);
    Tap(inMenu ? SDLK_ESCAPE : SDLK_v);
    // The video loads and shows a second later; pressing again meanwhile would only start it over.
    reviveAt_ = engine::Time::unscaledTime() + (inMenu ? 0.0f : 2.5f);
    return;
  }
  // No free revive and no video: a new game from the pause menu, and yes to its question.
  const bool asked = hud->confirmDialog && hud->confirmDialog->asking();
  if (!asked && !Active(hud->MenuImage)) {
    Tap(SDLK_ESCAPE);
    reviveAt_ = engine::Time::unscaledTime();
    return;
  }
  const engine::MenuNavigator* menu = FirstOfType<engine::MenuNavigator>();
  const engine::Component* focused = menu ? menu->focused() : nullptr;
  if (focused && focused->gameObject().name() == (asked ? "Confirm" : "NewGame")) {
    Tap(SDLK_RETURN);
    if (asked) ++trip_.newGames;
  } else {
    Tap(SDLK_DOWN);
  }
  reviveAt_ = engine::Time::unscaledTime();
}

void AutoplayBot::ActInHub() {
  if (Dead()) {
    Revive();
    return;
  }
  const float inHub = engine::Time::time() - sceneStart_;
  if (inHub < 1.0f) return;  // the fade-in
  if (!mapRead_) {
    map_ = WalkMap::FromScene();
    mapRead_ = true;
  }
  if (!errandsPlanned_) {
    errandsPlanned_ = true;
    errands_.clear();
    errand_ = 0;
    std::vector<engine::GameObject*> boxes = engine::FindGameObjectsWithTag(tags::kBox);
    auto add = [&](auto pick) {
      for (engine::GameObject* go : boxes)
        if (const Npc* npc = go->GetComponent<Npc>(); npc && pick(*npc)) errands_.push_back(go);
    };
    add([this](const Npc& n) { return HasKeyFor(n); });
    const auto potions = [](const Npc& n) {
      return n.NpcFunctionNum == npc_kind::kShop && n.NpcAttNum == attr::kSmallHPPotion;
    };
    // Health does not come back in the hub: hurt and without a potion, the bot buys potions before it trains.
    const bool hurt = PlayerValue(attr::kBase, attr::kHP) < kHuntHealth * PlayerMax(attr::kBase, attr::kHP);
    const bool noPotion =
        PlayerValue(attr::kItem, attr::kSmallHPPotion) < 1.0f && PlayerValue(attr::kItem, attr::kBigHPPotion) < 1.0f;
    if (hurt && noPotion) add(potions);
    // Otherwise training first: it lasts; potions with what is left.
    for (const int wish : kTrainingWish)
      add([wish](const Npc& n) { return n.NpcFunctionNum == npc_kind::kBaseTrainer && n.NpcAttNum == wish; });
    if (!(hurt && noPotion)) add(potions);
  }
  DrinkBelow(0.7f);
  const glm::vec2 me = PlayerPosition();
  // Gold a chest dropped.
  for (engine::GameObject* go : objects_)
    if (go->activeInHierarchy() && go->GetComponent<Money>()) {
      const glm::vec2 at(go->transform().position());
      if (glm::length(at - me) < kPickupRange) {
        WalkTo(at, 0.1f);
        return;
      }
    }
  // With empty pockets only a chest is worth the walk.
  const auto worthIt = [&](const engine::Ref<engine::GameObject>& go) {
    const Npc* npc = go ? go->GetComponent<Npc>() : nullptr;
    return Active(go) && npc && (HasKeyFor(*npc) || PlayerValue(attr::kItem, attr::kGold) >= 1.0f);
  };
  while (errand_ < errands_.size() && !worthIt(errands_[errand_])) ++errand_;
  if (errand_ < errands_.size() && inHub < kHubShopping) {
    engine::GameObject* character = errands_[errand_].get();
    const Npc* npc = character->GetComponent<Npc>();
    const glm::vec2 spot = glm::vec2(character->transform().position()) + glm::vec2(0.0f, -0.7f);
    if (!WalkTo(spot, 0.25f) && glm::length(spot - me) > 0.6f) return;
    if (!npc->PlayerCol) {
      Stick(glm::vec2(character->transform().position()) - me);  // one step closer
      return;
    }
    const float gold = PlayerValue(attr::kItem, attr::kGold);
    const float now = engine::Time::time();
    if (errandGold_ < 0.0f) {
      errandGold_ = gold;
      interactAt_ = now;
      Tap(SDLK_e);
      return;
    }
    if (now - interactAt_ < 0.25f) return;
    // Bought (or opened): once more while it pays; otherwise on to the next character.
    const bool chest = npc->NpcFunctionNum == npc_kind::kItemChest || npc->NpcFunctionNum == npc_kind::kMedicineChest;
    const bool served = gold < errandGold_ || chest;
    if (gold < errandGold_) ++trip_.purchases;
    if (served && ++errandTries_ < kMostBuysAtOnce && !chest) {
      errandGold_ = gold;
      interactAt_ = now;
      Tap(SDLK_e);
      return;
    }
    ++errand_;
    errandGold_ = -1.0f;
    errandTries_ = 0;
    return;
  }
  if (const ChangeScene* exit = FirstOfType<ChangeScene>()) WalkTo(glm::vec2(exit->transform().position()), 0.05f);
}

// ---- counting

void AutoplayBot::CountRewards() {
  const glm::vec2 me = PlayerPosition();
  for (engine::GameObject* go : objects_) {
    if (!go->activeInHierarchy()) continue;
    if (const Elite* elite = go->GetComponent<Elite>();
        elite && elite->isElite && Hp(*go) > 0.0f &&
        glm::length(glm::vec2(go->transform().position()) - me) < kFightRange && elitesMet_.insert(go).second)
      ++trip_.elitesMet;
    // A dungeon chest, once opened, no longer answers anyone.
    if (const Npc* npc = go->GetComponent<Npc>();
        npc && !npc->isHomeNpc && npc->WhatIsPlayer == 0 &&
        (npc->NpcFunctionNum == npc_kind::kItemChest || npc->NpcFunctionNum == npc_kind::kMedicineChest) &&
        chestsOpened_.insert(go).second)
      ++trip_.chestsOpened;
  }
}

void AutoplayBot::StartTrip() {
  trip_ = FloorRecord{};
  trip_.floor = trips_ + 1;
  tripOpen_ = true;
  wentDown_ = false;
  deadInDungeon_ = false;
}

void AutoplayBot::FinishTrip() {
  tripOpen_ = false;
  ++trips_;
  if (onFloor) onFloor(trip_);
  StartTrip();
}

void AutoplayBot::Observe() {
  Look();
  engine::GameObject* p = Player();
  if (!tripOpen_) StartTrip();
  if (p != player_.get()) {
    // A new scene: its attributes are read before its first frame, so the counts start after that frame.
    const Scene before = scene_;
    player_ = p;
    scene_ = CurrentScene();
    sceneStart_ = engine::Time::time();
    reviveAt_ = engine::Time::unscaledTime();  // the revive prompt and its video settle first
    mapRead_ = false;
    path_.clear();
    given_up_.clear();
    opened_.clear();
    elitesMet_.clear();
    chestsOpened_.clear();
    prey_ = {};
    actHp_.reset();
    switchedAt_ = dodgedAt_ = sceneStart_;
    errandsPlanned_ = false;
    errandGold_ = -1.0f;
    errandTries_ = 0;
    lastHp_.reset();
    enemyHp_.clear();
    pendingFrom_ = before;
    fresh_ = true;
    return;
  }
  if (!p) return;
  const float gold = PlayerValue(attr::kItem, attr::kGold);
  const float hp = PlayerValue(attr::kBase, attr::kHP);
  const float dt = engine::Time::deltaTime();
  if (fresh_) {
    fresh_ = false;
    // What the load itself changed: a floor given up keeps nothing of what it found.
    if (lastGold_ && gold < *lastGold_) trip_.goldLost += *lastGold_ - gold;
    if (lastGold_ && gold > *lastGold_) trip_.goldEarned += gold - *lastGold_;
    if (scene_ == Scene::Dungeon) {
      trip_.level = PlayerValue(attr::kItem, attr::kFloor);
      wentDown_ = true;
    } else if (scene_ == Scene::Hub && pendingFrom_ == Scene::Dungeon && wentDown_) {
      // The hub tells how it ended: lying dead, one floor deeper, or neither (the countdown). Health that ran
      // out on the stairs' fade still counts the floor, and then the player stands in the hub.
      const bool lyingDead = Dead();
      trip_.outcome = lyingDead ? "death" : PlayerValue(attr::kItem, attr::kFloor) > trip_.level ? "exit" : "timeout";
      wentDown_ = false;
      if (!lyingDead) {
        lastGold_ = gold;
        lastAlive_ = !Dead();
        FinishTrip();
        return;
      }
      waitingRevive_ = true;
    }
    lastGold_ = gold;
    lastHp_ = hp;
    lastAlive_ = !Dead();
    return;
  }
  if (lastGold_) {
    if (gold > *lastGold_) trip_.goldEarned += gold - *lastGold_;
    if (gold < *lastGold_) trip_.goldSpent += *lastGold_ - gold;
  }
  lastGold_ = gold;
  if (scene_ == Scene::Dungeon) {
    trip_.time += dt;
    if (const BossRoom* room = FirstOfType<BossRoom>(); room && room->boss)
      trip_.boss = room->defeated() ? "killed" : "alive";
    if (lastHp_ && hp < *lastHp_) trip_.damageTaken += *lastHp_ - hp;
    if (hp <= 0.0f && !deadInDungeon_) {
      deadInDungeon_ = true;
      ++trip_.deaths;
    }
    // Enemies: what they lost, and who fell.
    std::erase_if(enemyHp_, [](const auto& e) { return !e.first; });
    for (engine::GameObject* go : objects_) {
      if (!go->GetComponent<Entity>()) continue;
      const float now = Hp(*go);
      auto it = std::find_if(enemyHp_.begin(), enemyHp_.end(), [&](const auto& e) { return e.first.get() == go; });
      if (it == enemyHp_.end()) {
        enemyHp_.emplace_back(engine::Ref<engine::GameObject>(go), now);
        continue;
      }
      if (now < it->second) trip_.damageDealt += it->second - std::max(now, 0.0f);
      if (it->second > 0.0f && now <= 0.0f) ++trip_.kills;
      it->second = now;
    }
    CountRewards();
  } else if (scene_ == Scene::Hub) {
    trip_.hubTime += dt;
  }
  lastHp_ = hp;
  const bool alive = !Dead();
  if (scene_ == Scene::Hub && alive && !lastAlive_) {
    ++trip_.revives;
    if (waitingRevive_) {
      waitingRevive_ = false;
      lastAlive_ = alive;
      FinishTrip();
      return;
    }
  }
  lastAlive_ = alive;
}
