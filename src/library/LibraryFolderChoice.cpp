/*
 * Supports the choice of where the library lives: option 0 is the documents library, 1 the program
 * folder and 2 a folder of the user's own. aktuaSubtext describes the three options,
 * adjustPickedFolder corrects a pick that is only the songs folder, and rootForChoice turns the
 * choice into a usable root path or an empty string. copySampleLibrary then fills the library
 * folders held in App() from the program folder. Copying never replaces what the target already
 * has.
 */
#include "library/LibraryFolderChoice.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "library/LibraryFolders.h"
#include "library/LibraryLog.h"
#include "platform/PlainName.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/ConstantWindows.h"
#include "shell/UserDialogs.h"

namespace {

QString child(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

bool exists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

// Stops after the second number because the callers' texts go on with "Bilder": 12 and 3 give "12
// Lieder und 3".
QString counts(int songs, int pictures) {
    return QString::number(songs) + QStringLiteral(" Lieder und ") + QString::number(pictures);
}

// Finds out by really creating a file in the folder. The X's in the name are replaced to make it
// unique, and QTemporaryFile removes the file again when probe goes out of scope.
bool isWritableFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(child(folder, QStringLiteral(".chorallumiant-XXXXXX")));
    return probe.open();
}

// Copies a visible item (file or folder with its contents) into `target` under its own
// name; an item already there is kept.
void copyItem(const QFileInfo& item, const QString& target) {
    const QString name = item.fileName();
    if (!item.isDir()) {
        // A negative result means failure. It is only logged, so one file that cannot be copied
        // does not stop the rest.
        if (Constant::fileCopyAs(item.absoluteFilePath(), target, name) < 0)
            qCWarning(lcLibrary) << "not copied:" << item.absoluteFilePath();
        return;
    }
    const QString into = child(target, name);
    // A folder that already exists in the target is left entirely as it is; its contents are not
    // merged. The same return ends the copy of this folder when it cannot be created.
    if (QFileInfo::exists(into) || !QDir(target).mkdir(name))
        return;
    // Inside a folder everything is taken along, hidden entries included. Names starting with a
    // dot are left out only at the top level, by copySampleLibrary.
    const QFileInfoList inner =
        QDir(item.absoluteFilePath())
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDir::Name);
    for (const QFileInfo& i : inner)
        copyItem(i, into);
}

} // namespace

namespace {

// The songs folder a library root uses: "Folien" where it has one, else "Songs" (where a new
// library keeps its songs).
QString songsFolderOf(const QString& root) {
    const QString folien = child(root, QStringLiteral("Folien"));
    return exists(folien) ? folien : child(root, QStringLiteral("Songs"));
}

} // namespace

