#pragma once
// RawImage: draws a texture as it is, e.g. the minimap camera's render target.
#include <functional>

#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  /// The texture to show, e.g. a minimap camera's targetTexture(); or
  std::shared_ptr<const Texture> texture;
  /// a source asked each frame (takes precedence when set), for textures that come and go.
  std::function<std::shared_ptr<const Texture>()> textureSource;
  /// Part of the texture to show, in 0..1 texture coordinates (x, y, width, height; y down).
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
  /// Rounded frame and border drawn around the texture (canvas units); colour of the frame's border.
  float borderWidth = 0;
  glm::vec4 borderColor{1.0f, 1.0f, 1.0f, 1.0f};

  void Draw(UiPainter& painter, glm::vec4 rect) override;
};

}  // namespace engine
