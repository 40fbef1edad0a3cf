/*
 * Feeds the HUD's bars and floor label from the player's attributes each frame, and opens and
 * closes the panels over the game. The panels share one flag, isMenu, which is true while none of
 * them holds the HUD; each also has its own "off" flag, and a toggle acts only when the two agree.
 * The pause menu stops game time, while the help, attribute and map panels leave it running.
 * Update also runs the revive prompt, which takes isMenu while it offers a revive. Buttons reach
 * the methods by the names listed in Operations.
 */
#include "shell/ui_hp_bar.h"

#include <cmath>

#include <fmt/format.h>

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "core/weapon_choice.h"
#include "engine/object/api.h"
#include "engine/input/input.h"
#include "engine/object/notices.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "shell/confirm_dialog.h"
#include "shell/data_save_manager.h"
#include "shell/death_att.h"
#include "shell/scene_names.h"

namespace {
// An unassigned reference is skipped, so a scene may leave out panels it does not have.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* go = object.get()) go->SetActive(on);
}

void Show(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->gameObject().SetActive(on);
}
}  // namespace

void UIHpBar::OnStart() {
  // Only blanks are looked up; a reference that is already set is kept.
  if (!attackGenerator) attackGenerator = engine::FindWithTag(tags::kWeapon);
  if (!skillGenerator) skillGenerator = engine::FindWithTag(tags::kSkillWeapon);
  if (!baseStats) baseStats = PlayerStats();
  if (!dataSave) dataSave = FindRecord<DataSaveManager>(tags::kData);
  if (!deathAtt) deathAtt = FindRecord<DeathAtt>(tags::kData);
}

void UIHpBar::OnEnable() {
  focusLost_ = engine::Input::service().focusLost.Subscribe(*this, [this] { PauseForFocusLoss(); });
}

// Drops the subscription, so a disabled HUD no longer pauses the game when focus goes.
void UIHpBar::OnDisable() { focusLost_ = {}; }

void UIHpBar::PauseForFocusLoss() {
  if (!isEmnuOff) {
    engine::Time::SetTimeScale(0.0f);  // the menu (or the settings screen over it) is already up
    return;
  }
  // The help, attribute and map panels give way to the menu.
  if (!isHelpOff) OpenGameExplain();
  // These are the panels' own closing calls, made only when the panel is open. Each sets isMenu
  // back to true, which lets MenuStart below open the menu.
  if (!IsAttributeOff) IsAttributeMenu();
  if (!isMapOff) MapStop();
  if (isMenu) {
    MenuStart();
    return;
  }
  // The revive prompt holds the one-panel flag: the menu opens over it, and closing it gives the flag back.
  Show(MenuImage, true);
  engine::Time::SetTimeScale(0.0f);
  // isMenu stays false here, which is the state MenuStart needs to close the menu again.
  isEmnuOff = false;
}

// Works only from the open menu. The menu's image is hidden but isEmnuOff stays false, so the menu
// still counts as open and time stays stopped.
void UIHpBar::OpenSettings() {
  if (isEmnuOff || !settingsMenu) return;
  Show(MenuImage, false);
  Show(settingsMenu, true);
}

void UIHpBar::CloseSettings() {
  // Does nothing unless the settings are on screen, so a stray call cannot bring the menu's image
  // up over something else.
  if (!settingsMenu || !settingsMenu->activeSelf()) return;
  Show(settingsMenu, false);
  if (!isEmnuOff) Show(MenuImage, true);
}

void UIHpBar::Update() {
  if (BaseStats* stats = baseStats.get()) {
    const CoreStats& hp = stats->Attribute(attr::kBase, attr::kHP);
    const CoreStats& mp = stats->Attribute(attr::kBase, attr::kMP);
    // Values first, maxima second, as the bars have always been fed.
    if (engine::Slider* s = sliderHp.get()) s->SetValue(hp.CurrentValue());
    if (engine::Slider* s = sliderMp.get()) s->SetValue(mp.CurrentValue());
    if (engine::Slider* s = sliderHp.get()) s->SetMaxValue(hp.MaxValue);
    if (engine::Slider* s = sliderMp.get()) s->SetMaxValue(mp.MaxValue);
    if (engine::Text* label = loopNum.get())
      label->SetText(engine::Tr("hud.floor", {{"floor", fmt::format("{}", FloorReached(stats))}}));
  }
  // Called every frame, so the prompt follows the death record without anyone having to open or
  // close it.
  ShowRevivePrompt();
}

