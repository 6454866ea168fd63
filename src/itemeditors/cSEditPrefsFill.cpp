// The refills of the item settings pane's sections from the model.

#include "itemeditors/cSEditPrefs.h"

void cSEditPrefs::fillObjectPage() {}
void cSEditPrefs::aktuaVorlage() {
    emit aktuaVorlageReset();
    updatePrefs();
}
void cSEditPrefs::aktuaPictures() {}
void cSEditPrefs::aktuaTextFolie() {}
void cSEditPrefs::aktuaMovies() {}
void cSEditPrefs::aktuaDateiverkn() {}
void cSEditPrefs::aktuaBuchListe() {}
void cSEditPrefs::aktuaCountdown() {}
