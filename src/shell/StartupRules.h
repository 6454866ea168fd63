#pragma once
// The rules of the start-up chain and of the about box that need no window: how long the
// splash stays up, on which days it takes its alternate look, and the steps of the version
// label and of the credits ticker. The clock comes through StartupClock so that tests set
// the time instead of waiting.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class StartupClock {
public:
    virtual ~StartupClock() = default;
    // Milliseconds on a steady clock.
    virtual qint64 msecs() const = 0;
    virtual QDate today() const = 0;

    static StartupClock& system();
};

namespace StartupRules {

inline constexpr int minimumSplashMs = 1500;
inline constexpr int sameDayWaitMs = 10;

// Period of the last wait of the chain before the main window comes: 10 ms when the
// previous start was on the same calendar day (year, month and day), otherwise what is left
// of the minimum splash time since the window opened (never below 0). A previous start that
// is unknown counts as another day.
int waitPeriod(const QDateTime& lastStart, const QDateTime& thisStart, qint64 elapsedMs);

// 16 August, 1 May and 18 September take the alternate look.
bool isAlternateDay(const QDate& date);

inline const QString versionText = QStringLiteral("Version 3.0.6");

struct VersionStep {
    QString text;
    int nextCount = 0;
};
// One step of the version label, by the step counter: the build line, then the second
// build line, then the version again.
VersionStep versionStep(int count, const QString& buildDateText);

// The number of entries ("<NEXT>" separates them).
int creditCount(const QString& credits);
// Entry number `number`, counted from 1, with "<BR>" turned into line breaks; 0 and numbers
// beyond the last give the empty text.
QString creditEntry(const QString& credits, int number);
// The counter after one step: one more, back to 0 after the last entry.
int nextCreditCount(const QString& credits, int count);

} // namespace StartupRules
