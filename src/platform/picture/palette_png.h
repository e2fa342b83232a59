#pragma once
#include <string>

#include "platform/indexed_image.h"

namespace tvx::platform {

// The picture as the bytes of a palette PNG: four bits a pixel, the sixteen
// palette colours, no filtering (which only costs time on a palette
// picture). False, with `out` undefined, when libpng refuses the picture.
bool encodePalettePng(const IndexedImage& image, std::string& out);

}  // namespace tvx::platform
