#include "shell/ScreenSource.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>

namespace {

// A number of its own for each platform screen, kept on the screen object: a screen that is
// unplugged and plugged in again is a new object and gets a new number.
quint64 screenIdentity(QScreen* screen) {
    static quint64 next = 1;
    static const char* const key = "chorScreenIdentity";
    QVariant id = screen->property(key);
    if (!id.isValid()) {
        id = QVariant::fromValue<quint64>(next++);
        screen->setProperty(key, id);
    }
    return id.value<quint64>();
}

class QtScreens final : public ScreenSource {
public:
    QList<ScreenInfo> screens() override {
        QList<ScreenInfo> list;
        if (!qGuiApp)
            return list;
        for (QScreen* screen : QGuiApplication::screens())
            list.append({screen->name(), screen->geometry(), screenIdentity(screen)});
        return list;
    }
};

} // namespace

quint64 ScreenSource::identity(QScreen* screen) {
    return screen ? screenIdentity(screen) : 0;
}

int ScreenSource::indexOf(QScreen* screen) {
    const quint64 id = identity(screen);
    const QList<ScreenInfo> list = current().screens();
    for (int i = 0; i < int(list.size()); ++i)
        if (id != 0 && list[i].id == id)
            return i;
    return -1;
}

ScreenNotice& ScreenSource::notice() {
    static ScreenNotice notice;
    static bool connected = false;
    if (!connected && qGuiApp) {
        connected = true;
        QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &notice, &ScreenNotice::announce);
        QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &notice,
                         &ScreenNotice::announce);
    }
    return notice;
}

ScreenSource& ScreenSource::fallback() {
    static QtScreens screens;
    return screens;
}
