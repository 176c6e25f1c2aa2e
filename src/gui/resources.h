#pragma once

namespace tervala {

// Registers the pictures compiled into this library (needed once, because a
// static library's resource object is not linked in on its own).
void loadGuiResources();

}  // namespace tervala
