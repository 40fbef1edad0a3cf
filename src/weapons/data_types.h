#pragma once
// Small value records that weapon data files are made of (vectors and rectangles as the editor writes them).
#include "engine/data/json_shapes.h"

using engine::json::RectData;
using engine::json::Vec2Data;
using engine::json::Vec3Data;
