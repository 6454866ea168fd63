#pragma once
// The slide object of a slide show ("Diaschau"): a folder of picture files, one step per
// visible file in the folder and, depth first, in its sub-folders. Each step draws its picture
// into the template's content box with the picture object's scaling and its file's name into
// the title box.
//
// The folder is walked once per showing of the item (beginDisplay) and again when `datei`
// names another folder; counting, the step names and the search use the list of that walk, so
// files added or removed meanwhile show at the next showing. Only the picture of the last
// drawn step is held (`p`, with its step number in `letzterschritt`). A file that does not
// read as a picture goes on the skip list `noImage` (by its relative name, "/sub/file.jpg")
// and is passed over for the life of the object.
//
// The walk: entries in name order (letter case ignored); hidden entries (names beginning with
// a dot) are passed over; a folder is walked at its place in the order, unless it is a
// symbolic link (a link to a parent would loop) or lies deeper than MaxDepth below the slide
// show's folder; every regular file is a candidate, whatever its name says. FIFOs, sockets
// and devices are passed over (reading a FIFO blocks for good). A tree of more than
// MaxEntries files and folders (a slide show of "/", say) is refused as a whole with a notice
// in the error list and has no steps.
//
// XML:
//   <cspictfolder>
//   <name>Urlaub &amp; Reise</name>
//   <datei>Li4vQmlsZGVyL1VybGF1Yg==</datei>   (only with a folder: Base64 of the folder's
//   <cspicture> ... </cspicture>              path relative to the document's folder, broken
//   ...kept unknown children...               every 76 characters)
//   </cspictfolder>
// The `cspicture` block holds no picture entry.

#include <QSet>
#include <optional>

#include "slides/cSPicture.h"

class csPictFolder;
using csPictFolderPtr = std::shared_ptr<csPictFolder>;

class csPictFolder : public cSPicture {
public:
    // Sub-folders deeper than this below the slide show's folder are not walked.
    static constexpr int MaxDepth = 32;
    // Files and folders one walk reads at most.
    static constexpr int MaxEntries = 10000;

    csPictFolder();

    // Relative names of the files that failed to load as a picture.
    QStringList noImage;
    // The step (1 = the first) whose picture `p` holds; -1 before the first draw.
    qint32 letzterschritt = -1;
    // The slide show's folder (absolute path); empty when unset or not resolved.
    QString datei;
    // Unknown children of the `cspictfolder` element.
    QStringList xmladd;
    // The folder's name as read from the file; written when no folder is set.
    QString name;

    qint32 gibAnzahlFolien() override;
    // Appends the file name of every counted file, without its folders.
    void appendSchrittListe(QStringList& list) override;
    // The folder's name; empty without a folder.
    QString gibName() override;
    // The item begins to be shown: the folder is walked again at the next count.
    void beginDisplay(cDisplay& d) override;
    bool isinNoImageList(const QString& relativeName) const;
    cSObjectPtr copy() override;
    // Shares the folder and the held picture, copies the step number and the skip list, then
    // the picture object's values; not `name` nor kept XML.
    void cpSPictFolder(csPictFolder& dst) const;
    QString save(const QString& file) override;
    // Reads a `cspictfolder` element; a folder that is unset or missing afterwards is reported
    // to the error list.
    void open(QDomElement node, const QString& file) override;

protected:
    bool drawShow(cDisplay& d, double fx, double fy, cSObject* box, qint32 step,
                  const cShowDrawParams* params) override;
    bool savesPictElement() const override { return false; }

private:
    struct CountedFile {
        QString path;
        QString relativeName;
        QString fileName;
    };
    bool folderUsable() const;
    // The counted files in walk order, walking the folder when no list is held for `datei`.
    QList<CountedFile>& countedFiles();
    // Appends the files below `folder`; false when the walk ran out of `budget` entries.
    bool walkFolder(const QString& folder, const QString& prefix, int depth, int& budget,
                    const QSet<QString>& skipped, QList<CountedFile>& out) const;
    // Loads the target-th counted file (1 = the first) into `p`, putting files that do not
    // read as pictures on the skip list and taking the next one; `p` is none when no file is
    // left. True when a picture was loaded.
    bool gibDatei(qint32 target);

    // The list of the last walk and the folder it walked; none before the first count and
    // after beginDisplay.
    std::optional<QList<CountedFile>> walked_;
    QString walkedFolder_;
};
