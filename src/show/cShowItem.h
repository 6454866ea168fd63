#pragma once
// One item of a show: a song, a picture, a picture-folder slide show, a text rare, a movie, a
// linked file, a countdown or an empty rare. It holds the content objects whose steps it
// shows one after another, optionally a layout of its own that replaces the show template
// for it, optionally a background of its own, a note for the operator, the next-strophe
// preview setting and the automatic advance.
//
// Steps are numbered from 0: the steps of the content objects in list order, then one empty
// last step unless dontShowEmptyAtLast. Towards the layout canvas the item is a container of
// the objects of its own layout (none without one), never of its content objects.
//
// Ownership: the item owns its content objects, its layout and its background (copy() copies
// them deeply). Observers are held weakly (see csAktuaNotifier), so a change never reaches a
// show or window that is gone. The item registers with the preferences as style receiver
// from its construction to its destruction.
//
// XML: the `cshowitem` block:
//   <cshowitem>
//   <csbackground> ... </csbackground>        (only with an own background)
//   <csvorlage> ... </csvorlage>              (only with an own layout)
//   <dontshowemptyatlast>0</dontshowemptyatlast>
//   <hinweis>Zeile 1
//   Zeile 2</hinweis>                         (escaped; line ends written as LF)
//   <name>Lied</name>                         (escaped; line ends removed)
//   <vorschauanzeige>0</vorschauanzeige>
//   <autoswitchactivated>1</autoswitchactivated><autoswitchtime>5000</autoswitchtime><autoswitchend>0</autoswitchend><objects>
//   <cliedfolie> ... </cliedfolie>            (each content object's block, in list order)
//   ...kept unknown object elements, one per line...
//   </objects>
//   ...kept unknown children of cshowitem, one per line...
//   </cshowitem>

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "display/DisplayHosts.h"
#include "display/csObjectAktuaNotification.h"
#include "prefs/csShowStyleChangedReceiver.h"
#include "show/cSEditableContainer.h"
#include "show/cSVorlage.h"

class csBackground;
class cSObject;
class cShowItem;
using cShowItemPtr = std::shared_ptr<cShowItem>;

class cShowItem : public csAktuaNotifier,
                  public cSEditableContainer,
                  public csShowStyleChangedReceiver,
                  public cTimedShowItem {
public:
    // Kinds of item, by the class of the first content object (getType).
    enum Kind : qint32 {
        NoKind = -1,
        SongKind = 0,
        PictureKind = 1,
        PictureFolderKind = 2,
        TextKind = 3,
        MovieKind = 4,
        FileKind = 5,
        CountdownKind = 6,
    };

    // Sets the advance time to 5000 ms and registers with the preferences for style changes.
    cShowItem();
    cShowItem(const cShowItem&) = delete;
    cShowItem& operator=(const cShowItem&) = delete;
    // Gives the preferences registration back.
    ~cShowItem() override;

    // The user's name; empty: named after the first content object.
    QString name;
    // Unknown children of `cshowitem`, each as its XML text.
    QStringList xmladd;
    // Unknown children of its `objects`, each as its XML text.
    QStringList xmladdobjects;
    QString hinweis;
    // The content objects in step order; never an empty entry.
    QList<std::shared_ptr<cSObject>> objects;
    cSVorlagePtr Layout;
    std::shared_ptr<csBackground> background;
    bool dontShowEmptyAtLast = false;
    // Reset by every step lookup of the drawing; nothing depends on it.
    bool initTimer = false;
    // Next-strophe preview handed to the content: 0 as the content box says, 1 always,
    // -1 never.
    qint32 vorschauanzeige = 0;
    bool autoSwitchActivated = false;
    // Milliseconds each step stays before the automatic advance.
    qint32 autoSwitchTime = 5000;
    // Id of the pending advance entry in the display's timing table; 0 or less: none.
    qint32 autoSwitchLastID = 0;
    qint32 ShowChangedHandlerID = -1;
    // At the end of the item: 0 stop at the last step, 1 begin the item again, 2 go on to the
    // next item.
    qint32 autoSwitchEnd = 0;

    // Draws step `step` into the display: background, then the template's objects in list
    // order, each placeholder filled by the content object holding the step. `showTemplate`
    // applies without an own layout; without either nothing is drawn. drawObjects false draws
    // the background alone; preview true lets the content draw its preview form.
    void draw(cDisplay& d, double fx, double fy, cSVorlage* showTemplate, qint32 step,
              bool drawObjects, bool preview);
    // True when the step holds no content (the placeholders stay empty).
    bool drawIsEmpty(qint32 step, cSVorlage* showTemplate);

    QString gibName();
    qint32 gibAnzahlFolien() override;
    qint32 getType();
    QStringList gibSchrittListe();
    bool hasRare(const QString& fileName);
    void updateChangedRare(const QString& fileName);
    // Passes the style change to every content object, then tells the observers.
    void updatedStyle() override;
    // A new item with copies of the background, layout and content objects; the automatic
    // advance, the preview setting and the observers are those of a new item.
    cShowItemPtr copy() const;

    // cSEditableContainer: handed on to the own layout; without one theObject gives none,
    // ubdObject -1 and the changes do nothing.
    void drawPreview(cDisplay& d, double fx, double fy, cSVorlage* showTemplate, qint32 step,
                     bool drawObjects) override;
    qint32 ubdObject() override;
    std::shared_ptr<cSObject> theObject(qint32 index) override;
    void theObject(qint32 index, std::shared_ptr<cSObject> object) override;
    void appendObject(std::shared_ptr<cSObject> object) override;
    void removeObject(qint32 index) override;
    void insertObject(qint32 index, std::shared_ptr<cSObject> object) override;

    // The item comes on screen: the display's table is emptied, content and template objects
    // begin (placeholders store their entries) and, with the advance on, the first advance
    // entry is stored.
    void beginDisplay(cDisplay& d, cSVorlage* showTemplate) override;
    // The item leaves the screen: the windows' movie players stop and hide, the redraw timer
    // stops, the pending advance entry goes.
    void cleanup(cDisplay& d) override;
    // What drawing a step that no object holds ends: the movie players and the redraw timer.
    // The pending advance stays.
    void stopPlayback(cDisplay& d);
    // The operator moves from `step` by `delta`: renews (forward) or cancels (back) the
    // pending advance entry. Never takes the move over: always false.
    bool DisplayStep(qint32 step, qint32 delta, cDisplay* d, bool flag);
    // The advance entry fell due at `step`: stores the next one on the grid of autoSwitchTime.
    void timedAnimationForeward(const cTimingEntry& entry, qint32 step, cDisplay& d) override;
    // Removes the pending advance entry.
    void timerStop(cDisplay& d);
    qint32 gibAutoSwitchEnd() const override { return autoSwitchEnd; }

    // The block; `file` is the show file being written, handed to the nested writers.
    QString save(const QString& file) const;
    // Reads a `cshowitem` block into this (newly made) item. Errors are reported here in a
    // message box ("Fehler in cShowItem.open"); what was read before the error stays.
    void open(const QString& text, const QString& file);

private:
    // Whether the advance makes entries: on, with a time of at least 1 ms.
    bool autoSwitchOn() const;
    // Index of the content object holding `step`, with `stp` its first step; -1 when none.
    qsizetype locateStep(qint32 step, qint32& stp);
    void readBlock(QDomElement root, const QString& file);
};
