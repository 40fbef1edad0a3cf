/*
 * Turns two signals of a BossRoom, boss appeared and boss defeated, into what the player sees and
 * gets. BuildBossFight makes the room, the BossFight component, the seal and the HUD widgets, and
 * fills the component's references before Listen subscribes. On the first signal Shut closes the
 * stairs and starts the health bar; on the second Open frees the stairs, places a chest and sets a
 * timer. When Update finds the timer run out, OfferRewards fills the three-button choice, and the
 * index picked there comes back to Take, which looks it up in the same offers_ list.
 */
#include "content/scenes/boss_fight.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "content/scenes/hub_characters.h"
#include "content/hud/hud.h"
#include "core/base_stats.h"
#include "core/damage_receiver.h"
#include "core/scene_records.h"
#include "dungeon/boss_room.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/furnish_setup.h"
#include "economy/boss_rewards.h"
#include "economy/npc_kind.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/object/notices.h"
#include "engine/render/bitmap.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/data/texts.h"
#include "engine/object/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/menu_navigator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "shell/boss_health_bar.h"
#include "shell/change_scene.h"
#include "shell/reward_choice.h"
#include "shell/ui_hp_bar.h"

namespace {

using engine::UiPlace;
constexpr glm::vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.0f};
const engine::Rgba kSealLight(255, 80, 60), kOpenLight(150, 190, 255);

/// The seal over the stairs while the boss lives: a ring of red runes with bars across the way down.
void EnsureSealArt() {
  // The flag lasts as long as the program, so later floors reuse the sprite already registered
  // under "boss_seal".
  static bool painted = false;
  if (painted) return;
  painted = true;
  engine::Bitmap b(32, 32);
  const engine::Rgba rune(255, 90, 60), bar(120, 40, 36), hot(255, 200, 150);
  // Five upright bars, at x = 7, 11, 15, 19 and 23, each two pixels wide; two crossbars follow.
  for (int x = 7; x <= 24; x += 4) b.FillRect(x, 5, 2, 22, bar);
  b.FillRect(5, 10, 22, 2, bar);
  b.FillRect(5, 20, 22, 2, bar);
  // Twelve runes stand 0.5236 radians (30 degrees) apart on a circle of radius 12 around (16, 16).
  // For i = 0 the centre is (28, 16), for i = 3 it is (16, 28). Each third one, starting with i =
  // 0, takes the hot colour.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 0.5236f;
    const int x = 16 + static_cast<int>(std::lround(12.0f * std::cos(a)));
    const int y = 16 + static_cast<int>(std::lround(12.0f * std::sin(a)));
    b.FillRect(x - 1, y - 1, 2, 2, i % 3 ? rune : hot);
  }
  // Drawn last, so that the outline follows the bars and the runes together.
  b.Outline(engine::Rgba(40, 10, 10), false);
  engine::MakeSprite("boss_seal", b);
}

engine::AudioClipPtr SealBreaks() {
  using engine::synth::Voice;
  using engine::synth::Wave;
  // The clip is built on the first call and shared by later ones.
  static const engine::AudioClipPtr clip = engine::synth::Make(
      "boss_seal_breaks", {Voice{Wave::Noise, 3000, 500, 0.4f, 0.5f, 0, {0.002f, 0.1f, 0.3f, 0.2f}},
                           Voice{Wave::Triangle, 392, 392, 0.5f, 0.4f, 0.1f, {0.01f, 0.1f, 0.6f, 0.3f}},
                           Voice{Wave::Triangle, 523, 523, 0.5f, 0.35f, 0.22f, {0.01f, 0.1f, 0.6f, 0.3f}},
                           Voice{Wave::Triangle, 784, 784, 0.6f, 0.3f, 0.34f, {0.01f, 0.1f, 0.6f, 0.4f}}});
  return clip;
}

/// The hub trainers' lessons, with the text that names each.
struct OfferedLesson {
  TrainingLesson lesson;
  std::string textKey;
};
// Collects the base trainers among the hub's characters, so a change to their records also changes
// what a boss can offer. The list is empty when there is no such trainer.
std::vector<OfferedLesson> HubLessons() {
  std::vector<OfferedLesson> out;
  for (const HubCharacter& c : HubCharacters().characters)
    if (c.NpcFunctionNum == npc_kind::kBaseTrainer)
      out.push_back({{c.NpcAttNum, c.attAddValue, c.MaxAttCanAdd}, c.dioContent});
  return out;
}

