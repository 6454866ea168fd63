#pragma once
// The value forms of the preferences files that are not plain numbers or booleans: Base64 in
// lines of 76, folder references, the page setup, integers read leniently.
//
// A folder reference is our own saved form: the path of the folder relative to the folder
// that holds the preferences file, as UTF-8, then Base64 ("../Documents/Lieder" for a library
// in ~/Documents when the file lies in ~/.config). The page setup is carried as the text
//   QPageLayout 1;<page size key>;<width>;<height>;<orientation>;<unit>;<l>;<t>;<r>;<b>
// with width and height in points, orientation 0 portrait and 1 landscape, the unit as
// QPageLayout::Unit and the margins in that unit.

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <optional>

namespace prefs::forms {

// Standard Base64 with "=" padding, broken into lines of at most 76 characters by "\n".
QByteArray base64Lines(const QByteArray& bytes);

QByteArray folderReference(const QString& absolutePath, const QString& baseFolder);
// The absolute path the reference names (need not exist); empty for nothing usable: empty
// data or a NUL in the path.
QString resolveFolderReference(const QByteArray& saved, const QString& baseFolder);

QByteArray pageSetupString(const QPageLayout& layout);
std::optional<QPageLayout> pageLayoutFromSetupString(const QByteArray& setup);

// The decimal number at the start of the text, cut to 32 bits; 0 when there is none.
qint32 toInt32(const QString& text);

} // namespace prefs::forms
