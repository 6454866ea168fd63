#include "presentation/gui/DesktopSleepInhibitor.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSleep, "chor.presentation.sleep")

namespace {

constexpr int callTimeoutMs = 2000;

// The service is looked for anew on each call: it may come and go with the desktop.
std::unique_ptr<QDBusInterface> screenSaver() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return nullptr;
    auto iface =
        std::make_unique<QDBusInterface>(QStringLiteral("org.freedesktop.ScreenSaver"),
                                         QStringLiteral("/org/freedesktop/ScreenSaver"),
                                         QStringLiteral("org.freedesktop.ScreenSaver"), bus);
    if (!iface->isValid())
        return nullptr;
    iface->setTimeout(callTimeoutMs);
    return iface;
}

} // namespace

quint32 DesktopSleepInhibitor::inhibit(const QString& reason) {
    const auto iface = screenSaver();
    if (!iface)
        return 0;
    const QDBusReply<quint32> reply =
        iface->call(QStringLiteral("Inhibit"), QStringLiteral("Chorallumiant"), reason);
    if (!reply.isValid()) {
        qCInfo(lcSleep) << "screen saver not inhibited:" << reply.error().message();
        return 0;
    }
    return reply.value();
}

void DesktopSleepInhibitor::release(quint32 cookie) {
    if (cookie == 0)
        return;
    if (const auto iface = screenSaver())
        iface->call(QStringLiteral("UnInhibit"), cookie);
}