// Holds the state of one floor's fight. The references may be empty, for example when there is no
// canvas, so each use checks get() first and skips just its own part.
class BossFight : public engine::Component {
 public:
  engine::Ref<BossRoom> room;
  engine::Ref<ChangeScene> exit;
  engine::Ref<engine::GameObject> seal;
  engine::Ref<engine::Light2D> exitLight;
  engine::Ref<BossHealthBar> healthBar;
  engine::Ref<RewardChoice> choice;
  /// Game seconds between the boss's fall and the choice, so the player sees it fall.
  float rewardDelay = 1.2f;

  // Call it once the other references are set, since Shut and Open read them when the signals
  // arrive. The subscriptions are kept as members, so they live as long as this component does.
  void Listen(BossRoom& boss) {
    room = &boss;
    appeared_ = boss.OnBossAppeared.Subscribe(*this, [this] { Shut(); });
    defeated_ = boss.OnBossDefeated.Subscribe(*this, [this] { Open(); });
  }

 protected:
  void Update() override {
    if (!rewardAt_ || engine::Time::time() < *rewardAt_) return;
    // Cleared before the offer is made, so one fall of the boss leads to one offer and not to a
    // new one each frame.
    rewardAt_.reset();
    OfferRewards();
  }

 private:
  void Shut() {
    BossRoom* boss = room.get();
    engine::GameObject* made = boss ? boss->boss.get() : nullptr;
    // With no boss object the stairs stay open; sealing them would shut the player in with nothing
    // to defeat.
    if (!made) return;
    if (ChangeScene* stairs = exit.get()) stairs->exitShut = true;
    if (engine::GameObject* s = seal.get()) s->SetActive(true);
    if (engine::Light2D* light = exitLight.get()) light->SetColor(kSealLight);
    // The same text key names the boss on the bar and in the notice. For a bossKind of "x" it is
    // "boss.x", so a new kind needs a text under that key.
    const std::string name = "boss." + boss->bossKind;
    if (BossHealthBar* bar = healthBar.get())
      if (BaseStats* stats = made->GetComponentInChildren<BaseStats>(true))
        bar->Watch(*stats, engine::UiText::Key(name));
    engine::Notices::Get().Post(engine::Tr("hud.bossGuards", {{"boss", name, true}}));
  }

  // Frees the stairs before anything else, so a missing sound, chest spot or reward modal can't
  // keep the player on the floor.
  void Open() {
    if (ChangeScene* stairs = exit.get()) stairs->exitShut = false;
    if (engine::GameObject* s = seal.get()) s->SetActive(false);
    if (engine::Light2D* light = exitLight.get()) light->SetColor(kOpenLight);
    if (auto* sound = GetComponent<engine::AudioSource>()) {
      sound->SetClip(SealBreaks());
      sound->Play();
    }
    engine::Notices::Get().Post(engine::Tr("hud.exitOpen"));
    PlaceChest();
    // Update makes the offer on the first frame at or past this time: a boss that falls at 100.0
    // with the delay of 1.2 gives the choice at 101.2.
    rewardAt_ = engine::Time::time() + rewardDelay;
  }

  /// The chest stands on open floor of the boss's room, as near the fallen boss as it can, off the stairs.
  void PlaceChest() {
    BossRoom* boss = room.get();
    DungeonData* data = boss ? boss->dungeonData.get() : nullptr;
    engine::GameObject* fallen = boss ? boss->boss.get() : nullptr;
    // A negative index means no room is known; it has to be ruled out before the cast to size_t
    // below, which would turn it into a huge index.
    if (!data || !fallen || boss->roomIndex() < 0) return;
    const Room& where = *(*data->Rooms)[static_cast<std::size_t>(boss->roomIndex())];
    const glm::vec2 at(fallen->transform().position());
    engine::GameObject* player = engine::FindWithTag(tags::kPlayer);
    // Without a player the point lies so far off that the distance test below rejects no cell.
    const glm::vec2 me = player ? glm::vec2(player->transform().position()) : glm::vec2(1e9f);
    // Where the player can walk to it: the cells reached from the corridors round the props, when known.
    const std::vector<glm::ivec2>& reachable = where.PositionsAccessibleFromPath;
    // An empty list counts as "not known" and lets each floor cell through, instead of leaving no
    // place for the chest.
    const auto reached = [&](glm::ivec2 c) {
      return reachable.empty() || std::find(reachable.begin(), reachable.end(), c) != reachable.end();
    };
    // The nearest such cell with room for the chest's width; in a cramped room, the nearest at all.
    std::optional<glm::ivec2> best, cramped;
    // Distances are measured from cell centres, hence the 0.5. The comparison is strict, so of two
    // equally near cells the one found first stays.
    const auto nearer = [&](glm::ivec2 c, const std::optional<glm::ivec2>& than) {
      return !than || glm::length(glm::vec2(c) + 0.5f - at) < glm::length(glm::vec2(*than) + 0.5f - at);
    };
    for (glm::ivec2 c : where.FloorTiles()) {
      if (!reached(c)) continue;
      const glm::vec2 centre = glm::vec2(c) + 0.5f;
      // Keeps the chest off the props and at least 1.5 units from the player, so that it doesn't
      // appear on top of them.
      if (where.PropPositions.Contains(c) || glm::length(centre - me) < 1.5f) continue;
      // Keeps the stairs and the cells around them free: a cell one step diagonally away is 1.41
      // off and is skipped, one two steps straight away is exactly 2 and may be used.
      if (data->ExitCell && glm::length(glm::vec2(c - *data->ExitCell)) < 2.0f) continue;
      bool open = true;
      // Looks at the left and the right neighbour (dx = -1, then 1); both must be floor of this
      // room.
      for (int dx = -1; dx <= 1 && open; dx += 2) open = where.FloorTiles().Contains(c + glm::ivec2(dx, 0));
      if (open && nearer(c, best)) best = c;
      // Tracked without the neighbour test, as the fallback for a room where no cell has floor on
      // both sides.
      if (nearer(c, cramped)) cramped = c;
    }
    if (!best) best = cramped;
    // An item chest of the hub's kind that needs no key and, being in the dungeon, opens once.
    const HubCharacter* record = FindHubCharacter(HubCharacters(), "boss_chest");
    // No cell or no "boss_chest" record means no chest; the timed reward choice still follows.
    if (!best || !record) return;
    engine::GameObject* chest =
        engine::Instantiate(HubCharacterTemplate(*record), glm::vec3(glm::vec2(*best) + 0.5f, 0.0f));
    if (chest) chest->transform().SetParent(&boss->transform(), true);
  }

