#pragma once
#include <string>

#include "platform/indexed_image.h"

namespace tvx::platform {

// Saves the picture as a palette PNG through the one output writer; false
// when it cannot be written completely (an earlier file is then kept).
bool writePng(const std::string& path, const IndexedImage& image);

}  // namespace tvx::platform
