/*
 * Passes a window's close question on to its presentation, which is fetched anew for each call and
 * kept alive by the shared pointer until the call returns.
 */
#include "presentation/PresentationCloseQuestion.h"

#include "presentation/cPresentation.h"

bool PresentationCloseQuestion::openWhileHidden() const {
    const std::shared_ptr<cPresentation> p = closingPresentation();
    return p && p->hideallwins;
}

bool PresentationCloseQuestion::askBeforeClose() {
    // Without a presentation nothing objects, so the window may close.
    const std::shared_ptr<cPresentation> p = closingPresentation();
    return !p || p->agreeToClose();
}

void PresentationCloseQuestion::agreementWithdrawn() {
    if (const std::shared_ptr<cPresentation> p = closingPresentation())
        p->closeCancelled();
}
