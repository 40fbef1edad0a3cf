#pragma once
// What a trainer's lesson and the weapon smith's unlock do to the player's attributes once they are paid for.
// The hub's characters sell them; a boss's reward gives one away on the same terms.
class BaseStats;
class IDamageable;

/// One base-attribute lesson as a trainer offers it (the trainer's NpcAttNum, attAddValue and MaxAttCanAdd).
struct TrainingLesson {
  int NpcAttNum = 0;
  int attAddValue = 0;
  int MaxAttCanAdd = 0;
};

namespace economy {
/// Whether the lesson still teaches something: the attribute is below its cap (the skill cooldown above its
/// floor).
bool LessonOpen(const BaseStats& stats, const TrainingLesson& lesson);
/// Teaches the lesson through `player` (its attribute grows, the cooldown shrinks) and counts it, which also
/// raises the trainer's next price. Nothing when the lesson is not open.
void GiveLesson(BaseStats& stats, IDamageable& player, const TrainingLesson& lesson);
/// Whether item counter `attNum` (the weapon slots) is below its maximum.
bool UnlockOpen(const BaseStats& stats, int attNum);
/// Adds one to item counter `attNum` and counts the unlock (its next price rises). Nothing when not open.
void GiveUnlock(BaseStats& stats, IDamageable& player, int attNum);
}  // namespace economy