void UIHpBar::ShowRevivePrompt() {
  DeathAtt* death = deathAtt.get();
  if (!death) return;
  // With no health left the death fade is still taking the player home, where the attributes come back: a
  // revive now would be undone by the death watch the next frame, and the revive spent for nothing.
  if (death->isAlive || OnTheWayHome()) {
    // Hides the panel only; Alive and GoldAlive give isMenu back themselves.
    Show(AliveUI, false);
    return;
  }
  Show(AliveUI, true);
  // Anything but 0 in the first entry means a free revive is left. The entry has to exist, as at()
  // throws on an empty list.
  const bool freeRevive = death->aliveNum.at(0) != 0.0f;
  // Without a video to watch, the menu stays the way out (a new game offers the free revive again).
  if (freeRevive || VideoAvailable()) isMenu = false;
  if (freeRevive) {
    if (engine::Text* text = liveText.get()) text->SetText(engine::Tr("hud.askFreeRevive"));
    Show(AliveButton, true);
    Show(GGAliveButton, false);
    Show(videoNotice, false);
  } else {
    if (engine::Text* text = liveText.get())
      text->SetText(engine::Tr(videoFailed_ ? "hud.videoFailed" : "hud.askVideoRevive"));
    Show(AliveButton, false);
    Show(GGAliveButton, true);
    Show(videoNotice, !VideoAvailable());
  }
  // Gold is offered only when the free revive is spent and a video has failed to load.
  const bool paid = !freeRevive && videoFailed_;
  Show(goldAliveButton, paid);
  if (engine::Text* price = goldAliveLabel.get(); price && paid)
    price->SetText(engine::Tr("hud.goldRevivePrice", {{"gold", fmt::format("{}", GoldReviveCost())}}));
}

// The flag changes the prompt's question on its next pass and adds the gold offer; GoldAlive
// clears it.
void UIHpBar::VideoLoadFailed() {
  videoFailed_ = true;
  engine::Notices::Get().Post(engine::Tr("notice.videoFailed"));
}

// A share of the gold held now, rounded down: with a share of 0.5, 35 gold costs 17. Without any
// gold the price is 0 and the revive can still be had.
float UIHpBar::GoldReviveCost() const {
  const BaseStats* stats = baseStats.get();
  if (!stats) return 0.0f;
  return std::floor(stats->Attribute(attr::kItem, attr::kGold).CurrentValue() * paidReviveShare);
}

void UIHpBar::GoldAlive() {
  DeathAtt* death = deathAtt.get();
  // Repeats the prompt's conditions, because the operation can arrive when the button should no
  // longer count, such as a second press after the revive.
  if (!death || death->isAlive || death->aliveNum.at(0) != 0.0f || !videoFailed_ || OnTheWayHome()) return;
  const float cost = GoldReviveCost();
  if (BaseStats* stats = baseStats.get()) stats->Attribute(attr::kItem, attr::kGold).Decrease(cost);
  death->isAlive = true;
  if (DataSaveManager* save = dataSave.get()) save->SaveDeathData();
  isMenu = true;
  // The next death needs a failed video of its own before gold is offered again.
  videoFailed_ = false;
}

// The button counts as leading to a video only if something is attached to its click, either a
// binding or a listener in code.
bool UIHpBar::VideoAvailable() const {
  const engine::Button* video = GGAliveButton.get();
  return video && (video->onClick.bindingCount() + video->onClick.listenerCount()) > 0;
}

// Missing attributes count as not on the way home, so they do not block a revive.
bool UIHpBar::OnTheWayHome() const {
  const BaseStats* stats = baseStats.get();
  return stats && stats->Attribute(attr::kBase, attr::kHP).CurrentValue() <= 0.0f;
}

