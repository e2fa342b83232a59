/*
 * Fits a 4 : 3 picture into an area and resamples an indexed picture to a given size. Each axis is
 * cut once into source ranges, one per destination pixel; a destination pixel then takes the
 * highest index in the rectangle where its row and column ranges cross. Only indices are compared,
 * so the palette is copied unchanged.
 */
#include "platform/picture/picture_scaling.h"

#include <algorithm>

namespace tvx::platform {

namespace {

struct Span {
  int first;
  int last;  // exclusive
};

// The source pixels that fall into each destination pixel along one axis.
std::vector<Span> spans(int sourceLength, int length) {
  std::vector<Span> result(length);
  for (int d = 0; d < length; ++d) {
    // Shrinking 5 pixels to 2 gives the ranges 0 to 2 and 2 to 5, with no gap or overlap.
    const int first = static_cast<int>(static_cast<long long>(d) * sourceLength / length);
    const int last = static_cast<int>(static_cast<long long>(d + 1) * sourceLength / length);
    // Stretching 2 pixels to 4 gives first = last = 0 for d = 0; the range is widened to one pixel
    // so that it is never empty.
    result[d] = Span{first, std::max(last, first + 1)};
  }
  return result;
}

}  // namespace

PictureSize fitFourByThree(int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return {};
  const int width =
      std::min(areaWidth, static_cast<int>(static_cast<long long>(areaHeight) * 4 / 3));
  // An area of 1000 by 600 gives 800 by 600. A width of 1 rounds to height 0, for which
  // scalePicture returns no pixels.
  return PictureSize{width, static_cast<int>(static_cast<long long>(width) * 3 / 4)};
}

IndexedImage scalePicture(const IndexedImage& source, PictureSize size) {
  IndexedImage out;
  out.palette = source.palette;
  if (size.width <= 0 || size.height <= 0 || source.width <= 0 || source.height <= 0) return out;
  out.width = size.width;
  out.height = size.height;
  out.indices.resize(static_cast<std::size_t>(size.width) * size.height);
  const auto columns = spans(source.width, size.width);
  const auto rows = spans(source.height, size.height);
  std::uint8_t* dest = out.indices.data();
  for (const Span& row : rows) {
    for (const Span& column : columns) {
      std::uint8_t best = 0;
      for (int y = row.first; y < row.last; ++y) {
        const std::uint8_t* line =
            source.indices.data() + static_cast<std::size_t>(y) * source.width;
        for (int x = column.first; x < column.last; ++x) best = std::max(best, line[x]);
      }
      *dest++ = best;
    }
  }
  return out;
}

}  // namespace tvx::platform
