/*
 * Holds a fixed table of file types and builds the filter texts and the start folder for file
 * choosers. The named accessors and byName read the table through row, which fills it on first
 * use, so no set-up call is needed. The filter functions for pictures, movies and song texts do
 * not use the table; each ends with the entry that admits every file.
 */
#include "shell/FileTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <array>

namespace {

// The values index the type table, so kRows has to stay last to give its size.
enum TypeRow { kText, kFolie, kShow, kPrefs, kAny, kHelper, kRows };

std::array<FileType, kRows>& typeTable() {
    static std::array<FileType, kRows> types;
    return types;
}

bool& initialised() {
    static bool done = false;
    return done;
}

// The references handed out point into the static table and stay valid while the program runs.
const FileType& row(TypeRow r) {
    if (!initialised())
        FileTypes::_Initialize();
    return typeTable()[r];
}

} // namespace

// A type without an extension admits every file: "text (*)" against "Chorallumiant Folie
// (*.rare)". The two-argument arg() fills both places in one pass, so a "%2" inside the name would
// stay as it is.
QString FileType::filter() const {
    if (Extensions.isEmpty())
        return Name + QStringLiteral(" (*)");
    return QStringLiteral("%1 (*%2)").arg(Name, Extensions);
}

// Compares only the end of the name, ignoring case: "Lied.RARE" matches ".rare". A type without an
// extension matches any name.
bool FileType::matches(const QString& fileName) const {
    return Extensions.isEmpty() || fileName.endsWith(Extensions, Qt::CaseInsensitive);
}

// Writes through typeTable() and not row(), which would call back here as long as the flag is
// unset. Running it again stores the same values.
void FileTypes::_Initialize() {
    auto& t = typeTable();
    t[kText] = {QStringLiteral("text"), QString(), QStringLiteral("TEXT"), QStringLiteral("R*ch")};
    t[kFolie] = {QStringLiteral("Chorallumiant Folie"), QStringLiteral(".rare"),
                 QStringLiteral("Rare"), QStringLiteral("Zere")};
    t[kShow] = {QStringLiteral("Chorallumiant Show"), QStringLiteral(".chsw"),
                QStringLiteral("Show"), QStringLiteral("Zere")};
    t[kPrefs] = {QStringLiteral("Voreinstellungen"), QStringLiteral(".prefs"),
                 QStringLiteral("pref"), QStringLiteral("Zere")};
    t[kAny] = {QStringLiteral("special/any"), QString(), QStringLiteral("????"),
               QStringLiteral("????")};
    t[kHelper] = {QStringLiteral("helperapp"), QString(), QStringLiteral("APPL"),
                  QStringLiteral("QzSw")};
    initialised() = true;
}

const FileType& FileTypes::Text() {
    return row(kText);
}
const FileType& FileTypes::ChorallumiantFolie() {
    return row(kFolie);
}
const FileType& FileTypes::ChorallumiantShow() {
    return row(kShow);
}
const FileType& FileTypes::Voreinstellungen() {
    return row(kPrefs);
}
const FileType& FileTypes::SpecialAny() {
    return row(kAny);
}
const FileType& FileTypes::Helperapp() {
    return row(kHelper);
}

// The name has to match exactly, letter case included; an unknown one gives the "special/any"
// type, whose filter admits every file.
const FileType& FileTypes::byName(const QString& name) {
    for (int r = 0; r < kRows; ++r)
        if (row(TypeRow(r)).Name == name)
            return row(TypeRow(r));
    return row(kAny);
}

QString FileTypes::anyFilter() {
    return QStringLiteral("Alle Dateien (*)");
}

QString FileTypes::pictureFilter() {
    return QStringLiteral("Bilder (*.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.svg *.webp "
                          "*.pct *.pict *.PNG *.JPG *.JPEG *.GIF *.BMP *.TIF *.TIFF);;") +
           anyFilter();
}

QString FileTypes::movieFilter() {
    // What phones, cameras, camcorders, DVDs, recorders and sites write. Each extension in
    // lower and upper case: the program's own chooser matches in any letter case, the desktop's
    // may not.
    static const char* const extensions[] = {
        "mp4", "m4v", "mov",  "qt",  "3gp", "3g2", "avi", "divx", "mkv", "webm", "ogv",
        "ogg", "mpg", "mpeg", "mpe", "m1v", "m2v", "vob", "ts",   "mts", "m2ts", "m2t",
        "tod", "mod", "dv",   "mxf", "wmv", "asf", "flv", "f4v",  "gif"};
    // The 31 extensions give 62 patterns, first "*.mp4" and its like, then "*.MP4". Mixed case
    // such as "Mp4" is not listed.
    QStringList patterns;
    for (const char* extension : extensions)
        patterns << QStringLiteral("*.") + QLatin1String(extension);
    for (const char* extension : extensions)
        patterns << QStringLiteral("*.") + QString::fromLatin1(extension).toUpper();
    return QStringLiteral("Filme (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(");;") +
           anyFilter();
}

QString FileTypes::ccliFilter() {
    // SongSelect writes ".usr"; the same format also comes as ".bin".
    return QStringLiteral("CCLI-Liedtexte (*.txt *.usr *.bin *.TXT *.USR *.BIN);;") + anyFilter();
}

// An existing folder is returned unchanged; an empty path, a missing one or the path of a file
// leads on to the documents folder.
QString FileTypes::chooserFolder(const QString& folder) {
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    // A folder that does not exist would land in the chooser's name field ("Documents"): then
    // the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
