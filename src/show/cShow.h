#pragma once
// A show ("Präsentation"): the ordered show items, the show template that lays out every item
// without a layout of its own, an optional logo rare, the presentation options and the file
// the show was read from or last written to.
//
// The show owns its items, its template and its logo rare. It observes each item from
// items_append/items_insert until items_remove, so every change of an item reaches the
// show's own observers as a change of the show. Observers are held weakly both ways: an item
// never calls a show that is gone, nor a show a window that is gone.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "display/csObjectAktuaNotification.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"

class ShowPreparationWindow;
class cShow;
using cShowPtr = std::shared_ptr<cShow>;

class cShow : public csAktuaNotifier, public csObjectAktuaNotification {
public:
    // Gives the show a new empty template.
    cShow();
    cShow(const cShow&) = delete;
    cShow& operator=(const cShow&) = delete;
    ~cShow() override;

    bool autocontinue = false;
    // The show file; empty for a show never saved.
    QString file;
    // Read from a file of an older format: `file` is empty, so the first save asks where to
    // write the new format, and the show counts as unsaved; `importedFrom` is the file read.
    bool importedoldversion = false;
    QString importedFrom;
    bool issaved = false;
    QList<cShowItemPtr> int_items;
    bool maussteuerung = false;
    // The preferred screen of the presentation; negative: the preferences' standard screen.
    qint32 preferedMonitor = -1;
    bool previewnext = false;
    // Unknown elements directly below the root of the show file, each complete XML text
    // ending with its own line end.
    QStringList xmladdallg;
    // Unknown elements read inside <items>, written back there after the items.
    QStringList xmlbufferInside;
    // Unknown elements read inside <vorlage> and <logofolie> beside the template and logo
    // blocks, written back there after them.
    QStringList xmladdvorlage;
    QStringList xmladdlogofolie;
    bool beginwithblack = false;
    cSVorlagePtr vorl;
    cShowItemPtr logofolie;
    qint32 items_ubound_value = -1;

    // The file's name when it is set and exists; else the name of the older-format file it
    // was read from; else empty.
    QString gibTitel() const;
    // The file's name; empty without a file.
    QString filename() const;
    // Forgets the file.
    void close();

    // A song file changed on disk: every item is told, first to last. The show hears of
    // every saved or reloaded song from the library itself (SongChanges::songTaken).
    void updateChangedRare(const QString& fileName);
    // The show text-size settings changed: every item is told, first to last.
    void updatedStyle();

    // The item at the index; OutOfBoundsException outside the list.
    cShowItemPtr items(qint32 index) const;
    qint32 items_ubound() const;
    void items_append(const cShowItemPtr& item);
    // Before position `index` (= count appends); OutOfBoundsException outside 0..count.
    void items_insert(qint32 index, const cShowItemPtr& item);
    // An index outside the list changes nothing.
    void items_remove(qint32 index);

    // Show files (cShowFiles.cpp). Opens a show file into this show: read-only warning,
    // file-head test, reading; false (and no file bound) when it could not be read.
    bool open(const QString& file, bool quiet);
    // Reads the bytes of the show file `file` (read by open) into the show; true when the
    // whole file was read.
    bool openXML(const QByteArray& data);
    // Writes the show into its file, asking for one in the window first when it has none.
    bool save(bool warn, ShowPreparationWindow* window);
    // Gives a new show its template: the remembered one, or the chooser's.
    void neu(ShowPreparationWindow* window);
    // Takes the template, options, logo rare and optionally the items of another show file.
    bool openVorlagenFile(const QString& file, bool withItems);
    // Writes the show under another file (none: ask); the show keeps its file on failure.
    bool saveas(ShowPreparationWindow* window, const QString& file);

    // An item changed: the show's observers hear that the show changed.
    void objectUpdated(csAktuaNotifier* changed) override;

private:
    void refreshUbound();

    // Connects the show to the library's announcements of changed songs.
    QObject songWatch_;
};
