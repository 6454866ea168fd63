#pragma once
// The plain text of a song as the song editor shows it, for the clipboard or a text file:
//
//   Großer Gott            every title           } only with the head
//   Te Deum                                      }
//                                                }
//   (copyright)            even when empty       }
//                                                }
//   EG Nr. 331             every book entry, then a blank line (none for "** Kein Buch **")
//                                                }
//                                                }
//   1:                     each strophe: key, ":", its text, a blank line
//   Großer Gott, wir loben dich
//
// The strophes follow the display order (a strophe it names twice is written twice, an index
// past the last strophe adds nothing) or, without it, the strophe list. Line ends are LF.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// What the editor shows: its title rows, copyright field, book rows (book, number; the
// placeholder row "** Kein Buch **" for none), the strophe indexes of its display order (the
// hidden column of its order list, as text) and its song's strophes (key, text).
struct RareTextView {
    QStringList titles;
    QString copyright;
    QList<std::pair<QString, QString>> books;
    QStringList order;
    QList<std::pair<QString, QString>> strophes;
};

namespace RareTextExport {

// `ablauf`: the strophes in the display order; `titel`: the head first.
QString getText(const RareTextView& song, bool ablauf, bool titel);

// The proposed file name: the first title and ".txt", with "/" (a folder separator here) as
// "_"; "Lied.txt" without a title.
QString proposedFileName(const RareTextView& song);

} // namespace RareTextExport
