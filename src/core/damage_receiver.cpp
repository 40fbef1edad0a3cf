/*
 * Applies attribute edits to the entity's BaseStats and adds the feedback for hits and heals.
 * Record turns a list and index into a CoreStats; buff and item records are edited silently, while
 * IncreaseAttribute and DecreaseAttribute on the base list can also show a number, play the hit
 * sound and take defence off HP losses. ShowNumber and LogicUpdate share startTime: the first
 * restarts the canvas timer, the second hides the canvas when it runs out.
 */
#include "core/damage_receiver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/base_stats.h"
#include "core/core.h"
#include "core/particle_manager.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "engine/object/scene.h"
#include "engine/ui/text.h"

namespace {
// Part of the defence value taken off an HP hit: a defence of 20 absorbs 15.
constexpr float kDefenceShare = 0.75f;
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

// "#0": a whole number, halves rounded away from zero; never "-0".
std::string WholeNumber(float v) {
  // Going through an integer drops the sign of a small negative value: -0.3 prints as "0".
  const long long n = std::llround(v);
  return fmt::format("{}", n);
}

void SetLabel(engine::Text* label, const std::string& text, glm::vec4 colour) {
  if (!label) return;
  label->SetText(text);
  label->color = colour;
}
}  // namespace

void DamageReceiver::OnCreate() {
  // Must come first: it sets core, which the look-ups at the end of this method need.
  CoreComponent::OnCreate();
  audioSource = GetComponent<engine::AudioSource>();
  if (engine::AudioSource* source = audioSource.get(); source && !audioClip.empty())
    source->SetClip(audioClip[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(audioClip.size())))]);
  scene = &gameObject().scene();
  if (::Core* c = core.get()) {
    c->GetCoreComponent(baseStats);
    c->GetCoreComponent(particleManager);
  }
}

// Repeats the look-up when the cached reference is empty, so stats that appear or are replaced
// after creation are still found. Callers get a reference and need no null check; an entity
// without stats throws instead.
BaseStats& DamageReceiver::Stats() {
  if (!baseStats && core) core->GetCoreComponent(baseStats);
  if (BaseStats* s = baseStats.get()) return *s;
  throw std::runtime_error(fmt::format("DamageReceiver on '{}' has no BaseStats", name()));
}

CoreStats* DamageReceiver::Record(int attType, int attNum) {
  // Tested before Stats(), so an unknown list is ignored even on an entity that has no BaseStats.
  if (attType < 0 || attType > 2) return nullptr;
  return &Stats().Attribute(attType, attNum);
}

void DamageReceiver::LogicUpdate() {
  const float now = engine::Time::time();
  if (engine::GameObject* canvas = CanvasObj.get()) {
    // Movement turns the body half a turn about y when the facing changes; this undoes the turn
    // for a canvas that hangs below it.
    canvas->transform().SetRotation(kNoRotation);
    if (now >= startTime + CanvasShowTime) canvas->SetActive(false);
  }
  if (now >= nowTime) {
    BaseStats& s = Stats();
    const bool inHub = scene && scene->name() == "Home";
    // Zero HP blocks the tick, so regeneration cannot bring a dead entity back. nowTime stays in
    // the past meanwhile, and the first tick comes as soon as the condition holds again.
    if (s.Attribute(attr::kBase, attr::kHP).CurrentValue() != 0.0f && !inHub) {
      Increase(s.Attribute(attr::kBase, attr::kMPRegen).CurrentValue(), attr::kBase, attr::kMP, regenerationNumbers);
      Increase(s.Attribute(attr::kBase, attr::kHPRegen).CurrentValue(), attr::kBase, attr::kHP, regenerationNumbers);
      // Counted from now, not from the missed due time, so a long frame gives one tick and no
      // catching up: a tick at 10.3 with a period of 2 puts the next at 12.3.
      nowTime = now + refTime;
    }
  }
}

engine::Text* DamageReceiver::ShowNumber() {
  engine::GameObject* canvas = CanvasObj.get();
  if (!canvas || numberTemplate.empty()) {
    // A display problem must not swallow the hit itself: the attribute still changes.
    if (!warnedNoCanvas_) {
      engine::log::Warning("DamageReceiver on '{}' has no {} for floating numbers", name(),
                           canvas ? "number template" : "CanvasObj");
      // Limits the warning to one per receiver, however many hits follow.
      warnedNoCanvas_ = true;
    }
    return nullptr;
  }
  engine::GameObject* parent = canvasTransform.get();
  // Without canvasTransform the number hangs directly under the canvas. The position is the
  // receiver's own plus offset.
  engine::GameObject* number = engine::Instantiate(numberTemplate, transform().position() + offset, kNoRotation,
                                                   parent ? &parent->transform() : &canvas->transform());
  canvas->SetActive(true);
  // Restarts the hide timer, so a run of hits keeps the canvas visible until CanvasShowTime after
  // the last.
  startTime = engine::Time::time();
  if (!number) return nullptr;
  number->transform().SetRotation(kNoRotation);
  lastNumber_ = number;
  return number->GetComponentInChildren<engine::Text>(true);
}

