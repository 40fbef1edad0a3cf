#pragma once
// Slider: a value bar (HP, MP) that shows value / maxValue through its fill image.
#include "engine/component.h"
#include "engine/object.h"

namespace engine {

class Image;

/// Display bar. Writing value or maxValue clamps value into [minValue, maxValue] and updates the fill image's
/// fill amount (a horizontal fill from the left).
class Slider : public Component {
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

 protected:
  void OnCreate() override;

 private:
  void Refresh();
  float value_ = 0, min_ = 0, max_ = 1;
  Ref<Image> fill_;
};

}  // namespace engine
