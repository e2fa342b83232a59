#pragma once
#include "platform/indexed_image.h"

namespace tvx::platform {

struct PictureSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// The largest 4 : 3 picture that fits the area (in pixels).
PictureSize fitFourByThree(int areaWidth, int areaHeight);

// The picture stretched or shrunk to the size. Every screen mode is shown
// 4 : 3, so the pixels of the 350- and 200-line modes come out taller than
// wide. Where several source pixels meet in one, the highest palette index
// wins: the program draws lines and text in the bright attributes over the
// low ones, so a line one pixel wide survives the shrinking.
IndexedImage scalePicture(const IndexedImage& source, PictureSize size);

}  // namespace tvx::platform
