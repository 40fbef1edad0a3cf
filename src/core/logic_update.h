#pragma once
// ILogicUpdate: one per-frame logic step, run by the entity's Core on behalf of its controller.

class ILogicUpdate {
 public:
  virtual ~ILogicUpdate() = default;
  /// One per-frame logic step.
  virtual void LogicUpdate() = 0;
};
