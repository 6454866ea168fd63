#pragma once
// One picture known to the program: the full picture, decoded from its file only when first
// needed; a 133 x 100 thumbnail; its name, file, and the file's dates when it was last
// loaded; and the `cpicture` block that refers to it inside show and template files.
//
// Library entries (`isBibPict`) belong to the pictures folder and are found there by `name`;
// App().pictures holds them, and picture objects, backgrounds and choosers share them.
// Document entries refer to a file anywhere on disk through `datei`. A `name` is always a
// plain file name: one with '/', "..", or a NUL is never looked up (it counts as not found).
//
// States: named (name only) -> resolved (datei) -> cached (datei, thumb, dates; from the
// picture cache) -> loaded (the file decoded: size known, thumbnail made). An entry holds its
// thumbnail, never its decoded file: the full picture is decoded when it is drawn and kept
// among the recently drawn pictures (PictureMemory), so memory does not grow with the number
// of pictures. Only a picture handed in through pict(picture), which has no file to be
// decoded from again, is held by the entry itself.
//
// Block written by save(documentFile):
//   <cpicture>
//   <name>Sonne &amp; Mond.jpg</name>
//   <datei>Li4vQmlsZGVyL1Nvbm5lLmpwZw==</datei>   (only outside the library: Base64 of the
//   ...kept unknown children...                    path relative to the document's folder,
//   </cpicture>                                    broken every 76 characters)

#include <QDomElement>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include "display/PictureMemory.h"
#include <memory>
#include <optional>

class cPicture;
using cPicturePtr = std::shared_ptr<cPicture>;

class cPicture : public std::enable_shared_from_this<cPicture> {
public:
    // The thumbnail box.
    static constexpr int ThumbWidth = 133;
    static constexpr int ThumbHeight = 100;

    QImage pct;          // a picture handed in through pict(picture); null otherwise
    QSize pctSize{0, 0}; // size of the full picture when it was last loaded; empty while none is
    QImage thumb; // ThumbWidth x ThumbHeight, ARGB32; null until made or filled from the cache
    QString name; // the file's name (inside the pictures folder for a library picture)
    // The file's dates when it was last loaded, in seconds since 1 January 1904 local time.
    std::optional<double> created;
    std::optional<double> edited;
    QString the_displayname;
    QString datei; // the picture's file (absolute path); empty when none
    bool isBibPict = false;
    QStringList xmladd; // unknown children of the `cpicture` element, as XML text

    // The full picture, decoded on demand and kept among the recently drawn pictures;
    // pictNotFound() while it cannot be loaded. An entry outside the library compares its
    // file's dates on every read and reloads when they changed.
    QImage pict();
    void pict(const QImage& picture);
    // Loads the file (resolving `name` in the pictures folder when there is no file yet):
    // names, dates, size and thumbnail; the decoded picture itself is not kept. True when the
    // entry has a picture afterwards.
    bool open();
    bool hasPicture() const { return !pctSize.isEmpty(); }
    // The thumbnail, loading the file first when there is none; pictNotFound() otherwise.
    QImage thumbnail();
    // Size of the loaded picture; 0 while none is loaded (never loads).
    int width() const { return pctSize.width(); }
    int height() const { return pctSize.height(); }
    // Opens a picture file from anywhere; with `offer`, asks whether to take it over into the
    // pictures folder and, on yes, copies it there and registers the entry in App().pictures
    // (entries are held by shared_ptr; one that is not is copied but not registered).
    // Returns whether the file opened as a picture.
    bool openFile(const QString& file, bool offer);
    QString save(const QString& documentFile) const;
    // Reads a `cpicture` element (consuming its children); reports a picture that cannot be
    // found to the error list. Nothing is loaded yet.
    void open(QDomElement node, const QString& documentFile);
    QString displayname() const;
    void displayname(const QString& text) { the_displayname = text; }
    // Reloads when the file's creation or modification date differs from the stored one;
    // true when it did.
    bool checkUpdatePicture();
    bool hasThumb() const { return !thumb.isNull(); }
    // Fills a library entry from the picture cache: the thumbnail and the file's names and
    // current dates; the full picture is decoded on its first read.
    void open(const QImage& thumbnail, const QString& file);

    // The thumbnail rule: the whole picture fitted into the box, centred, proportions kept,
    // small pictures enlarged; margins transparent.
    static QImage makeThumbnail(const QImage& picture);

    struct FileDates {
        double created = 0;
        double modified = 0;
    };
    // The file's dates in seconds since 1 January 1904 local time. Where the file system
    // gives no creation time, the creation date is the fixed CreatedUnknown, in the change
    // check and in the cache alike. None when the file does not exist.
    static std::optional<FileDates> fileDates(const QString& path);
    static constexpr double CreatedUnknown = 0;

    // The file of that name in the pictures folder; empty when the folder is unset or the
    // name is not plain.
    static QString libraryFile(const QString& name);

private:
    PictureMemory::Slot memory_;
    // open(), giving the decoded picture to the caller that wants to keep it.
    QImage load();
    // The full picture held or kept now; null when it must be decoded.
    QImage current() const;
    void dropPicture();
    void takeOver(const QString& file);
};
