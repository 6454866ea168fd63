/*
 * Calculates the splash wait, the special days, and the steps of the version label and credits
 * ticker. Label and ticker keep no state here: the caller passes its counter in and stores the
 * next one it gets back.
 */
#include "shell/StartupRules.h"

#include "platform/TickClock.h"
#include "shell/AppInfo.h"

namespace {
class SystemClock final : public StartupClock {
public:
    qint64 msecs() const override { return TickClock::microseconds() / 1000; }
    QDate today() const override { return QDate::currentDate(); }
};
} // namespace

StartupClock& StartupClock::system() {
    static SystemClock clock;
    return clock;
}

int StartupRules::waitPeriod(const QDateTime& lastStart, const QDateTime& thisStart,
                             qint64 elapsedMs) {
    if (lastStart.isValid() && thisStart.isValid() && lastStart.date() == thisStart.date())
        return sameDayWaitMs;
    // A negative elapsed time counts as 0, so the wait never exceeds minimumSplashMs: 400 ms
    // elapsed leaves 1100, while 2000 ms gives -500, which becomes 0.
    const qint64 rest = minimumSplashMs - std::max<qint64>(0, elapsedMs);
    return int(std::max<qint64>(0, rest));
}

bool StartupRules::isAlternateDay(const QDate& date) {
    const int m = date.month();
    const int d = date.day();
    return (m == 8 && d == 16) || (m == 5 && d == 1) || (m == 9 && d == 18);
}

StartupRules::VersionStep StartupRules::versionStep(int count, const QString& buildDateText) {
    switch (count) {
    case 0:
        return {QStringLiteral("Build: ") + AppInfo::buildNumber + QStringLiteral(" - ") +
                    buildDateText,
                1};
    case 1:
        return {QStringLiteral("Datenformat ") + AppInfo::formatVersion, 2};
    // Every other count, negative ones too, restarts the cycle, so the counter runs 0, 1, 2, 0.
    default:
        return {versionText, 0};
    }
}

int StartupRules::creditCount(const QString& credits) {
    // Splitting an empty text still yields one empty part, so the result is at least 1.
    return int(credits.split(QStringLiteral("<NEXT>")).size());
}

QString StartupRules::creditEntry(const QString& credits, int number) {
    const QStringList entries = credits.split(QStringLiteral("<NEXT>"));
    if (number < 1 || number > entries.size())
        return {};
    QString entry = entries.at(number - 1);
    return entry.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
}

int StartupRules::nextCreditCount(const QString& credits, int count) {
    // With three entries the counter runs 0, 1, 2, 3, 0; at 0 creditEntry gives the empty text.
    const int next = count + 1;
    return next > creditCount(credits) ? 0 : next;
}
