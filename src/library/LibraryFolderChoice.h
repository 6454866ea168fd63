#pragma once
// The rules of the library folder chooser shown at the first start: the three places a
// library can live (0 "chorallumiant Bibliothek" in the Documents folder, 1 the program
// folder, 2 a folder the user picks), the texts under each with their rough counts, when
// copying the program folder's sample library is offered, the adjustment of a picked songs
// folder to its library, storing the chosen root, and the copy. The window
// (library/gui/winLibraryFolderSelect) only shows this and forwards the user's actions.

#include <QObject>
#include <QString>
#include <functional>

namespace LibraryFolderChoice {

// The number of items directly in the folder, hidden ones included; 0 when it is missing.
int itemCount(const QString& folder);

struct Subtexts {
    QString text[3];
    bool offerCopy = false;
};

// The texts under the three choices and whether the copy is offered for `selected`.
// `documentsLibrary` is the Documents choice's folder, `userFolder` the picked one ("" unset).
Subtexts aktuaSubtext(const QString& programFolder, const QString& documentsLibrary,
                      const QString& userFolder, int selected);

// The library root for a picked folder. A folder that looks like a songs folder ("Folien" or
// "Songs" without such a child of its own) gives its parent when the parent holds "Pictures"
// and "Vorlagen", else the parent only when the user says "Ja" to the question (asked within
// `window`).
QString adjustPickedFolder(const QString& picked, QObject* window);

// The message shown when the choice cannot become the library.
inline const QString choiceError =
    QStringLiteral("Es ist ein Fehler beim auswählen der Bibliothek aufgetreten.");

// The root for the choice, created when missing; "" when it cannot be created or written
// (or choice 2 has no folder).
QString rootForChoice(int choice, const QString& programFolder, const QString& documentsLibrary,
                      const QString& userFolder);

// Copies the visible items of the program folder's "Folien", "Pictures" and "Vorlagen" into
// the library's songs, pictures and templates folders (made first), never replacing an item;
// a visible item of the same name in the target is reported in the error list. `afterItem`
// runs after every item (the window keeps itself painted there).
void copySampleLibrary(const QString& programFolder, const std::function<void()>& afterItem = {});

} // namespace LibraryFolderChoice
