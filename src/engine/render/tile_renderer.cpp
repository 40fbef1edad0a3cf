/*
 * Lists a tile layer renderer with TileRenderers while it is enabled, and removes it on
 * destruction too so no stale pointer stays behind.
 */
#include "engine/render/tile_renderer.h"

#include "engine/object/game_object.h"
#include "engine/render/render_registry.h"
#include "engine/object/tilemap.h"

namespace engine {

TileLayerRenderer::~TileLayerRenderer() { TileRenderers::Remove(this); }

void TileLayerRenderer::OnEnable() { TileRenderers::Add(this); }
void TileLayerRenderer::OnDisable() { TileRenderers::Remove(this); }

TileLayer* TileLayerRenderer::layer() const { return GetComponent<TileLayer>(); }

}  // namespace engine