  void OfferRewards() {
    RewardChoice* modal = choice.get();
    BaseStats* stats = PlayerStats();
    if (!modal || !stats) return;
    // If the room is gone by now, the shipped figures stand in for its own.
    const BossFloorData data = room ? room->data : *BossFloorData::Shipped();
    const float floorValue = FloorReached(stats);
    // Rounded down to whole gold: a base of 50 with 7.5 a floor gives 50 + 37.5 = 87.5 on floor 5,
    // so 87.
    const float gold = std::floor(data.rewardGold + data.rewardGoldPerFloor * floorValue);
    const std::vector<OfferedLesson> known = HubLessons();
    std::vector<TrainingLesson> lessons;
    for (const OfferedLesson& l : known) lessons.push_back(l.lesson);
    // The offers are kept because the modal hands back just an index. The labels below are built
    // in the same order, one for each offer, so that index fits both lists.
    offers_ = economy::BossRewards(*stats, lessons, gold);
    std::vector<engine::UiText> labels;
    for (const BossReward& r : offers_) {
      switch (r.kind) {
        case BossRewardKind::Lesson: {
          // The reward carries the lesson but not its text, so the text key is found again by
          // NpcAttNum. Should two trainers share a number, the later one's text is shown.
          std::string key;
          for (const OfferedLesson& l : known)
            if (l.lesson.NpcAttNum == r.lesson.NpcAttNum) key = l.textKey;
          labels.push_back(engine::UiText::Key("reward.lesson", {{"offer", key, true}}));
          break;
        }
        case BossRewardKind::WeaponSet: labels.push_back(engine::UiText::Key("reward.weaponSet")); break;
        case BossRewardKind::Gold:
          labels.push_back(engine::UiText::Key("reward.gold", {{"gold", fmt::format("{}", r.gold)}}));
          break;
      }
    }
    modal->Offer(std::move(labels), [this](int i) { Take(i); });
  }

  void Take(int index) {
    BaseStats* stats = PlayerStats();
    engine::GameObject* player = engine::FindWithTag(tags::kPlayer);
    auto* receiver = player ? player->GetComponentInChildren<DamageReceiver>(true) : nullptr;
    // The index is checked against the current offers, so a pick with nothing on offer does
    // nothing.
    if (!stats || !receiver || index < 0 || static_cast<std::size_t>(index) >= offers_.size()) return;
    economy::TakeBossReward(*stats, *receiver, offers_[static_cast<std::size_t>(index)]);
    // Emptying the list makes a second pick fail the range check above, so one choice pays once.
    offers_.clear();
  }

  engine::Subscription appeared_, defeated_;
  // Holds a value just between the boss's fall and the offer.
  std::optional<float> rewardAt_;
  std::vector<BossReward> offers_;
};

