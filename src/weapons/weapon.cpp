#include "weapons/weapon.h"

#include "core/core.h"
#include "engine/log.h"
#include "engine/transform.h"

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
  AnimationEventHandler* h = EventHandler.get();
  subs_.handler = h;
  if (h) {
    subs_.skillShow = h->SkillShow.Add([this] { OnSkillShow(); });
    subs_.skillStart = h->OnSkillStart.Add([this] { OffSkillShow(); });
    subs_.skillShowOnly = h->SkillShowOnly.Add([this] { OnSkillShow(); });
    subs_.skillStop = h->SkillStop.Add([this] { OffSkillShow(); });
    subs_.readyShoot = h->OnReadyShoot.Add([this] { ShowReadyShoot(); });
    subs_.offReadyShoot = h->OffReadyShoot.Add([this] { DisReadyShoot(); });
    subs_.finish = h->OnFinish.Add([this] { Exit(); });
    subs_.skillFinish = h->OnSkillFinish.Add([this] { SkillExit(); });
  }
  subs_.timerDone = attackCounterResetTimer->OnTimerDone.Add([this] { ResetAttackCounter(); });
}

void Weapon::OnDisable() {
  if (AnimationEventHandler* h = subs_.handler.get()) {
    h->SkillShow.Remove(&subs_.skillShow);
    h->OnSkillStart.Remove(&subs_.skillStart);
    h->SkillShowOnly.Remove(&subs_.skillShowOnly);
    h->SkillStop.Remove(&subs_.skillStop);
    h->OnReadyShoot.Remove(&subs_.readyShoot);
    h->OffReadyShoot.Remove(&subs_.offReadyShoot);
    h->OnFinish.Remove(&subs_.finish);
    h->OnSkillFinish.Remove(&subs_.skillFinish);
  }
  subs_.handler.reset();
  if (attackCounterResetTimer) attackCounterResetTimer->OnTimerDone.Remove(&subs_.timerDone);
}

void Weapon::OnStart() { OnExit.Invoke(); }

void Weapon::Update() { attackCounterResetTimer->Tick(); }

void Weapon::SetCurrentAttackCounter(int value) {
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
  attackCounterResetTimer->StopTimer();
  isAttack = false;
  Begin();
  if (AudioSource && Data) {
    AudioSource->SetClip(Data->audioClip.at(static_cast<std::size_t>(currentAttackCounter)));
    AudioSource->Play();
  }
  OnEnter.Invoke();
}

void Weapon::SkillEnter() {
  attackCounterResetTimer->StopTimer();
  isAttack = false;
  Begin();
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

void Weapon::setData(std::shared_ptr<const WeaponDataSO> data) { Data = std::move(data); }

const engine::OperationTable* Weapon::Operations() const {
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
