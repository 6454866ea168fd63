#pragma once
// The song-book box of a layout template: a song rare writes its song's book entries into
// it, one line each, in the box's style at the box's own size, while the box's display time
// allows (see DisplayTime.h; a new box is always shown). The box chooses the entries: of
// every book in the song's order, or only of the books in `bookList`, in the list's order;
// all of them or only the first. Drawn on its own it shows the word "Buch".
//
// XML:
//   <csbook>
//   <welchebuecher>0</welchebuecher>
//   <usebooklist>1</usebooklist>
//   <booklist>
//   <bookname>R290dGVzbG9i</bookname>       (Base64 of the UTF-8 name, 76 chars a line)
//   </booklist>
//   <einblendezeit>-1</einblendezeit>
//   <csvvariable> ... </csvvariable>
//   ...kept unknown children, one per line...
//   </csbook>
// Children of `booklist` other than `bookname`, and empty `bookname`s, are dropped on reading.

#include "slides/cSvVariable.h"

class cFolie;
class TextGraphics;

class cSBook : public cSvVariable {
public:
    // 1: only the first chosen entry; anything else: all of them.
    qint32 welcheBuecher = 0;
    // Unknown children of the `csbook` element.
    QStringList xmladd;
    bool UseBookList = false;
    QStringList bookList;
    qint32 einblendezeit = -1;

    // The chosen entries of the song ("Book Nr. 12", or the book alone without a number),
    // joined by line feeds.
    QString gibBuecher(const cFolie& song) const;

    // How entries fit a box of width × height pixels, starting at `size` pixels. Each entry
    // takes its own lines, wrapped at blanks of the book's name only: the " Nr. 12" stays
    // whole. When the lines do not fit, smaller sizes down to half the size are tried. At
    // that size each entry gets one line; one still too wide loses the end of its book name
    // ("Evangelisches Ges… Nr. 331"), never its number, and entries below the box are left
    // out.
    struct Fit {
        qint32 size = 1;
        QStringList lines;
    };
    static Fit fitEntries(TextGraphics& g, const QStringList& entries, qint32 width, qint32 height,
                          qint32 size, qint32 horizontal);
    // The song's entries in the box, fitted as above, in the box's style.
    void drawBooks(cDisplay& d, double fx, double fy, const QString& entries);

    QString getText(cDisplay* d) override;
    cSObjectPtr copy() override;
    void cpBook(cSBook& target) const;
    QString save(const QString& file) override;
    void open(QDomElement node, const QString& file) override;
    void beginDisplay(cDisplay& d) override;
    bool isCurrentlyVisible(qint32 step, qint32 shownSeconds, qint32 lastStep) override;
};

using cSBookPtr = std::shared_ptr<cSBook>;
