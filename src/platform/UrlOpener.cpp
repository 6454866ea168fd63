/*
 * Provides a stateless opener that only logs each address at info level.
 */
#include "platform/UrlOpener.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUrl, "chor.platform.url")

namespace {
class NoOpener final : public UrlOpener {
public:
    void openUrl(const QUrl& url) override {
        qCInfo(lcUrl) << "no address opener, not opened:" << url.toString();
    }
};
} // namespace

UrlOpener::~UrlOpener() = default;

UrlOpener& UrlOpener::fallback() {
    // Built on the first call; later calls return the same object.
    static NoOpener none;
    return none;
}
