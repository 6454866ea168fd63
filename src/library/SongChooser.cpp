/*
 * Stands in for a song chooser by opening nothing: the request is logged and the editor restores
 * its book filter at once, so closing has nothing left to do.
 */
#include "library/SongChooser.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcChooser, "chor.library.chooser")

namespace {
class NoSongChooser final : public SongChooser {
public:
    void openForLink(SongLinkTarget& editor) override {
        qCWarning(lcChooser) << "no song chooser to pick a link";
        editor.restoreBuechernachVerknRareSel();
    }
    void closeForLink(SongLinkTarget&) override {}
};
} // namespace

SongLinkTarget::~SongLinkTarget() = default;
SongChooser::~SongChooser() = default;

SongChooser& SongChooser::fallback() {
    static NoSongChooser none;
    return none;
}