BossHealthBar* BuildBossBar(engine::Transform& canvas) {
  engine::Image* frame = engine::MakePanel(canvas, "BossBar", UiPlace::At(kTop, {0.0f, -170.0f}, {460.0f, 64.0f}));
  engine::Transform& t = frame->transform();
  engine::Text* name = engine::MakeLabel(t, "BossName", "", UiPlace::At(kTop, {0.0f, -4.0f}, {440.0f, 28.0f}), 22);
  name->bold = true;
  name->color = {1.0f, 0.78f, 0.55f, 1.0f};
  engine::Slider* hp =
      engine::MakeSlider(t, "BossHp", UiPlace::At(kTop, {0.0f, -34.0f}, {420.0f, 20.0f}), {0.78f, 0.16f, 0.2f, 1.0f});
  // The component sits on the canvas and not on the frame, so hiding the frame doesn't switch off
  // the component that has to show it again.
  auto* bar = canvas.gameObject().AddComponent<BossHealthBar>();
  bar->frame = &frame->gameObject();
  bar->slider = hp;
  bar->nameLabel = name;
  frame->gameObject().SetActive(false);
  return bar;
}

// Three buttons side by side; the first (a lesson) takes the first focus of the keys and the pad.
RewardChoice* BuildRewardChoice(engine::Transform& canvas, const HudObjects& hud) {
  // The holder stays active and carries RewardChoice, while the panel inside it is what gets
  // hidden and shown.
  engine::GameObject* holder = engine::MakeElement(canvas, "BossReward", UiPlace::Fill());
  engine::Image* panel =
      engine::MakePanel(holder->transform(), "RewardPanel", UiPlace::At(kCentre, {0.0f, 0.0f}, {780.0f, 300.0f}));
  panel->color.a = 0.96f;
  engine::MakeLabel(panel->transform(), "Title", engine::UiText::Key("reward.title"),
                    UiPlace::At(kTop, {0.0f, -20.0f}, {740.0f, 50.0f}), 32)
      ->bold = true;
  auto* choice = holder->AddComponent<RewardChoice>();
  choice->panel = &panel->gameObject();
  choice->bar = hud.bar;
  const char* ops[] = {"Choose1", "Choose2", "Choose3"};
  // The offsets are -248, 0 and 248; with buttons 228 wide that leaves gaps of 20 and a row of 724
  // inside the panel's 780.
  for (int i = 0; i < 3; ++i) {
    engine::Button* b =
        engine::MakeButton(panel->transform(), std::string("Reward") + std::to_string(i + 1), "-",
                           UiPlace::At(kCentre, {(static_cast<float>(i) - 1.0f) * 248.0f, -30.0f}, {228.0f, 150.0f}));
    // The click is bound by name on the holder, so these strings must match the operations
    // RewardChoice answers to.
    b->onClick.AddBinding(holder, ops[i]);
    choice->buttons.emplace_back(&b->gameObject());
    // The label is written when the offer is made.
    engine::Text* label = b->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    label->fontSize = 24;
    label->bold = false;
    choice->labels.emplace_back(label);
  }
  panel->gameObject().SetActive(false);
  // The keys and the pad reach the modal before any panel under it.
  if (auto* navigator = hud.canvas->GetComponent<engine::MenuNavigator>())
    navigator->groups.insert(navigator->groups.begin(), engine::Ref<engine::GameObject>(&panel->gameObject()));
  return choice;
}

}  // namespace

void BuildBossFight(const FurnishingObjects& furnishing, engine::GameObject& exit, const HudObjects& hud) {
  // Without props there is nothing for the boss room to listen to, so none is built and the exit
  // stays as it was.
  if (!furnishing.props) return;
  engine::GameObject* root = engine::CreateGameObject("BossRoom");
  auto* room = root->AddComponent<BossRoom>();
  room->ListenTo(*furnishing.props);
  auto* fight = root->AddComponent<BossFight>();
  root->AddComponent<engine::AudioSource>();
  fight->exit = exit.GetComponent<ChangeScene>();
  fight->exitLight = exit.GetComponent<engine::Light2D>();
  EnsureSealArt();
  // As a child of the exit the seal sits on the stairs, and it is sorted one step above their
  // sprite to cover them.
  engine::GameObject* seal = engine::CreateGameObject("BossSeal", &exit.transform());
  auto* picture = seal->AddComponent<engine::SpriteRenderer>();
  picture->SetSprite("boss_seal");
  if (const auto* stairs = exit.GetComponent<engine::SpriteRenderer>())
    picture->SetSortingOrder(stairs->sortingOrder() + 1);
  seal->SetActive(false);
  fight->seal = seal;
  // Without a canvas the stairs are still sealed and opened and the chest still comes; the bar and
  // the reward choice are left out.
  if (hud.canvas) {
    fight->healthBar = BuildBossBar(hud.canvas->transform());
    fight->choice = BuildRewardChoice(hud.canvas->transform(), hud);
  }
  // Last, when the references that Shut and Open use have been filled.
  fight->Listen(*room);
}
