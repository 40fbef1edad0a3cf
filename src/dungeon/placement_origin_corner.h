#pragma once
// PlacementOriginCorner: which corner of a prop's footprint sits on the cell being tried.

enum class PlacementOriginCorner { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3 };
