// The launcher icon at each size the install carries: exactly that size, its corners rounded off, and at the small
// sizes (averaged down from a multiple of the grid) still the same picture as the sharp ones.
#include "app/icon_art.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(IconArt, EverySizeIsSquareWithClearCornersAndTheSamePicture) {
  const engine::Bitmap sharp = PaintIcon(kIconGrid);
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    const engine::Bitmap icon = PaintIcon(size);
    ASSERT_EQ(icon.width(), size);
    ASSERT_EQ(icon.height(), size);
    EXPECT_EQ(icon.At(0, 0).a, 0);
    EXPECT_EQ(icon.At(size - 1, size - 1).a, 0);
    EXPECT_EQ(icon.At(size / 2, size / 2).a, 255);
    // Sampled at the same spots of the grid, each size shows the sharp icon's colours (within the averaging).
    int off = 0;
    for (int gy = 4; gy < kIconGrid; gy += 6)
      for (int gx = 4; gx < kIconGrid; gx += 6) {
        const engine::Rgba want = sharp.At(gx, gy);
        const engine::Rgba got = icon.At((gx * size + size / 2) / kIconGrid, (gy * size + size / 2) / kIconGrid);
        off += std::abs(want.r - got.r) + std::abs(want.g - got.g) + std::abs(want.b - got.b) > 120;
      }
    EXPECT_LE(off, size < kIconGrid ? 6 : 0);
  }
  EXPECT_TRUE(PaintIcon(0).empty());
}

}  // namespace
