/*
 * Switches on the decoder processes' log through the environment and takes their lines out of this
 * process's messages, handing them to the hooks. Everything else goes on to the earlier handler.
 * The hooks are shared by the whole file, so one trace may live at a time.
 */
#include "support/gui/MovieOutputTrace.h"

#include <QString>
#include <QStringList>

#include "movie/gui/DecoderProcess.h"

namespace {

MovieOutputTrace::Hook hooked;
MovieOutputTrace::LateHook lateHooked;
MovieOutputTrace::FlushHook flushHooked;
QtMessageHandler passedOn = nullptr;

// The first word and the number of parts tell a line's kind: "output picture 0 40 20" calls
// hooked(true, 0, 40, 20).
void takeLine(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QStringList parts = text.split(u' ');
    if (parts.size() == 5 && parts[0] == QLatin1String("output") && hooked) {
        hooked(parts[1] == QLatin1String("picture"), parts[2].toLongLong(), parts[3].toLongLong(),
               parts[4].toLongLong());
        return;
    }
    if (parts.size() == 2 && parts[0] == QLatin1String("flush") && hooked) {
        // The line is swallowed even when nobody asked for flushes.
        if (flushHooked)
            flushHooked(parts[1] == QLatin1String("picture"));
        return;
    }
    if (parts.size() == 5 && parts[0] == QLatin1String("late") && hooked) {
        if (lateHooked)
            lateHooked(parts[1] == QLatin1String("picture"), parts[2].toLongLong(),
                       parts[3].toLongLong(), parts[4].toLongLong());
        return;
    }
    if (passedOn)
        passedOn(type, context, text);
}

} // namespace

MovieOutputTrace::MovieOutputTrace(Hook hook, LateHook late, FlushHook flushed) {
    hadRules_ = qEnvironmentVariableIsSet("QT_LOGGING_RULES");
    rules_ = qgetenv("QT_LOGGING_RULES");
    // Rules already set stay in front; in Qt the later rule wins.
    qputenv("QT_LOGGING_RULES",
            rules_ + (rules_.isEmpty() ? "" : ";") + "chor.movie.output.info=true");
    (void)DecoderProcess::endAll(10000);
    hooked = std::move(hook);
    lateHooked = std::move(late);
    flushHooked = std::move(flushed);
    before_ = qInstallMessageHandler(takeLine);
    passedOn = before_;
}

MovieOutputTrace::~MovieOutputTrace() {
    qInstallMessageHandler(before_);
    hooked = {};
    lateHooked = {};
    flushHooked = {};
    passedOn = nullptr;
    if (hadRules_)
        qputenv("QT_LOGGING_RULES", rules_);
    else
        qunsetenv("QT_LOGGING_RULES");
    // The processes started meanwhile tell every piece: none of them serves a later movie.
    (void)DecoderProcess::endAll(10000);
}