void UIHpBar::Alive() {
  DeathAtt* death = deathAtt.get();
  if (!death || OnTheWayHome()) return;
  death->isAlive = true;
  // Spent here and saved right after, so that a restart does not bring the free revive back.
  death->aliveNum.at(0) = 0.0f;
  if (DataSaveManager* save = dataSave.get()) save->SaveDeathData();
  // Gives back the flag the prompt took, so the other panels can open again.
  isMenu = true;
}

// One toggle for both directions. When another panel holds isMenu while the menu is closed,
// neither branch fits and the press is ignored.
void UIHpBar::MenuStart() {
  if (isEmnuOff && isMenu) {
    Show(MenuImage, true);
    engine::Time::SetTimeScale(0.0f);
    isEmnuOff = false;
    isMenu = false;
  } else if (!isEmnuOff && !isMenu) {
    Show(MenuImage, false);
    Show(settingsMenu, false);
    // A question may be standing in the menu's place; left open, it could still be answered after
    // the game has resumed.
    if (ConfirmDialog* dialog = confirmDialog.get()) dialog->Dismiss();
    engine::Time::SetTimeScale(1.0f);
    isEmnuOff = true;
    isMenu = true;
  }
}

void UIHpBar::MenuClose() {
  Show(MenuImage, true);
  engine::Time::SetTimeScale(1.0f);
  isEmnuOff = false;
}

void UIHpBar::NewGame() {
  DataSaveManager* save = dataSave.get();
  if (save) save->NewGame();
  // Set before SaveDeathData, so the file written for the new game already holds the free revive.
  if (DeathAtt* death = deathAtt.get()) death->aliveNum.at(0) = 1.0f;
  if (save) save->SaveDeathData();
  engine::Engine::Get().LoadScene(scene_names::kHome);
  // The menu stopped time, and the time scale is not tied to a scene: left at 0, Home would start
  // frozen.
  engine::Time::SetTimeScale(1.0f);
  isEmnuOff = true;
}

void UIHpBar::ContinueGame() {
  // Reads the save back before asking for the scene, so Home starts from the saved values and not
  // from the current run's.
  if (DataSaveManager* save = dataSave.get()) save->LoadData();
  engine::Engine::Get().LoadScene(scene_names::kHome);
  Show(MenuImage, false);
  engine::Time::SetTimeScale(1.0f);
  isEmnuOff = true;
}

void UIHpBar::AskNewGame() { AskFirst("hud.askNewGame", "NewGame"); }

void UIHpBar::AskContinueGame() { AskFirst("hud.askLoadSave", "ContinueGame"); }

void UIHpBar::AskFirst(const char* questionKey, const char* action) {
  ConfirmDialog* dialog = confirmDialog.get();
  if (!dialog) {
    // Without a dialog in the scene the action runs at once, unasked.
    gameObject().SendOperation(action);
    return;
  }
  if (isEmnuOff) return;  // only from the open menu
  Show(MenuImage, false);
  // Both answers are passed as operation names, so they must match entries in Operations.
  // isEmnuOff stays false while the question is up, which is how BackToMenu knows there is a menu
  // to return to.
  dialog->Ask(engine::UiText::Key(questionKey), gameObject(), action, "BackToMenu");
}

void UIHpBar::BackToMenu() {
  if (!isEmnuOff) Show(MenuImage, true);
}

void UIHpBar::ExitGame() { engine::Engine::Get().Quit(); }

// Opens only while no other panel holds isMenu, and closes only while this one does.
// IsAttributeMenu follows the same pattern with its own flag.
void UIHpBar::OpenGameExplain() {
  if (isHelpOff && isMenu) {
    Show(gameExplain, true);
    isHelpOff = false;
    isMenu = false;
  } else if (!isHelpOff && !isMenu) {
    Show(gameExplain, false);
    isHelpOff = true;
    isMenu = true;
  }
}

