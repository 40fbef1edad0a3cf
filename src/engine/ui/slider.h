#pragma once
// Slider: a value bar (HP, MP) that shows value / maxValue through its fill image.
#include <functional>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/pointer.h"

namespace engine {

class Image;

/// A bar. Writing value or maxValue clamps value into [minValue, maxValue] and updates the fill image's
/// fill amount (a horizontal fill from the left). HUD bars only show values; an interactable slider (settings)
/// also follows a finger dragged along it and reports each change.
class Slider : public Component, public PointerHandler {
 public:
  float value() const { return value_; }
  void SetValue(float v);
  float minValue() const { return min_; }
  void SetMinValue(float v);
  float maxValue() const { return max_; }
  void SetMaxValue(float v);
  /// (value - min) / (max - min), 0 when the range is empty.
  float normalizedValue() const;

  /// The image whose fill amount shows the value (usually a child "Fill").
  void SetFillImage(Image* image);
  Image* fillImage() const { return fill_.get(); }

  bool interactable = false;
  bool wholeNumbers = false;  ///< dragging gives whole values only
  /// Called with the new value after a drag or a Step changed it (not for values set from code).
  std::vector<std::function<void(float)>> onValueChanged;
  /// How far one Step moves, as a fraction of the range.
  float stepFraction = 0.1f;
  /// Moves the value `direction` steps (a key or the d-pad on a focused slider) and reports the change.
  void Step(int direction);

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent&, bool) override {}
  bool WantsPointers() const override { return interactable; }

 protected:
  void OnCreate() override;

 private:
  void Refresh();
  void Report();
  void Follow(const PointerEvent& e);
  float value_ = 0, min_ = 0, max_ = 1;
  Ref<Image> fill_;
};

}  // namespace engine