namespace LibraryFolderChoice {

// Counts direct entries only: a subfolder with fifty songs counts as one, and hidden entries count
// too. That is why the texts built from it say "ca.".
int itemCount(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        return 0;
    return int(QDir(folder)
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                   .size());
}

// The program folder is handled first, although its text has index 1, because its counts also go
// into the texts of the other two options as what could be copied from there. They stay 0 when
// that folder does not exist. offerCopy is set only for the selected option, and only when its
// library has neither songs nor pictures.
Subtexts aktuaSubtext(const QString& programFolder, const QString& documentsLibrary,
                      const QString& userFolder, int selected) {
    Subtexts out;
    int songs = 0;
    int pictures = 0;
    const QString notRecommended =
        QStringLiteral("Diese Option wird nicht empfohlen. Die Bibliothek befindet sich in dem "
                       "Ordner, in dem sich die chorallumiant-Programmdatei befindet");
    if (exists(programFolder)) {
        songs = itemCount(songsFolderOf(programFolder));
        pictures = itemCount(child(programFolder, QStringLiteral("Pictures")));
        out.text[1] = notRecommended + QStringLiteral(" und enthält ca. ") +
                      counts(songs, pictures) + QStringLiteral(" Bilder.");
    } else {
        out.text[1] = notRecommended + u'.';
    }

    const QString inHome = QStringLiteral("Dieser Ordner befindet sich in ihrem Benutzerordner.");
    const int docSongs = itemCount(songsFolderOf(documentsLibrary));
    const int docPictures = itemCount(child(documentsLibrary, QStringLiteral("Pictures")));
    // One song or one picture is enough to count as a filled library. With none here and 120 songs
    // and 40 pictures in the program folder, the text offers "ca. 120 Lieder und 40 Bilder" for
    // copying.
    if (exists(documentsLibrary) && (docSongs >= 1 || docPictures >= 1)) {
        out.text[0] = inHome + QStringLiteral(" Die Bibliothek enthält ca. ") +
                      counts(docSongs, docPictures) + QStringLiteral(" Bilder.");
    } else {
        out.text[0] = inHome + Constant::platformEndOfLine + QStringLiteral("Sie können ca. ") +
                      counts(songs, pictures) +
                      QStringLiteral(" Bilder aus dem Programmordner kopieren.");
        out.offerCopy = selected == 0;
    }

    if (exists(userFolder)) {
        const QString shown = quotedFileName(userFolder);
        const int userSongs = itemCount(songsFolderOf(userFolder));
        const int userPictures = itemCount(child(userFolder, QStringLiteral("Pictures")));
        if (userSongs >= 1 || userPictures >= 1) {
            out.text[2] = QStringLiteral("Die Bibliothek im Ordner ") + shown +
                          QStringLiteral(" enthält ca. ") + counts(userSongs, userPictures) +
                          QStringLiteral(" Bilder.");
        } else {
            out.text[2] = QStringLiteral("Die Bibliothek wird im Ordner ") + shown +
                          QStringLiteral(" angelegt. Sie können ca. ") + counts(songs, pictures) +
                          QStringLiteral(" Bilder aus dem Programmordner kopieren.");
            // Combined with the earlier value, so that an offer already made for option 0 is not
            // cleared here.
            out.offerCopy = out.offerCopy || selected == 2;
        }
    } else {
        out.text[2] = QStringLiteral("Eigenen Ordner auswählen.");
    }
    return out;
}

// Returns either the picked folder or its parent. The parent comes into question only when the
// pick is named "Folien" or "Songs" in any letter case.
QString adjustPickedFolder(const QString& picked, QObject* window) {
    const QFileInfo info(picked);
    const QString name = info.fileName();
    const bool songsName = name.compare(QStringLiteral("Folien"), Qt::CaseInsensitive) == 0 ||
                           name.compare(QStringLiteral("Songs"), Qt::CaseInsensitive) == 0;
    // A folder of that name which itself contains "Folien" or "Songs" is taken to be a library
    // root and kept.
    if (!songsName || exists(child(picked, QStringLiteral("Folien"))) ||
        exists(child(picked, QStringLiteral("Songs"))))
        return picked;
    const QString parent = info.absolutePath();
    // With both "Pictures" and "Vorlagen" beside the pick, the parent is clearly the library, so
    // it is taken without asking. If only one of them is there, the user decides.
    if (exists(child(parent, QStringLiteral("Pictures"))) &&
        exists(child(parent, QStringLiteral("Vorlagen"))))
        return parent;
    const int answer = defaultDialog(
        QStringLiteral("Ja"), QStringLiteral("Nein"), QString(),
        QStringLiteral("Der ausgewählte Ordner ist offenbar der Speicherort für Lieder. Soll als "
                       "Bibliothek, die auch Bilder und Präsentations-Vorlagen enthält, der Ordner "
                       "eine Ebene höher (\"") +
            QFileInfo(parent).fileName() + QStringLiteral("\") ausgewählt werden?"),
        QString(), 1, false, 0, 1, window, QStringLiteral("s"), QStringLiteral(".a"),
        QStringLiteral("d"));
    // 0 is the first button, "Ja"; any other answer keeps the folder as picked.
    return answer == 0 ? parent : picked;
}

// An empty result means that no usable folder came out of the choice, so callers must test for it.
// Any choice other than 0 and 1 uses the user's folder.
QString rootForChoice(int choice, const QString& programFolder, const QString& documentsLibrary,
                      const QString& userFolder) {
    QString root;
    switch (choice) {
    case 0:
        root = documentsLibrary;
        break;
    case 1:
        root = programFolder;
        break;
    default:
        root = userFolder;
        break;
    }
    if (root.isEmpty())
        return {};
    // The Documents folder itself may be missing on a fresh machine.
    if (!QFileInfo::exists(root))
        QDir().mkpath(root);
    // The result of mkpath is not needed above: a folder that could not be created fails this
    // test, because it is not a directory.
    if (!isWritableFolder(root)) {
        qCWarning(lcLibrary) << "library folder not usable:" << root;
        return {};
    }
    return QFileInfo(root).absoluteFilePath();
}

void copySampleLibrary(const QString& programFolder, const std::function<void()>& afterItem) {
    // Runs before the target paths are read from App(), so that the loop below works with the
    // paths as they stand after this call.
    Library::createLibraryFolders();
    const AppState& app = App();
    const std::pair<QString, QString> pairs[] = {
        {QStringLiteral("Folien"), app.foFolien},
        {QStringLiteral("Pictures"), app.foPictures},
        {QStringLiteral("Vorlagen"), app.foVorlagen},
    };
    for (const auto& [sourceName, target] : pairs) {
        const QString source = child(programFolder, sourceName);
        // A sample folder missing from the program folder is passed over without a message, and
        // the next one is tried.
        if (!QFileInfo(source).isDir())
            continue;
        if (target.isEmpty()) {
            qCWarning(lcLibrary) << "no library folder to copy" << sourceName << "into";
            continue;
        }
        const QFileInfoList items = QDir(source).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        // Read once before the first copy, so the check compares against what the target held
        // before this folder's turn.
        const QStringList visibleInTarget = Library::visibleNames(target);
        for (const QFileInfo& item : items) {
            const bool visible = !item.fileName().startsWith(u'.');
            if (visibleInTarget.contains(item.fileName()))
                Constant::gibFehler(QStringLiteral("Die Datei \"") + item.fileName() +
                                        QStringLiteral("\" konnte nicht kopiert werden, da im "
                                                       "Zielordner schon eine Datei mit selben "
                                                       "Namen existiert."),
                                    QString());
            else if (visible)
                copyItem(item, target);
            // Called for every entry looked at, whether copied, already present or hidden. Three
            // entries of which one is hidden and one already exists still give three calls, which
            // matches itemCount for the same source folder.
            if (afterItem)
                afterItem();
        }
    }
}

} // namespace LibraryFolderChoice