void UIHpBar::IsAttributeMenu() {
  if (IsAttributeOff && isMenu) {
    Show(attrobiteMenu, true);
    IsAttributeOff = false;
    isMenu = false;
  } else if (!IsAttributeOff && !isMenu) {
    Show(attrobiteMenu, false);
    IsAttributeOff = true;
    isMenu = true;
  }
}

// Opening and closing are separate operations here, so a repeated press does nothing instead of
// toggling back. MinMap is hidden while the map is open, and the two buttons trade places.
void UIHpBar::MapStart() {
  if (!isMapOff || !isMenu) return;
  Show(MinMap, false);
  isMapOff = false;
  isMenu = false;
  Show(MinMapButtonBack, true);
  Show(MinMapButton, false);
}

void UIHpBar::MapStop() {
  if (isMapOff || isMenu) return;
  Show(MinMap, true);
  isMapOff = true;
  isMenu = true;
  Show(MinMapButtonBack, false);
  Show(MinMapButton, true);
}

// One flag drives both buttons in opposite senses, so after a call just one of them is switched
// on.
void UIHpBar::isItemOrWeaponMenu() {
  isItemOrWeaponMenue = !isItemOrWeaponMenue;
  Show(itemMenuButton, isItemOrWeaponMenue);
  Show(weaponMenuButton, !isItemOrWeaponMenue);
}

void UIHpBar::ShowSmallSp() { Show(npc, true); }

// Null both when the generator is missing and when it carries no weapon choice; ChangeWeapon
// treats the two alike.
IWeaponChoice* UIHpBar::Choice(const engine::Ref<engine::GameObject>& generator) const {
  engine::GameObject* go = generator.get();
  return go ? go->GetComponent<IWeaponChoice>() : nullptr;
}

void UIHpBar::ChangeWeapon(int button) {
  IWeaponChoice* attack = Choice(attackGenerator);
  IWeaponChoice* skill = Choice(skillGenerator);
  if (!attack || !skill) {
    engine::log::Warning("UIHpBar on '{0}': weapon-set button {1} needs both weapon generators", name(), button);
    return;
  }
  // Both change or neither does, which keeps attack and skill on the same set. A press while
  // either is busy is dropped, not remembered.
  if (!attack->IsWeaponIdle() || !skill->IsWeaponIdle()) return;
  attack->ChooseWeapon(button);
  skill->ChooseWeapon(button);
}

const engine::OperationTable* UIHpBar::Operations() const {
  using H = UIHpBar;
  // AskFirst sends some of these names as plain strings, so renaming an entry here means changing
  // them there too.
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("Alive", &H::Alive)
                                .Add("GoldAlive", &H::GoldAlive)
                                .Add("MenuStart", &H::MenuStart)
                                .Add("MenuClose", &H::MenuClose)
                                .Add("OpenSettings", &H::OpenSettings)
                                .Add("CloseSettings", &H::CloseSettings)
                                .Add("NewGame", &H::NewGame)
                                .Add("ContinueGame", &H::ContinueGame)
                                .Add("AskNewGame", &H::AskNewGame)
                                .Add("AskContinueGame", &H::AskContinueGame)
                                .Add("BackToMenu", &H::BackToMenu)
                                .Add("ExitGame", &H::ExitGame)
                                .Add("OpenGameExplain", &H::OpenGameExplain)
                                .Add("IsAttributeMenu", &H::IsAttributeMenu)
                                .Add("MapStart", &H::MapStart)
                                .Add("MapStop", &H::MapStop)
                                .Add("isItemOrWeaponMenu", &H::isItemOrWeaponMenu)
                                .Add("ShowSmallSp", &H::ShowSmallSp)
                                .Add("ChangeWeapon1", &H::ChangeWeapon1)
                                .Add("ChangeWeapon2", &H::ChangeWeapon2)
                                .Add("ChangeWeapon3", &H::ChangeWeapon3)
                                .Add("ChangeWeapon4", &H::ChangeWeapon4)
                                .Add("ChangeWeapon5", &H::ChangeWeapon5);
  return &table;
}
