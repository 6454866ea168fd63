/*
 * Shows the time left of a countdown, worked out from the display's clock at every call instead of
 * counted down, so late or missed redraws cause no drift. `drawShow` turns the steps 0, 1 and 2
 * into reset, start or resume, and pause by setting `startzeit` and `pausestart`, where 0 means
 * not started and not paused. `getText` derives the digits from these two, sets `isfinished` and
 * runs or stops the redraw timer. `isfinished` in turn decides how many steps are offered.
 */
#include "slides/cSCountdown.h"

#include <cmath>

#include "display/XmlBlock.h"
#include "display/cDisplay.h"
#include "shell/Constant.h"
#include "slides/TextBlockValues.h"

namespace {
// Matches the smallest digit shown, a tenth of a second.
constexpr int redrawPeriodMs = 100;
} // namespace

void cSCountdown::stopRedraw(cDisplay& d) {
    if (d.tiAutoupdate && d.tiAutoupdate->isActive())
        d.tiAutoupdate->switchOff();
}

bool cSCountdown::drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                           const cShowDrawParams* params) {
    if (d.tiAutoupdate) {
        switch (step) {
        case 0:
            startzeit = 0;
            pausestart = 0;
            isfinished = false;
            stopRedraw(d);
            break;
        case 1:
            // Drawing step 1 again while the countdown runs changes nothing. A pause set before
            // any start is cleared, or its time would be added to the new start.
            if (startzeit == 0) {
                startzeit = d.itemDisplayMsecs64();
                pausestart = 0;
            }
            // Moves the start forward by the length of the pause: started at 1000, paused at 5000
            // and resumed at 9000 gives a start of 5000, so 4000 ms count as used, as before the
            // pause.
            if (pausestart != 0) {
                startzeit += d.itemDisplayMsecs64() - pausestart;
                pausestart = 0;
            }
            break;
        case 2:
            // Only the first draw of the pause sets the moment; later ones must not move it.
            if (pausestart == 0)
                pausestart = d.itemDisplayMsecs64();
            stopRedraw(d);
            break;
        default:
            break;
        }
    }
    return cSOneStyleText::drawShow(d, fx, fy, box, step, params);
}

QString cSCountdown::getText(cDisplay* d) {
    if (!d)
        return {};
    qint64 h = 0, m = 0, s = 0, z = 0;
    if (startzeit == 0) {
        msec2hms(gesamtzeit, h, m, s, z);
    } else {
        // Step 1 does not start the timer itself, so a countdown resumed after a reset or pause
        // gets its redraws going here.
        if (d->tiAutoupdate && !d->tiAutoupdate->isActive() && pausestart == 0)
            d->tiAutoupdate->startRepeating(redrawPeriodMs);
        // During a pause the clock is left out, which freezes the value.
        const qint64 left = pausestart != 0 ? gesamtzeit + startzeit - pausestart
                                            : gesamtzeit + startzeit - d->itemDisplayMsecs64();
        // Once the time is up all parts stay 0, so no negative time appears.
        if (left > 0) {
            msec2hms(left, h, m, s, z);
            isfinished = false;
        } else {
            isfinished = true;
            stopRedraw(*d);
        }
    }
    QString result;
    // The first part shown has neither colon nor padding, later ones have both: 1 minute and 5
    // seconds give "1:05".
    auto append = [&result](qint64 part) {
        if (!result.isEmpty()) {
            result += QLatin1Char(':');
            if (part < 10)
                result += QLatin1Char('0');
        }
        result += QString::number(part);
    };
    if (showHours)
        result += QString::number(h);
    if (showMin)
        append(m);
    if (showSecs)
        append(s);
    if (showzSecs) {
        if (!result.isEmpty())
            result += QLatin1Char('.');
        result += QString::number(z);
    }
    return result;
}

// A hidden unit passes its time on to the next smaller one: 3725400 ms is 1 h, 2 min, 5 s and 4
// tenths, or 62 min without hours. Hidden units are not written, so the caller must zero them
// first.
void cSCountdown::msec2hms(qint64 ms, qint64& h, qint64& m, qint64& s, qint64& z) const {
    qint64 rest = ms;
    if (showHours) {
        h = qint64(std::trunc(rest / 3600000.0));
        rest -= h * 3600000;
    }
    if (showMin) {
        m = qint64(std::trunc(rest / 60000.0));
        rest -= m * 60000;
    }
    if (showSecs) {
        s = qint64(std::trunc(rest / 1000.0));
        rest -= s * 1000;
    }
    z = qint64(std::trunc(rest / 100.0));
}

void cSCountdown::beginDisplay(cDisplay& d) {
    if (d.tiAutoupdate)
        d.tiAutoupdate->startRepeating(redrawPeriodMs);
}

// The order must match the step numbers in `drawShow`, and the number of names must match
// `gibAnzahlFolien`.
void cSCountdown::appendSchrittListe(QStringList& steps) {
    steps << QStringLiteral("Stopp / Reset") << QStringLiteral("Start");
    if (!isfinished)
        steps << QStringLiteral("Pause");
}

qint32 cSCountdown::gibAnzahlFolien() {
    return isfinished ? 2 : 3;
}

QString cSCountdown::gibName() {
    return itemname;
}

cSObjectPtr cSCountdown::copy() {
    auto o = std::make_shared<cSCountdown>();
    cpCountdown(*o);
    return o;
}

// Start, pause and finished state are not copied, only the settings.
void cSCountdown::cpCountdown(cSCountdown& dst) const {
    dst.gesamtzeit = gesamtzeit;
    dst.showHours = showHours;
    dst.showMin = showMin;
    dst.showSecs = showSecs;
    dst.showzSecs = showzSecs;
    cpOneStyleText(dst);
}

QString cSCountdown::save(const QString& file) {
    using XmlBlock::line;
    QString s = QStringLiteral("<ccountdown>") + XmlBlock::lineEnd;
    s += line(QStringLiteral("gesamtzeit"), QString::number(gesamtzeit));
    s += line(QStringLiteral("showhours"), Constant::b2s(showHours));
    s += line(QStringLiteral("showmin"), Constant::b2s(showMin));
    s += line(QStringLiteral("showsec"), Constant::b2s(showSecs));
    s += line(QStringLiteral("showzsec"), Constant::b2s(showzSecs));
    s += cSOneStyleText::save(file);
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</ccountdown>") + XmlBlock::lineEnd;
    return s;
}

void cSCountdown::open(QDomElement node, const QString& file) {
    using namespace TextBlockValues;
    if (!isBlock(node, QStringLiteral("ccountdown")))
        return;
    consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            const bool has = XmlBlock::hasContent(e);
            // One pointer serves the four switches; an empty element is accepted but leaves its
            // switch unchanged.
            bool* flag = name == QLatin1String("showhours")  ? &showHours
                         : name == QLatin1String("showmin")  ? &showMin
                         : name == QLatin1String("showsec")  ? &showSecs
                         : name == QLatin1String("showzsec") ? &showzSecs
                                                             : nullptr;
            if (flag) {
                if (has)
                    *flag = readBool(e);
                return true;
            }
            if (name == QLatin1String("gesamtzeit")) {
                if (has)
                    gesamtzeit = readInt(e);
                return true;
            }
            if (name == QLatin1String("csonestyletext")) {
                cSOneStyleText::open(e, file);
                return true;
            }
            return false;
        },
        xmladd);
}
