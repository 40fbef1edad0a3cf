#pragma once
// UIHpBar: the on-screen interface of the hub and the dungeon — HP and MP bars, the floor label, the revive
// prompt while the player is dead, the pause menu, the help, attribute and map panels, the inventory page
// switch and the five weapon-set buttons. One flag, `isMenu`, lets at most one panel be open at a time:
// opening a panel needs it true and sets it false, closing the panel sets it true again.
//
// The video button is the seam for the reward video: whatever plays it binds itself to the button's click.
// Until something does, the button is shown inert with a line saying so, and the pause menu stays reachable
// while dead, so a player without a free revive can still start a new game instead of lying dead for good.
// When the video could not load (offline, no fill) the player is told so and may try again, or stand up in the
// hub for a share of the gold carried: a player is never left lying dead with only a wipe as the way on.
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
class BaseStats;
class ConfirmDialog;
class DataSaveManager;
class DeathAtt;
class IWeaponChoice;

class UIHpBar : public engine::Component {
 public:
  engine::Ref<engine::Slider> sliderHp, sliderMp;
  engine::Ref<engine::GameObject> MenuImage;
  engine::Ref<engine::GameObject> gameExplain;
  /// The attribute panel; its sheet is written by the inventory.
  engine::Ref<engine::GameObject> attrobiteMenu;
  /// The item page and the weapon page of the inventory.
  engine::Ref<engine::GameObject> itemMenuButton, weaponMenuButton;
  /// The corner map and the buttons that open and close its full-screen form.
  engine::Ref<engine::GameObject> MinMap, MinMapButton, MinMapButtonBack;
  engine::Ref<engine::GameObject> AliveUI;
  /// The settings screen, opened from the pause menu in its place.
  engine::Ref<engine::GameObject> settingsMenu;
  /// Asks before the menu's new game and going back to the save (none: they act at once).
  engine::Ref<ConfirmDialog> confirmDialog;
  engine::Ref<engine::Button> AliveButton;
  engine::Ref<engine::Button> GGAliveButton;
  /// The revive paid in gold, offered once the video could not load, and its label (which names the price).
  engine::Ref<engine::Button> goldAliveButton;
  engine::Ref<engine::Text> goldAliveLabel;
  /// The share of the gold carried that the paid revive costs (rounded down).
  float paidReviveShare = 0.5f;
  /// The line under the video button while no reward video can be shown.
  engine::Ref<engine::GameObject> videoNotice;
  engine::Ref<engine::Text> liveText;
  engine::Ref<engine::Text> loopNum;
  engine::Ref<DataSaveManager> dataSave;
  /// The objects of the two weapon generators (tags "Weapon" and "SkillWeapon").
  engine::Ref<engine::GameObject> attackGenerator, skillGenerator;
  engine::Ref<BaseStats> baseStats;
  bool isEmnuOff = true;
  bool isHelpOff = true;
  bool isMapOff = true;
  bool IsAttributeOff = true;
  /// The item page (true) or the weapon page (false) is the one to show next.
  bool isItemOrWeaponMenue = true;
  /// No panel is open, so one may be opened.
  bool isMenu = true;
  engine::Ref<engine::GameObject> npc;
  engine::Ref<DeathAtt> deathAtt;

  /// Uses the free revive (not while the death fade still runs: the prompt waits for the hub).
  void Alive();
  /// The paid revive: only while dead with no free revive, once the video could not load.
  void GoldAlive();
  /// The reward video could not load: says so, and offers the paid revive beside another try.
  void VideoLoadFailed();
  bool videoFailed() const { return videoFailed_; }
  /// What the paid revive costs now.
  float GoldReviveCost() const;
  /// Opens the menu and pauses the game, or closes it and resumes.
  void MenuStart();
  void MenuClose();
  /// The pause menu's settings button and the settings screen's way back.
  void OpenSettings();
  void CloseSettings();
  /// The window lost the focus or the app went to the background: pause with the menu open.
  void PauseForFocusLoss();
  void NewGame();
  void ContinueGame();
  /// The pause menu's buttons: ask in the menu's place first, and only a yes starts over or goes back to the save.
  void AskNewGame();
  void AskContinueGame();
  /// The question's no: the menu comes back if it is still open.
  void BackToMenu();
  void ExitGame();
  void OpenGameExplain();
  void IsAttributeMenu();
  void MapStart();
  void MapStop();
  void isItemOrWeaponMenu();
  void ShowSmallSp();
  /// Weapon-set buttons 1 to 5: ignored while either weapon is attacking.
  void ChangeWeapon1() { ChangeWeapon(1); }
  void ChangeWeapon2() { ChangeWeapon(2); }
  void ChangeWeapon3() { ChangeWeapon(3); }
  void ChangeWeapon4() { ChangeWeapon(4); }
  void ChangeWeapon5() { ChangeWeapon(5); }

  /// Whether anything plays the reward video behind GGAliveButton.
  bool VideoAvailable() const;

  const engine::OperationTable* Operations() const override;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ChangeWeapon(int button);
  void ShowRevivePrompt();
  /// Puts `question` in the menu's place; a yes runs the operation `action`, a no gives the menu back.
  void AskFirst(const char* question, const char* action);
  /// The player has no health left: the death fade is on its way to the hub.
  bool OnTheWayHome() const;
  IWeaponChoice* Choice(const engine::Ref<engine::GameObject>& generator) const;
  engine::Subscription focusLost_;
  bool videoFailed_ = false;
};
