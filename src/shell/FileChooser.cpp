/*
 * Supplies the chooser used when no real one is installed: it logs the title and returns an empty
 * path, which callers read as cancelled.
 */
#include "shell/FileChooser.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFileChooser, "chor.shell.filechooser")

namespace {

class CancellingFileChooser final : public FileChooser {
public:
    QString openFile(const FileChoice& choice) override {
        qCInfo(lcFileChooser).noquote() << "no file chooser, cancelled:" << choice.title;
        return {};
    }
    QString openFolder(const FileChoice& choice) override {
        qCInfo(lcFileChooser).noquote() << "no folder chooser, cancelled:" << choice.title;
        return {};
    }
};

} // namespace

FileChooser::~FileChooser() = default;

FileChooser& FileChooser::fallback() {
    // Created on the first call and kept until the program ends.
    static CancellingFileChooser cancelling;
    return cancelling;
}
