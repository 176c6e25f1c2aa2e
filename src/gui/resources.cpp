/*
 * Registers the compiled-in resources at most once, on the first call.
 */
#include "gui/resources.h"

#include <QtGlobal>

static void initResourcesOnce() { Q_INIT_RESOURCE(resources); }

namespace tervala {

void loadGuiResources() {
  static const bool loaded = (initResourcesOnce(), true);
  (void)loaded;
}

}  // namespace tervala
