#pragma once
// AutoplayBot: a player made of code. Before each frame it looks at the scene as a player looks at the screen
// and answers with input events — the stick, the attack, skill and interact keys, the revive key, the menu —
// queued to the input service, so it plays by the same rules a person does. After each frame it counts what
// happened; one FloorRecord per trip down and back.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_keycode.h>
#include <glm/glm.hpp>

#include "app/autoplay_map.h"
#include "engine/object/object.h"

namespace engine {
class GameObject;
}
class Npc;

/// One trip: the hub before it (shopping), the floor, and the hub after it until the player stands again.
struct FloorRecord {
  int floor = 0;         ///< 1 for the first trip of the run
  float level = 0.0f;    ///< the floor value when the trip went down
  std::string outcome;   ///< "exit", "death" or "timeout"
  float time = 0.0f;     ///< game seconds spent in the dungeon
  float hubTime = 0.0f;  ///< game seconds spent in the hub (before and after)
  float damageTaken = 0.0f, damageDealt = 0.0f;
  int kills = 0;
  float goldEarned = 0.0f, goldSpent = 0.0f;
  /// Gold the rules took back: a floor left when the countdown ran out keeps nothing, a new game starts poor.
  float goldLost = 0.0f;
  int deaths = 0, revives = 0, newGames = 0;
  int purchases = 0;
  /// Elites that came within fighting range, and dungeon chests the bot opened (each counted once).
  int elitesMet = 0, chestsOpened = 0;
  /// On a boss floor: "killed" when the boss fell, "alive" when the trip ended with it standing; empty (and
  /// left out of the line) on other floors.
  std::string boss;
  /// The place of the reward taken after the boss (1 to 3), 0 when none was taken.
  int reward = 0;

  /// One JSON object on one line, members in the order above (with the seed first); "boss" and "reward" only
  /// where a boss was met.
  std::string JsonLine(std::int64_t seed) const;
};

class AutoplayBot {
 public:
  /// Queues the input for the coming frame.
  void Act();
  /// Counts the frame that just ran; a finished trip is handed to `onFloor`.
  void Observe();
  /// Whether the bot has nothing more to do this frame: the last trip is over.
  std::function<void(const FloorRecord&)> onFloor;

  /// Releases every key and the stick (before stopping).
  void LetGo();

 private:
  enum class Scene { Other, Hub, Dungeon };
  struct Enemy {
    engine::Ref<engine::GameObject> object;
    glm::vec2 position{0.0f};
    float hp = 0.0f;
  };

  // What the bot reads from the scene. It looks once before acting and once after a frame: its input is only
  // queued, so nothing in the scene changes while it looks, and one walk over the objects serves every question.
  void Look();
  /// The first active object with `tag`, as the scene's own tag search finds it.
  engine::GameObject* Tagged(std::string_view tag) const;
  /// The first active object's component of type T, as the scene's own search finds it.
  template <class T>
  T* FirstOfType() const;
  Scene CurrentScene() const;
  engine::GameObject* Player() const;
  glm::vec2 PlayerPosition() const;
  float PlayerValue(int list, int index) const;
  int Facing() const;
  std::vector<Enemy> LivingEnemies() const;
  bool Dead() const;

  // What it does.
  void ActInDungeon();
  void ActInHub();
  void Revive();
  /// Steers along a path to `target`; false when there is none.
  bool WalkTo(glm::vec2 target, float reach);
  void Fight(const Enemy& enemy);
  /// Jumps back when an enemy close by has just hit.
  void Dodge(const std::vector<Enemy>& enemies);
  /// Changes to the next unlocked weapon set now and then.
  void SwitchSetNow();
  /// The enemy to go after while the floor is being cleared; none once time runs short.
  const Enemy* Prey(const std::vector<Enemy>& enemies);
  /// Takes the first of the rewards offered after a boss (a lesson: the bot trains before it buys); false when
  /// no offer is showing.
  bool TakeReward();
  /// Walks to a chest it holds the key for and opens it; false when there is none.
  bool OpenChestNearby();
  bool HasKeyFor(const Npc& npc) const;
  void Hold(SDL_Keycode key, bool down);
  void Tap(SDL_Keycode key);
  void Stick(glm::vec2 direction);
  void Flush();
  /// Clicks a UI button with the mouse, as a finger would press it (pressed now, let go next frame).
  void Click(const engine::GameObject& button);
  /// Drinks a health potion from the inventory when health is below `share` of its maximum.
  void DrinkBelow(float share);
  float PlayerMax(int list, int index) const;

  // Counting.
  void StartTrip();
  void FinishTrip();
  void CountFrame();
  /// Counts the elites close by and the dungeon chests opened since the floor began.
  void CountRewards();

  // What it saw when it last looked.
  std::vector<engine::GameObject*> objects_;
  engine::GameObject* seenPlayer_ = nullptr;
  engine::GameObject* seenGameData_ = nullptr;
  engine::GameObject* seenData_ = nullptr;

  // Input state: what the bot holds now and what it wants for the coming frame.
  std::set<SDL_Keycode> held_, wanted_, taps_;
  glm::ivec2 stick_{0}, wantedStick_{0};
  std::optional<glm::vec2> click_, release_;
  float drankAt_ = -100.0f;
  float rewardClickAt_ = -100.0f;

  // Fighting: the back jump, the weapon sets, the enemy being chased and those given up on, chests opened.
  std::optional<float> actHp_;
  float dodgedAt_ = 0.0f, switchedAt_ = 0.0f;
  int weaponSet_ = 0;
  engine::Ref<engine::GameObject> prey_;
  float preyHp_ = 0.0f, preySince_ = 0.0f;
  std::set<const engine::GameObject*> given_up_, opened_;

  // The scene instance being played; a new player object means a new scene.
  engine::Ref<engine::GameObject> player_;
  Scene scene_ = Scene::Other;
  float sceneStart_ = 0.0f;
  WalkMap map_;
  bool mapRead_ = false;

  // Walking.
  std::vector<glm::ivec2> path_;
  glm::ivec2 pathGoal_{0};
  std::size_t pathStep_ = 0;
  glm::vec2 lastPosition_{0.0f};
  float lastProgressTime_ = 0.0f;
  int frame_ = 0;

  // Hub plan: the characters to visit, in order, and how it is going with the one at hand.
  std::vector<engine::Ref<engine::GameObject>> errands_;
  std::size_t errand_ = 0;
  float errandGold_ = -1.0f;
  int errandTries_ = 0;
  float interactAt_ = 0.0f;
  bool errandsPlanned_ = false;
  float reviveAt_ = 0.0f;

  // Counting.
  FloorRecord trip_;
  bool tripOpen_ = false;
  bool wentDown_ = false;
  std::optional<float> lastHp_, lastGold_;
  std::vector<std::pair<engine::Ref<engine::GameObject>, float>> enemyHp_;
  Scene pendingFrom_ = Scene::Other;
  bool fresh_ = false;
  bool waitingRevive_ = false;
  float lastTime_ = 0.0f;
  bool lastAlive_ = true;
  bool deadInDungeon_ = false;
  int trips_ = 0;
  // This floor's elites met and chests seen opened, so each counts once.
  std::set<const engine::GameObject*> elitesMet_, chestsOpened_;
};
