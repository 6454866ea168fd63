#include "shell/ScreenSource.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class QtScreens final : public ScreenSource {
public:
    QList<ScreenInfo> screens() override {
        QList<ScreenInfo> list;
        if (!qGuiApp)
            return list;
        for (const QScreen* screen : QGuiApplication::screens())
            list.append({screen->name(), screen->geometry()});
        return list;
    }
};

} // namespace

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
