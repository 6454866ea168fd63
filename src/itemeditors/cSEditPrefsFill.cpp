// The refills of the item settings pane's sections from the model.

#include "itemeditors/cSEditPrefs.h"

void cSEditPrefs::fillObjectPage() {}
void cSEditPrefs::fillShowItemSection() {}
void cSEditPrefs::aktuaSIVorlagePM() {}
void cSEditPrefs::updatePrefs() {}
void cSEditPrefs::aktuaVorlage() {
    emit aktuaVorlageReset();
    updatePrefs();
}
void cSEditPrefs::aktuaLogoFolie() {}
void cSEditPrefs::aktuaPictures() {}
void cSEditPrefs::aktuaTextFolie() {}
void cSEditPrefs::aktuaMovies() {}
void cSEditPrefs::aktuaDateiverkn() {}
void cSEditPrefs::aktuaBuchListe() {}
void cSEditPrefs::aktuaCountdown() {}
