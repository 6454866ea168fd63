#pragma once
// Slide objects that record what a show item asks of them, shared by the show tests. A
// recording content object contributes `steps` steps and logs every show draw with the box
// it was given, the step and the draw parameters; a recording template object logs its plain
// draws. Both append to one shared log so the tests see the order of the calls.

#include <QStringList>
#include <memory>

#include "display/cShowDrawParams.h"
#include "slides/cSObject.h"
#include "slides/cSvVariable.h"

struct CallLog {
    QStringList calls;
};
using CallLogPtr = std::shared_ptr<CallLog>;

class RecordingContent : public cSObject {
public:
    RecordingContent(QString tag, qint32 steps, CallLogPtr log)
        : tag(std::move(tag)), steps(steps), log(std::move(log)) {}

    QString tag;
    qint32 steps;
    CallLogPtr log;
    int styleChanges = 0;

    qint32 gibAnzahlFolien() override { return steps; }
    QString gibName() override { return tag; }
    void updatedStyle() override {
        ++styleChanges;
        log->calls << tag + QStringLiteral(" style");
    }
    void beginDisplay(cDisplay&) override { log->calls << tag + QStringLiteral(" begin"); }
    void updateChangedRare(const QString& fileName) override {
        log->calls << tag + QStringLiteral(" changed ") + fileName;
    }
    void appendSchrittListe(QStringList& list) override {
        for (qint32 i = 0; i < steps; ++i)
            list << QStringLiteral("%1 %2").arg(tag).arg(i);
    }
    cSObjectPtr copy() override {
        auto c = std::make_shared<RecordingContent>(tag, steps, log);
        cpObject(*c);
        return c;
    }

protected:
    bool drawShow(cDisplay&, double, double, cSObject* box, qint32 step,
                  const cShowDrawParams* params) override {
        log->calls << QStringLiteral("%1 draw %2 step %3 stp %4 pv %5")
                          .arg(tag, box ? box->itemname : QStringLiteral("-"))
                          .arg(step)
                          .arg(params ? params->stp : -99)
                          .arg(params ? params->drawPreview : -99);
        return true;
    }
    bool drawShowPreview(cDisplay&, double, double, cSObject* box, qint32 step,
                         const cShowDrawParams* params) override {
        log->calls << QStringLiteral("%1 preview %2 step %3 stp %4")
                          .arg(tag, box ? box->itemname : QStringLiteral("-"))
                          .arg(step)
                          .arg(params ? params->stp : -99);
        return true;
    }
};

// A plain template object (a shape, say): logs its plain draws and its begin.
class RecordingShape : public cSObject {
public:
    RecordingShape(QString tag, CallLogPtr log) : log(std::move(log)) { itemname = tag; }
    CallLogPtr log;
    void beginDisplay(cDisplay&) override { log->calls << itemname + QStringLiteral(" begin"); }

protected:
    void drawObject(cDisplay&, double fx, double fy) override {
        log->calls << QStringLiteral("%1 plain %2 %3").arg(itemname).arg(fx).arg(fy);
    }
    void drawObjectPreview(cDisplay&, double, double) override {
        log->calls << itemname + QStringLiteral(" plainpreview");
    }
};

// A placeholder box that logs its begin (the copyright box stores its timing entries then).
class RecordingBox : public cSvVariable {
public:
    RecordingBox(QString tag, CallLogPtr log) : log(std::move(log)) { itemname = tag; }
    CallLogPtr log;
    void beginDisplay(cDisplay&) override { log->calls << itemname + QStringLiteral(" begin"); }
};
