/*
 * Reads the older binary preferences in one forward pass and puts the values straight into the
 * settings and the categories of the application state. The format names no fields, so a value is
 * known by its position alone, and reads must keep their order and width even where the value is
 * dropped. readPrefsOld takes the head and the first section, then hands the same reader to
 * readSecondSection. A BinaryReadError thrown on the way is caught in readPrefsOld, and what was
 * assigned before it stays.
 */
#include "prefs/PrefsOldReader.h"

#include "platform/BinaryStream.h"
#include "prefs/PrefsLog.h"
#include "prefs/PrefsValueForms.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"

namespace prefs {

namespace {

// n raw bytes announced by the int32 just read; a negative or oversized length is
// impossible and ends the reading.
QByteArray readData(BinaryReader& r, qint32 n) {
    // A length of 0 passes and gives empty data.
    if (n < 0 || n > r.remaining())
        throw BinaryReadError("impossible length");
    return r.readBytes(n);
}

// A length of 0 or less means that no data follows, so the setting keeps its value; data that
// resolves to nothing usable empties it.
void readFolderReference(BinaryReader& r, const QString& baseFolder, QString& setting) {
    const qint32 n = r.readInt32();
    if (n <= 0)
        return;
    setting = forms::resolveFolderReference(readData(r, n), baseFolder);
}

// The file holds the size plus one: 41 sets 40, while 0 gives -1, which the fallback replaces. The
// subtraction runs in 64 bits because the smallest int32 minus one would overflow.
void readTextSize(BinaryReader& r, void (*setter)(qint32), qint32 (*getter)(), qint32 fallback) {
    setter(qint32(qint64(r.readInt32()) - 1));
    if (getter() < 0)
        setter(fallback);
}

// The values are read and dropped just to move the reader on; a wrong count would shift each later
// field.
void skipInt16(BinaryReader& r, int count) {
    for (int i = 0; i < count; ++i)
        r.readInt16();
}

void skipBoolean(BinaryReader& r, int count) {
    for (int i = 0; i < count; ++i)
        r.readBoolean();
}

void readSecondSection(BinaryReader& r, const QString& baseFolder) {
    skipInt16(r, 8);
    r.readPStringBytes();
    r.readInt16();
    skipBoolean(r, 3);
    r.readPStringBytes();
    skipInt16(r, 2);
    skipBoolean(r, 3);
    // Height comes before width, here and in the twelve bounds at the end of the section.
    main_left = r.readInt32();
    main_top = r.readInt32();
    main_height = r.readInt32();
    main_width = r.readInt32();
    main_sep_top = r.readInt32();
    main_info = r.readBoolean();

    const qint32 c = r.readInt32();
    if (c < 1) {
        for (const char* name : {"schnell", "langsam", "Acapella"})
            App().kategorien.insert(QString::fromLatin1(name), 2);
    } else {
        // Each record takes at least three bytes: a count beyond that is impossible.
        if (c > r.remaining() / 3)
            throw BinaryReadError("impossible category count");
        for (qint32 i = 0; i < c; ++i) {
            const QString name = r.readPString(TextEncoding::MacRoman);
            const qint16 kind = r.readInt16();
            App().kategorien.insert(name, kind == 2 ? 2 : -1);
        }
    }

    r.readBoolean();
    main_toolbarmode = r.readInt32();
    r.readBoolean();
    Vorlage_Show_Type = r.readInt32();
    Vorlage_Show_clDefaultType = r.readInt32();
    readFolderReference(r, baseFolder, Vorlage_Show_extFolderItem);
    Vorlage_Show_DefaultFont = r.readPString(TextEncoding::MacRoman);
    Vorlage_Show_importInhalt = r.readBoolean();
    readTextSize(r, setVorlage_Show_MaxVergroesserung, Vorlage_Show_MaxVergroesserung, 40);
    readTextSize(r, setVorlage_Show_MaxVerkleinerung, Vorlage_Show_MaxVerkleinerung, 40);
    readTextSize(r, setVorlage_Show_FontStep, Vorlage_Show_FontStep, 3);
    readFolderReference(r, baseFolder, open_Show_FolderItem);
    readFolderReference(r, baseFolder, open_Media_FolderItem);
    Show_LeereFolie = r.readInt32();
    for (qint32* target :
         {&show_pos_left, &show_pos_top, &show_pos_height, &show_pos_width, &foiledit_pos_left,
          &foiledit_pos_top, &foiledit_pos_height, &foiledit_pos_width, &showLiedInsert_pos_left,
          &showLiedInsert_pos_top, &showLiedInsert_pos_height, &showLiedInsert_pos_width})
        *target = r.readInt32();
}

} // namespace

void readPrefsOld(const QByteArray& bytes, const QString& baseFolder) {
    BinaryReader r(bytes);
    try {
        // The carriage return by which the loader knows this format is the length byte 13 of the
        // first string. Letter case counts here, and a mismatch leaves the settings untouched.
        if (r.readPStringBytes() != "Chorallumiant" || r.readPStringBytes() != "Prefs")
            return;
        const QByteArray setup = readData(r, r.readInt32());
        // The older file carries the Mac's own page setup, which cannot be taken over: a
        // fresh default page stands in unless the data is in our own form.
        pagesetup = forms::pageLayoutFromSetupString(setup).value_or(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                        QPageLayout::Millimeter));
        r.readInt16();
        dontWarnOnNewRareFeatureErrors = r.readBoolean();
        InfosAllgemeinShown = r.readBoolean();
        InfosFolieneditShown = r.readBoolean();
        InfosShowShown = r.readBoolean();
        InfosSyncShown = r.readBoolean();
        r.readBoolean();
        r.readPStringBytes();
        Vorlage_Show_Use = r.readBoolean();
        Vorlage_Show_Filename = QString::fromUtf8(r.readPStringBytes());
        r.readInt32();
        r.readBoolean();
        // Ending exactly here also undoes the values read above. A file with a few bytes more goes
        // on, breaks off in the second section and keeps them.
        if (r.atEnd()) {
            setDefaults();
            return;
        }
        readSecondSection(r, baseFolder);
    } catch (const BinaryReadError& e) {
        qCInfo(lcPrefs) << "older preferences file ends early at byte" << r.position() << ":"
                        << e.what();
    }
}

} // namespace prefs
