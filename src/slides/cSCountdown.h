#pragma once
// The countdown of a show: shows the time left of a fixed duration in the content box of
// the item's template (its name in the title box) and counts down on the output while it
// runs. Its three rares are the operator's steps: 0 "Stopp / Reset", 1 "Start", 2 "Pause"
// ("Pause" is gone once the time has run out).
//
// Time is the item clock of the drawing display (milliseconds since the item began there).
// Only the output display (the one with a redraw timer) changes the running state: a preview
// runs on a clock of its own and would start the shared countdown on a foreign time base.
// While running, the output's redraw timer repeats every 100 ms; it is off when stopped,
// paused or finished. The text is recomputed from the stored times on every draw, so late
// timer calls do not make it drift.
//
// Text: hours, minutes, seconds and tenths as switched on; a part is padded to two digits
// only when another stands before it; a part switched off stays in the next smaller one.
// 65432 ms: "1:05.4"; without minutes "65.4"; with hours "0:01:05.4".
//
// XML:
//   <ccountdown>
//   <gesamtzeit>10000</gesamtzeit>          (duration in milliseconds)
//   <showhours>0</showhours>
//   <showmin>1</showmin>
//   <showsec>1</showsec>
//   <showzsec>1</showzsec>
//   <csonestyletext> ... </csonestyletext>
//   ...kept unknown children, one per line...
//   </ccountdown>

#include "slides/cSOneStyleText.h"

class cSCountdown : public cSOneStyleText {
public:
    qint32 gesamtzeit = 25; // milliseconds
    // Unknown children of the `ccountdown` element.
    QStringList xmladd;
    bool showMin = true;
    bool showHours = false;
    bool showSecs = true;
    bool showzSecs = true;
    // Run-time state, neither copied nor saved. 0 means none (not started, not paused).
    qint64 startzeit = 0;
    bool isfinished = false;
    qint64 pausestart = 0;

    // The time left, formatted; keeps `isfinished` and the redraw timer up to date. Empty
    // without a display.
    QString getText(cDisplay* d) override;
    // Splits ms into the parts switched on; only those (and always the tenths) are written.
    void msec2hms(qint64 ms, qint64& h, qint64& m, qint64& s, qint64& z) const;
    // Starts the redraw timer of the output (every 100 ms).
    void beginDisplay(cDisplay& d) override;
    void appendSchrittListe(QStringList& steps) override;
    qint32 gibAnzahlFolien() override;
    QString gibName() override;
    cSObjectPtr copy() override;
    void cpCountdown(cSCountdown& dst) const;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;

protected:
    bool drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                  const cShowDrawParams* params) override;

private:
    static void stopRedraw(cDisplay& d);
};
