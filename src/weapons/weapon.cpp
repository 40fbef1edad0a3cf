/*
 * Runs a weapon's combo cycle. Enter or SkillEnter starts the animation and sound for the current
 * counter and raises OnEnter; the animation's finish events then lead through Exit or SkillExit to
 * Finish, which advances the counter and raises OnExit. The timer started there returns the combo
 * to its first attack unless a new attack stops it in time. OnCreate has to run before OnEnable,
 * because it finds the relay and creates the timer that OnEnable subscribes to.
 */
#include "weapons/weapon.h"

#include "core/core.h"
#include "engine/base/log.h"
#include "engine/object/transform.h"

Weapon::Weapon() = default;
Weapon::~Weapon() = default;

void Weapon::OnCreate() {
  auto child = [this](const char* name) -> engine::GameObject* {
    engine::Transform* t = transform().Find(name);
    return t ? &t->gameObject() : nullptr;
  };
  BaseObject = child("Base");
  WeaponSpriteObject = child("WeaponSprite");
  SkillRelease = child("SkillRelease");
  ReadyShoot = child("ReadyShoot");
  if (BaseObject) {
    anim = BaseObject->GetComponent<engine::Animator>();
    EventHandler = BaseObject->GetComponent<AnimationEventHandler>();
  }
  if (SkillRelease) skillAnim = SkillRelease->GetComponent<engine::Animator>();
  if (!AudioSource) AudioSource = GetComponent<engine::AudioSource>();
  attackCounterResetTimer = std::make_unique<Timer>(attackCounterResetCooldown);
}

void Weapon::OnEnable() {
  if (AnimationEventHandler* h = EventHandler.get()) {
    subs_.push_back(h->SkillShow.Subscribe(*this, [this] { OnSkillShow(); }));
    subs_.push_back(h->OnSkillStart.Subscribe(*this, [this] { OffSkillShow(); }));
    subs_.push_back(h->SkillShowOnly.Subscribe(*this, [this] { OnSkillShow(); }));
    subs_.push_back(h->SkillStop.Subscribe(*this, [this] { OffSkillShow(); }));
    subs_.push_back(h->OnReadyShoot.Subscribe(*this, [this] { ShowReadyShoot(); }));
    subs_.push_back(h->OffReadyShoot.Subscribe(*this, [this] { DisReadyShoot(); }));
    subs_.push_back(h->OnFinish.Subscribe(*this, [this] { Exit(); }));
    subs_.push_back(h->OnSkillFinish.Subscribe(*this, [this] { SkillExit(); }));
  }
  subs_.push_back(attackCounterResetTimer->OnTimerDone.Subscribe(*this, [this] { ResetAttackCounter(); }));
}

// OnEnable subscribes anew each time, so entries left here would have every event answered twice
// after re-enabling.
void Weapon::OnDisable() { subs_.clear(); }

// Raises the event alone, without Finish, so the combo counter and its timer stay untouched.
void Weapon::OnStart() { OnExit.Invoke(); }

void Weapon::Update() { attackCounterResetTimer->Tick(); }

void Weapon::SetCurrentAttackCounter(int value) {
  // With three attacks 2 is kept and 3 becomes 0. Without data the count is 0, so every value
  // becomes 0.
  currentAttackCounter = (value >= 0 && value < AttackCount()) ? value : 0;
}

void Weapon::SetCurrentInput(bool value) {
  if (value == currentInput) return;
  currentInput = value;
  OnCurrentInputChange.Invoke(value);
}

void Weapon::Begin() {
  if (anim) {
    anim->SetBool("active", true);
    anim->SetInteger("counter", currentAttackCounter);
  }
}

void Weapon::Enter() {
  // Left running, the timer could set the counter to 0 in mid-attack, and Finish would then
  // continue the combo from the wrong place.
  attackCounterResetTimer->StopTimer();
  isAttack = false;
  Begin();
  if (AudioSource && Data) {
    AudioSource->SetClip(Data->audioClip.at(static_cast<std::size_t>(currentAttackCounter)));
    AudioSource->Play();
  }
  // Raised while the counter still names this attack, since components pick their attack data by
  // it.
  OnEnter.Invoke();
}

void Weapon::SkillEnter() {
  attackCounterResetTimer->StopTimer();
  isAttack = false;
  Begin();
  // SkillExit switches the source off, so it has to be on again before Play.
  if (AudioSource) AudioSource->SetEnabled(true);
  if (AudioSource && Data) {
    AudioSource->SetClip(Data->audioClip.at(static_cast<std::size_t>(currentAttackCounter)));
    AudioSource->Play();
  }
  OnEnter.Invoke();
}

void Weapon::Finish() {
  if (anim) anim->SetBool("active", false);
  isAttack = true;
  // Three attacks run 0, 1, 2, 0. The step comes before OnExit, so its listeners already read the
  // next attack's index.
  currentAttackCounter = currentAttackCounter + 1 < AttackCount() ? currentAttackCounter + 1 : 0;
  attackCounterResetTimer->StartTimer();
  OnExit.Invoke();
}

void Weapon::Exit() { Finish(); }

void Weapon::SkillExit() {
  Finish();
  if (AudioSource) AudioSource->SetEnabled(false);
}

void Weapon::ResetAttackCounter() { currentAttackCounter = 0; }

void Weapon::OnSkillShow() {
  if (skillAnim) skillAnim->SetBool("isSkillSprite", true);
}
void Weapon::OffSkillShow() {
  if (skillAnim) skillAnim->SetBool("isSkillSprite", false);
}

void Weapon::ShowReadyShoot() {
  if (ReadyShoot) ReadyShoot->SetActive(true);
  isShowReadyShoot = true;
}
void Weapon::DisReadyShoot() {
  if (ReadyShoot) ReadyShoot->SetActive(false);
  isShowReadyShoot = false;
}

void Weapon::SetCore(::Core* core) { Core = core; }

// Components with data keep the asset they last read, so they follow this change only when their
// Init runs again.
void Weapon::setData(std::shared_ptr<const WeaponDataSO> data) { Data = std::move(data); }

const engine::OperationTable* Weapon::Operations() const {
  // Built once, at the first call, on top of the base component's table and then shared by all
  // weapons.
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("Enter", &Weapon::Enter)
                                .Add("SkillEnter", &Weapon::SkillEnter)
                                .Add("Exit", &Weapon::Exit)
                                .Add("SkillExit", &Weapon::SkillExit)
                                .Add("ResetAttackCounter", &Weapon::ResetAttackCounter)
                                .Add("OnSkillShow", &Weapon::OnSkillShow)
                                .Add("OffSkillShow", &Weapon::OffSkillShow)
                                .Add("ShowReadyShoot", &Weapon::ShowReadyShoot)
                                .Add("DisReadyShoot", &Weapon::DisReadyShoot);
  return &table;
}
