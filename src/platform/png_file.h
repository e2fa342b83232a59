#pragma once
#include <string>

#include "platform/indexed_image.h"

namespace tvx::platform {

// Saves the picture as a palette PNG; false when the file cannot be written.
bool writePng(const std::string& path, const IndexedImage& image);

}  // namespace tvx::platform
