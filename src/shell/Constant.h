#pragma once
// The shared helper module: the value forms every file shares (booleans "1"/"0", colours
// "r,g,b", numbers with a point and no grouping), line-end conversions of strophe texts, XML
// masking, search keys, song-book entry splitting, version and time texts, and the error and
// message reports. Window placement and file helpers live in ConstantWindows.h.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>

#include "platform/CiDictionary.h"
#include "platform/TextCodec.h"

// What the strophe-key check needs of a song.
class StrophenKeySource {
public:
    virtual ~StrophenKeySource() = default;
    virtual int strophenCount() const = 0;
    virtual QString strophenKey(int index) const = 0;
};

namespace Constant {

inline const QString ktab = QStringLiteral("\t");
inline constexpr TextEncoding EncWin = TextEncoding::WindowsLatin1;
inline constexpr TextEncoding EncMac = TextEncoding::MacRoman;
inline constexpr TextEncoding encUTF = TextEncoding::UTF8;

// Open song editors by song file name; the windows belong to the window system.
CiDictionary<QPointer<QObject>>& fensterRareEdit();

// The line end of the edit controls: texts shown for editing carry it.
inline const QString platformEndOfLine = QStringLiteral("\n");

// The one lenient number reader: the number at the start of the text (blanks before it are
// skipped), a point as decimal separator, an optional exponent; 0 when there is none.
double val(const QString& text);

qint32 b2i(bool value);
bool i2b(qint32 value);
bool i2b(const QString& text);
QString b2s(bool value);

QString gibSprache(qint32 number);

bool checkRareStrophenKey(const StrophenKeySource* song, int skipIndex, const QString& key);

QString convertOpenEndOfLine(const QString& text);
QString convertSaveEndOfLine(const QString& text);
QString convertXMLOpenEndOfLine(const QString& text);

QColor getColorFromString(const QString& text);
QString convertColor2String(const QColor& color);
QColor copyColor(const QColor& color);

// The general number form of the program's files: "50", "12.5", "-0.25".
QString convertDouble2xmlstring(double value);
QString formatSortNumber(qint32 number, qint32 width);

// "Liederbuch 2 Nr. 123" -> "Liederbuch 2" + line end + "123".
QString BucheintragSplitFromString(const QString& entry);

// Drops the categories whose level is below 0.
void test_kategorien_unused();

QString convertHTVCPVersion(const QString& formatVersion);
// Escapes & " ' < > and drops what XML 1.0 cannot carry (control characters other than Tab,
// LF and CR, lone surrogates, U+FFFE, U+FFFF), so every text written through it reads back:
// one such character typed into a name would otherwise stop the reader of the whole file.
QString maskForXML(const QString& text);
QString convertSearchTitle(const QString& text);
QString doubl2Zeitstr(double seconds);

// A row of the error list; the detail shows on double click (the message when it is empty).
void gibFehler(const QString& message, const QString& detail);
// A plain message box.
void myMsgBox(const QString& text);

QString getExceptionTypeName(const std::exception& e);

} // namespace Constant
