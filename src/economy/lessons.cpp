/*
 * Applies a paid or gifted lesson or unlock to the player's attribute records. Each giving
 * function repeats its own open test first, so a closed offer changes nothing, and none of them
 * takes gold: charging is left to the caller.
 */
#include "economy/lessons.h"

#include "core/base_stats.h"
#include "core/interfaces.h"
#include "economy/npc_prices.h"

namespace economy {

bool LessonOpen(const BaseStats& stats, const TrainingLesson& lesson) {
  const CoreStats& a = stats.Attribute(attr::kBase, lesson.NpcAttNum);
  const auto limit = static_cast<float>(lesson.MaxAttCanAdd);
  // Both comparisons are strict: with a limit of 10, a value of exactly 10 closes the lesson in
  // either direction.
  return lesson.NpcAttNum == attr::kSkillCD ? a.CurrentValue() > limit : a.CurrentValue() < limit;
}

void GiveLesson(BaseStats& stats, IDamageable& player, const TrainingLesson& lesson) {
  if (!LessonOpen(stats, lesson)) return;
  CoreStats& a = stats.Attribute(attr::kBase, lesson.NpcAttNum);
  if (lesson.NpcAttNum == attr::kSkillCD) {
    player.DecreaseAttribute(static_cast<float>(lesson.attAddValue), attr::kBase, attr::kSkillCD);
  } else {
    // The gain is worked out from AddValue before the increment below, as in the trainer's offer
    // text.
    player.IncreaseCurrAndMaxAttribute(TrainerGain(a.attCoefficient, a.AddValue, lesson.attAddValue), attr::kBase,
                                       lesson.NpcAttNum);
  }
  ++a.AddValue;
}

bool UnlockOpen(const BaseStats& stats, int attNum) {
  const CoreStats& a = stats.Attribute(attr::kItem, attNum);
  return a.CurrentValue() < a.MaxValue;
}

void GiveUnlock(BaseStats& stats, IDamageable& player, int attNum) {
  if (!UnlockOpen(stats, attNum)) return;
  CoreStats& a = stats.Attribute(attr::kItem, attNum);
  player.IncreaseAttribute(1.0f, attr::kItem, attNum);
  ++a.AddValue;
  // The unlock price is computed from the coefficient and AddValue, so both must move: 1.0 and 2
  // become 1.2 and 3.
  a.attCoefficient += 0.2f;
}

}  // namespace economy
