#pragma once
// A linked file on a show item: an outside document (a presentation, a PDF, anything the
// desktop can open) that opens with the desktop's program once the item has been on the
// output for a second; preview displays write its name into the content box. The movie
// object keeps its movie file in one of these, using only the file, name, copy and block.
//
// The file is an absolute path; an empty `thefile` means no file (none was set, or the stored
// reference could not be resolved). The object contributes one step while its file exists.
//
// Opening (the show draw on a display that is not a preview): from the first draw one second
// or more after the item began, once per showing of the item (a showing begins with
// beginDisplay or a new item start on that display). With `hideShowWin` the presentation
// first hides its windows. Files that can run code, and files read from a show or template
// that lie outside its folder, are opened only after the user agreed (LinkedFileLaunch).
// `openinPPT` and `shellskript` are kept but change nothing; the command text is never run.
//
// XML (no `csobject` block: geometry and name are not stored):
//   <csfileitem>
//   <filename>TGllZC5wZGY=</filename>      Base64 of the UTF-8 name, 76 chars a line
//   <relpath>Li4vTGllZC5wZGYKL2hvbWUvYS9MaWVkLnBkZg==</relpath>
//   <hideshowwin>1</hideshowwin>
//   <openinppt>0</openinppt>
//   <shellskript></shellskript>            Base64 of the UTF-8 command text
//   ...kept unknown children, one per line...
//   </csfileitem>
// `relpath` holds the reference bytes: the UTF-8 path relative to the folder of the show or
// template file, a line feed, and the UTF-8 absolute path. Reading tries the relative path
// first, then the absolute one; the first that exists is the file. A reference that names no
// existing file (or holds a NUL) leaves no file set and is written back unchanged.

#include <QByteArray>
#include <memory>

#include "slides/cSObject.h"

class cTimingEntry;
class csFileItem;
using csFileItemPtr = std::shared_ptr<csFileItem>;

class csFileItem : public cSObject {
public:
    // Unknown children of the `csfileitem` element (this level's own list).
    QStringList xmladd;
    QString thefile;
    QByteArray relpath;
    QString filename;
    bool openinPPT = false;
    QString shellskript;
    bool hideShowWin = false;

    QString file() const { return thefile; }
    // The folder a file counts as inside of: the folder of the show or template file the
    // object was read from, or the file's own folder for one chosen here. Empty when it is not
    // known (read without a file name): then the file counts as outside. A file outside it is
    // opened only after a question.
    QString showFolder() const { return showFolder_; }
    // Sets the file as one the user chose here (it counts as inside its own folder); a
    // non-empty path also sets `filename` to its name. `relpath` is refreshed by save.
    void file(const QString& f);
    // Sets the file from the reference bytes read from the show or template file `docFile`
    // (resolveReference); it counts as inside that file's folder, or as outside when
    // `docFile` is empty.
    void readReference(const QByteArray& reference, const QString& docFile);
    // The file's absolute path, or "-" without a file.
    QString filepath() const;

    QString gibName() override;
    cSObjectPtr copy() override;
    // The copy as a file object (the movie object's own copy of its file).
    csFileItemPtr copyFileItem() const;
    qint32 gibAnzahlFolien() override;
    QString save(const QString& docFile) override;
    void open(QDomElement node, const QString& docFile) override;
    void beginDisplay(cDisplay& d) override;

    // The reference bytes of `path` for a show file `docFile`, and back (empty when no
    // candidate exists).
    static QByteArray makeReference(const QString& path, const QString& docFile);
    static QString resolveReference(const QByteArray& reference, const QString& docFile);

protected:
    bool drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                  const cShowDrawParams* params) override;
    bool drawShowPreview(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                         const cShowDrawParams* params) override;

private:
    // Stores the one-second entry that redraws the output, so the file opens on time.
    void storeLaunchEntry(cDisplay& d);
    bool launchedIn(const cDisplay& d) const;

    QString showFolder_;
    // The showing in which the file was opened: the display and its item start.
    const cDisplay* launchedOn_ = nullptr;
    qint64 launchedItemStart_ = 0;
    std::weak_ptr<cTimingEntry> launchEntry_;
};