void DamageReceiver::PlayHitSound() {
  if (engine::AudioSource* source = audioSource.get(); source && source->isActiveAndEnabled()) source->Play();
}

void DamageReceiver::IncreaseAttribute(float amount, int attType, int attNum) {
  Increase(amount, attType, attNum, true);
}

// Shared by heals and the regeneration tick, which passes its own showNumber setting. Buff and
// item records take the amount without any display.
void DamageReceiver::Increase(float amount, int attType, int attNum, bool showNumber) {
  CoreStats* record = Record(attType, attNum);
  if (!record) return;
  if (attType != attr::kBase) {
    record->Increase(amount);
    return;
  }
  // A full attribute returns before ShowNumber, so regeneration at full health does not keep
  // opening the canvas.
  if (record->CurrentValue() == record->MaxValue) return;
  // A heal of nothing (a regeneration of 0) shows no number: a bare "0" every tick reads like a hit.
  if (amount != 0.0f && showNumber) {
    engine::Text* label = ShowNumber();
    if (attNum == attr::kHP) SetLabel(label, "+" + WholeNumber(amount), numberColours.hpGain);
    if (attNum == attr::kMP) SetLabel(label, "+" + WholeNumber(amount), numberColours.mp);
  }
  record->Increase(amount);
}

void DamageReceiver::DecreaseAttribute(float amount, int attType, int attNum) {
  CoreStats* record = Record(attType, attNum);
  if (!record) return;
  if (attType != attr::kBase) {
    record->Decrease(amount);
    return;
  }
  engine::Text* label = ShowNumber();
  PlayHitSound();
  if (attNum == attr::kMP) {
    // With no mana left the label keeps the template's own text and takes just the colour.
    if (record->CurrentValue() > 0.0f)
      SetLabel(label, "-" + WholeNumber(amount), numberColours.mp);
    else if (label)
      label->color = numberColours.mp;
    record->Decrease(amount);
  } else if (attNum == attr::kHP) {
    const float defence = Stats().Attribute(attr::kBase, attr::kDefence).CurrentValue();
    // Defence reduces HP losses alone. With a defence of 20, a hit of 40 costs 25; a hit of 10
    // gives -5, which is raised to 0 so that strong defence never heals, and the label reads "-0".
    const float raw = amount - kDefenceShare * defence;
    const float damage = std::max(raw, 0.0f);
    SetLabel(label, raw < 0.0f ? std::string("-0") : "-" + WholeNumber(damage), numberColours.hpLoss);
    record->Decrease(damage);
    if (!damageParticles.empty())
      if (ParticleManager* p = particleManager.get()) p->StartParticlesWithRandomRotation(damageParticles);
  } else {
    record->Decrease(amount);
  }
}

void DamageReceiver::IncreaseMaxAttribute(float amount, int attType, int attNum) {
  if (CoreStats* record = Record(attType, attNum)) record->IncreaseMax(amount);
}

void DamageReceiver::IncreaseAttributeCurrToMax(int attType, int attNum) {
  // Adding the whole maximum relies on the clamp in Increase to fill the attribute: 30 of 100
  // becomes 130, cut to 100.
  if (CoreStats* record = Record(attType, attNum)) record->Increase(record->MaxValue);
}

void DamageReceiver::DecreaseAttributeCurrToMax(int attType, int attNum) {
  CoreStats* record = Record(attType, attNum);
  // Drains the attribute only while the stats have isWeakness set; otherwise the call changes
  // nothing.
  if (record && Stats().isWeakness) record->Decrease(record->MaxValue);
}

void DamageReceiver::IncreaseCurrAndMaxAttribute(float amount, int attType, int attNum) {
  if (CoreStats* record = Record(attType, attNum)) record->IncreaseMaxAndCurr(amount);
}

void DamageReceiver::DecreaseCurrAndMaxAttribute(float amount, int attType, int attNum) {
  if (CoreStats* record = Record(attType, attNum)) record->DecreaseMaxAndCurr(amount);
}

void DamageReceiver::ChangeAttributeCurrent(float amount, int attType, int attNum) {
  if (CoreStats* record = Record(attType, attNum)) record->ChangeCurrent(amount);
}

void DamageReceiver::ChangeAttributeCurrentAndMax(float amount, int attType, int attNum) {
  if (CoreStats* record = Record(attType, attNum)) record->ChangeCurrentAndMax(amount);
}

bool DamageReceiver::CurrentEqualMaxAtt(int attNum) {
  const CoreStats& record = Stats().Attribute(attr::kBase, attNum);
  return record.CurrentValue() != record.MaxValue;
}

bool DamageReceiver::IsItem(int attNum, float consume) {
  CoreStats& record = Stats().Attribute(attr::kItem, attNum);
  // The test precedes the payment, so a refusal leaves the record untouched. Spending the exact
  // balance is allowed: 5 of 5 succeeds and leaves 0, 6 of 5 fails.
  if (record.CurrentValue() - consume < 0.0f) return false;
  record.Decrease(consume);
  return true;
}
