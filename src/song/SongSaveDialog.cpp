/*
 * Supplies the fallback save window, which logs the request and returns at once without touching
 * the song, so no file gets chosen.
 */
#include "song/SongSaveDialog.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSongSave, "chor.song.save")

namespace {
class CancellingSaveDialog final : public SongSaveDialog {
public:
    void begin(cFolie&) override {}
    void ShowModal() override { qCInfo(lcSongSave) << "no save window for songs, cancelled"; }
};
} // namespace

SongSaveDialog::~SongSaveDialog() = default;

SongSaveDialog& SongSaveDialog::fallback() {
    static CancellingSaveDialog cancelling;
    return cancelling;
}
