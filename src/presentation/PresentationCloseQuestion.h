#pragma once
// The close question of a presentation's own windows (the output and the control window): both
// ask whether the presentation may end, and share its one agreement, so "Show beenden" comes
// once whichever of them is asked first. While the presentation hides them (a linked file's
// slide show runs over it) they are still open and asked.

#include <memory>

#include "shell/WindowRules.h"

class cPresentation;

class PresentationCloseQuestion : public CloseQuestion {
public:
    bool openWhileHidden() const override;

protected:
    // The presentation the window shows; none once it has ended.
    virtual std::shared_ptr<cPresentation> closingPresentation() const = 0;
    bool askBeforeClose() override;
    void agreementWithdrawn() override;
};
