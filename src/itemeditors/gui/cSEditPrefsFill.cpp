// The refills of the item settings pane's sections from the model.

#include "itemeditors/gui/cSEditPrefs.h"

void cSEditPrefs::aktuaVorlage() {
    emit aktuaVorlageReset();
    updatePrefs();
}
