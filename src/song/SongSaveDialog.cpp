#include "song/SongSaveDialog.h"

namespace {
class CancellingSaveDialog final : public SongSaveDialog {
public:
    void begin(cFolie&) override {}
    void ShowModal() override {}
};

SongSaveDialog*& installed() {
    static SongSaveDialog* dialog = nullptr;
    return dialog;
}
} // namespace

SongSaveDialog::~SongSaveDialog() = default;

void SongSaveDialog::install(SongSaveDialog* dialog) {
    installed() = dialog;
}

SongSaveDialog& saveDialog() {
    static CancellingSaveDialog fallback;
    SongSaveDialog* d = installed();
    return d ? *d : fallback;
}
