/*
 * Reads the XML preferences as a stream of tokens with a small state machine and stores each value
 * in its setting as soon as its element ends. The status is a short code for the element being
 * read: transitions leads from a container to its children, and parentOf leads back by cutting the
 * last letter. Elements that a container does not know are copied as text into a buffer instead of
 * being interpreted. Settings whose elements are absent are not touched, so defaults must be in
 * place before readPrefsXml runs.
 */
#include "prefs/PrefsXmlReader.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <exception>

#include "platform/XmlLimits.h"
#include "prefs/PrefsLog.h"
#include "prefs/PrefsValueForms.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"

// The one definition of the category that PrefsLog.h declares; the loader and the reader of the
// older file log to it too.
Q_LOGGING_CATEGORY(lcPrefs, "chor.prefs")

namespace prefs {

namespace {

// (status, element) -> status of the element.
const QHash<QString, QHash<QString, QString>>& transitions() {
    // A code is its parent's code plus exactly one letter, except that the four children of the
    // root have a single letter; parentOf relies on this. The codes 0, 1, -1 and z are used as
    // states of their own and cannot serve for an element here. A code that is no key of the outer
    // table is a value and needs its branch in storeValue, or its text is dropped.
    static const QHash<QString, QHash<QString, QString>> t{
        {QStringLiteral("1"),
         {{"application", "a"}, {"folien", "b"}, {"show", "c"}, {"fenster", "d"}}},
        {QStringLiteral("a"),
         {{"folderitemshowopen", "ad"},
          {"folderitemmediaopen", "ae"},
          {"infofenster", "af"},
          {"pagesetup", "ag"},
          {"dialogshowbeenden", "ah"},
          {"dialogshowitemdelete", "ai"},
          {"maininsertbydoubleclick", "aj"},
          {"maininsertbydoubleclickcreateshow", "ak"},
          {"laststartup", "al"},
          {"forcedualscreen", "am"},
          {"library", "an"},
          {"wintaskbarshowwinvisible", "ao"},
          {"bildspeicher", "ap"}}},
        {QStringLiteral("af"),
         {{"allgemein", "afa"}, {"folieneditor", "afb"}, {"show", "afc"}, {"sync", "afd"}}},
        {QStringLiteral("ag"), {{"allgemein", "aga"}}},
        {QStringLiteral("an"), {{"rbobject", "ana"}, {"abspath", "anb"}}},
        {QStringLiteral("b"), {{"dontwarnonnewfoilfeatureerrors", "ba"}, {"kategorien", "bb"}}},
        {QStringLiteral("bb"), {{"kategorie", "bba"}}},
        {QStringLiteral("bba"), {{"name", "bbaa"}, {"typ", "bbab"}}},
        {QStringLiteral("c"),
         {{"vorlagebenutzen", "ca"},
          {"vorlagedateiname", "cb"},
          {"vorlagentyp", "cc"},
          {"vorlagecldefaulttype", "cd"},
          {"vorlagefolderitem", "ce"},
          {"vorlagedefaultfont", "cf"},
          {"vorlageimportinhalt", "cg"},
          {"maxvergroesserung", "ch"},
          {"maxverkleinerung", "ci"},
          {"fontstep", "cj"},
          {"leerefolietyp", "ck"},
          {"hidevorbwinwhilepresenting", "cl"},
          {"stdscreen", "cm"},
          {"useappleremote", "cn"},
          {"vorlagedefaultfontsize", "co"},
          {"vorlagedefaultautosize", "cp"},
          {"vorlagedefaultfontoutline", "cq"},
          {"vorlagedefaultpreviewvisible", "cr"}}},
        {QStringLiteral("d"),
         {{"hauptfenster", "da"},
          {"showedit", "db"},
          {"foiledit", "dc"},
          {"showfoilinsert", "dd"},
          {"fensterpositionenmerken", "de"},
          {"vorlage", "df"},
          {"showsteuerung", "dg"}}},
        {QStringLiteral("da"),
         {{"left", "daa"},
          {"top", "dab"},
          {"height", "dac"},
          {"width", "dad"},
          {"septop", "dae"},
          {"showinfo", "daf"},
          {"toolbarmode", "dag"},
          {"maximized", "dah"}}},
        {QStringLiteral("db"),
         {{"left", "dba"}, {"top", "dbb"}, {"height", "dbc"}, {"width", "dbd"}}},
        {QStringLiteral("dc"),
         {{"left", "dca"}, {"top", "dcb"}, {"height", "dcc"}, {"width", "dcd"}}},
        {QStringLiteral("dd"),
         {{"left", "dda"}, {"top", "ddb"}, {"height", "ddc"}, {"width", "ddd"}}},
        {QStringLiteral("df"),
         {{"left", "dfa"}, {"top", "dfb"}, {"height", "dfc"}, {"width", "dfd"}}},
        {QStringLiteral("dg"),
         {{"left", "dga"},
          {"top", "dgb"},
          {"height", "dgc"},
          {"width", "dgd"},
          {"vorschautyp", "dge"}}},
    };
    return t;
}

bool isContainer(const QString& status) {
    return transitions().contains(status);
}

// Examples: bbaa gives bba, da gives d, d gives 1. The root is tested first because its code is
// one character long as well; leaving it gives -1, where nothing more is accepted.
QString parentOf(const QString& status) {
    if (status == QLatin1String("1"))
        return QStringLiteral("-1");
    if (status.size() == 1)
        return QStringLiteral("1");
    return status.chopped(1);
}

// The reader hands out attribute values with their entities already resolved, so they are masked
// again to stay valid inside the quotes.
QString attributesText(const QXmlStreamAttributes& attributes) {
    QString out;
    for (const QXmlStreamAttribute& a : attributes) {
        out += QLatin1Char(' ');
        out += a.qualifiedName();
        out += QStringLiteral("=\"");
        out += Constant::maskForXML(a.value().toString());
        out += QLatin1Char('"');
    }
    return out;
}

// Characters outside the Base64 alphabet, such as the line breaks in long values, are skipped by
// the decoder.
QString fromBase64Text(const QString& text) {
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

// A text-size value below 0 would make the fitting loops of the text objects run forever:
// it takes the fallback of the older file format instead.
void setTextSize(void (*setter)(qint32), qint32 (*getter)(), qint32 value, qint32 fallback) {
    // The test looks at what the getter gives back after the setting, not at the value handed in.
    setter(value);
    if (getter() < 0)
        setter(fallback);
}

} // namespace

PrefsParser::PrefsParser(QString baseFolder) : baseFolderItem(std::move(baseFolder)) {}

// Returns a text only when the scan refuses the input before anything is read, for then the caller
// tells the user that the defaults apply. An error further on ends the loop and is merely logged,
// since the settings read up to there stay in force.
QString PrefsParser::parse(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader works on a device instead of the bytes because admit scans ahead on a device that
    // can seek. It keeps a pointer to the buffer, which therefore has to outlive it.
    QXmlStreamReader xml(&buffer);
    XmlLimits limits;
    if (!XmlLimits::admit(xml))
        return xml.errorString();
    while (!xml.atEnd()) {
        xml.readNext();
        // The check stands between reading and handling, so a token that breaks a limit has raised
        // its error before the switch looks at it.
        limits.check(xml);
        switch (xml.tokenType()) {
        case QXmlStreamReader::StartDocument:
            // The reader reports the start of the document even without an XML declaration, so the
            // root element is always met in status 0.
            status_ = QStringLiteral("0");
            break;
        case QXmlStreamReader::StartElement:
            startElement(xml.qualifiedName().toString(), xml.attributes());
            break;
        case QXmlStreamReader::EndElement:
            endElement(xml.qualifiedName().toString());
            break;
        case QXmlStreamReader::Characters:
            // One text can arrive in several tokens; characters therefore appends instead of
            // assigning.
            characters(xml.text().toString());
            break;
        default: // comments, processing instructions, DTD, unresolved entity references
            break;
        }
    }
    if (xml.hasError())
        qCDebug(lcPrefs) << "preferences file ends early:" << xml.errorString();
    return {};
}

// Logs and changes nothing, so reading goes on. Code 1 is a foreign root element, 2 an element
// where none is expected, 4 an end tag outside the known root.
void PrefsParser::error(int code) {
    qCDebug(lcPrefs) << "unexpected preferences element, code" << code << "in status" << status_;
}

// Moves the status down by one element. For fenster, hauptfenster, left under the root it runs 1,
// d, da, daa. The capture status is tested first, so names inside a copied element are never
// looked up, even when they match known ones.
void PrefsParser::startElement(const QString& name, const QXmlStreamAttributes& attributes) {
    if (status_ == QLatin1String("z")) {
        xmlbuffer += QLatin1Char('<') + name + attributesText(attributes) + QLatin1Char('>');
        ++captureDepth;
    } else if (status_ == QLatin1String("0")) {
        if (name == QLatin1String("chorallumiantprefs")) {
            status_ = QStringLiteral("1");
        } else {
            error(1);
            // From here on each start and end tag is only logged, so a file with another root
            // element changes no setting.
            status_ = QStringLiteral("-1");
        }
    } else if (status_ == QLatin1String("-1")) {
        error(2);
    } else if (isContainer(status_)) {
        const QString next = transitions().value(status_).value(name);
        if (next.isEmpty()) {
            // The last argument is the number of tabs before the copy: none directly under the
            // root, one in the other containers.
            beginBuffer(name, attributes, status_ == QLatin1String("1") ? 0 : 1);
        } else {
            status_ = next;
            // Cleared for each category, so one without a name or type does not take over those of
            // the category before it.
            if (next == QLatin1String("bba")) {
                katname.clear();
                kattype = 0;
            }
        }
    } else {
        // A value element holds text only; an element inside it is skipped with its end tag
        // so that the status stays in step for the rest of the file.
        error(2);
        // The status stays that of the value element, so an element nested deeper comes through
        // this branch again and is counted too.
        ++ignoredDepth;
    }
    // Text is dropped at each tag, so the white space between elements does not get into a value.
    cdtext.clear();
}

// Moves the status back up by one element. The order of the tests matters: while ignoredDepth is
// above 0 the status is still that of the enclosing value element, and its value would be stored
// too early if the count were not looked at first.
void PrefsParser::endElement(const QString& name) {
    if (status_ == QLatin1String("z")) {
        // An empty element comes as a start and an end token as well, so it is copied as a pair of
        // tags.
        xmlbuffer += QStringLiteral("</") + name + QLatin1Char('>');
        if (--captureDepth == 0)
            endCapture();
    } else if (ignoredDepth > 0) {
        --ignoredDepth;
    } else if (status_ == QLatin1String("0") || status_ == QLatin1String("-1")) {
        error(4);
    } else if (isContainer(status_)) {
        // A category is entered when its element ends, because its name and type may come in
        // either order. Of a name with several lines the first is kept.
        if (status_ == QLatin1String("bba"))
            App().kategorien.insert(katname.section(QLatin1Char('\n'), 0, 0), kattype);
        status_ = parentOf(status_);
    } else {
        // An empty value element is stored too: an empty text in left sets main_left to 0, unlike
        // a missing element, which leaves it alone.
        storeValue(status_, cdtext);
        status_ = parentOf(status_);
    }
    cdtext.clear();
}

// In a copy the text is masked again, since the reader has resolved its entities; otherwise a
// plain less-than sign would turn into markup when the copy is written out.
void PrefsParser::characters(const QString& text) {
    if (status_ == QLatin1String("z"))
        xmlbuffer += Constant::maskForXML(text);
    else
        cdtext += text;
}

void PrefsParser::beginBuffer(const QString& name, const QXmlStreamAttributes& attributes,
                              int depth) {
    xmlbuffer.clear();
    // One remembered status is enough: while the status is z, startElement only counts deeper
    // elements, so no second capture can begin inside the first.
    oldstatus = status_;
    status_ = QStringLiteral("z");
    bufferbegin = name;
    // The element itself counts as 1. With one child inside, the depth runs 1, 2, 1, 0, and at 0
    // endElement calls endCapture.
    captureDepth = 1;
    xmlbuffer = QString(depth, QLatin1Char('\t')) + QLatin1Char('<') + name +
                attributesText(attributes) + QLatin1Char('>');
}

void PrefsParser::endCapture() {
    xmlbuffer += QLatin1Char('\n');
    // Restored before the choice below, which goes by the container the element stood in. Copies
    // from the root and from a, b, c and d are kept, one entry per element; those from deeper
    // containers, such as da or bb, are dropped.
    status_ = oldstatus;
    if (status_ == QLatin1String("1"))
        xmlbuf_main.append(xmlbuffer);
    else if (status_ == QLatin1String("a"))
        xmlbuf_app.append(xmlbuffer);
    else if (status_ == QLatin1String("b"))
        xmlbuf_rare.append(xmlbuffer);
    else if (status_ == QLatin1String("c"))
        xmlbuf_show.append(xmlbuffer);
    else if (status_ == QLatin1String("d"))
        xmlbuf_window.append(xmlbuffer);
    xmlbuffer.clear();
    bufferbegin.clear();
}

// Stores the text of one value element under its status code. The codes have to match those in
// transitions; one that matches no branch is passed over without a message.
void PrefsParser::storeValue(const QString& code, const QString& text) {
    const auto b = [&] { return Constant::i2b(text); };
    const auto i = [&] { return forms::toInt32(text); };
    const auto ref = [&] {
        // The text is Base64 of a path relative to the folder of the preferences file, so the same
        // text names another folder when the file lies elsewhere.
        return forms::resolveFolderReference(QByteArray::fromBase64(text.toLatin1()),
                                             baseFolderItem);
    };
    // Application.
    if (code == QLatin1String("ad"))
        open_Show_FolderItem = ref();
    else if (code == QLatin1String("ae"))
        open_Media_FolderItem = ref();
    else if (code == QLatin1String("afa"))
        InfosAllgemeinShown = b();
    else if (code == QLatin1String("afb"))
        InfosFolieneditShown = b();
    else if (code == QLatin1String("afc"))
        InfosShowShown = b();
    else if (code == QLatin1String("afd"))
        InfosSyncShown = b();
    else if (code == QLatin1String("aga")) {
        // A setup that cannot be used leaves the present page setup alone, while the older format
        // puts a default page in its place.
        if (auto layout = forms::pageLayoutFromSetupString(QByteArray::fromBase64(text.toLatin1())))
            pagesetup = *layout;
    } else if (code == QLatin1String("ah"))
        dialogShowBeenden = b();
    else if (code == QLatin1String("ai"))
        dialogShowItemDelete = b();
    else if (code == QLatin1String("aj"))
        mainInsertByDoubleClick = b();
    else if (code == QLatin1String("ak"))
        mainInsertbyDoubleClickCreateShow = b();
    else if (code == QLatin1String("al")) {
        // The format has to match in full; for anything else the earlier value of startup_last
        // stays.
        const QDateTime d = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (d.isValid())
            startup_last = d;
    } else if (code == QLatin1String("am"))
        forcedualview = b();
    else if (code == QLatin1String("ana")) {
        // The saved reference first; the absolute path serves when it no longer resolves.
        const QString folder = ref();
        libraryrootfolder = !folder.isEmpty() && QFileInfo::exists(folder) ? folder : QString();
    } else if (code == QLatin1String("anb")) {
        // This relies on rbobject coming before abspath: the reference assigns the folder in any
        // case, also an empty one, and would overwrite a path taken here. The path must exist and
        // be written just as Qt gives it back, so a relative one is turned down.
        if (libraryrootfolder.isEmpty()) {
            const QFileInfo fi(text);
            if (fi.isAbsolute() && fi.exists() && fi.absoluteFilePath() == text)
                libraryrootfolder = text;
        }
    } else if (code == QLatin1String("ao"))
        taskBarShowWinVisible = b();
    else if (code == QLatin1String("ap")) {
        // No room for pictures at all would decode a picture anew at every draw.
        if (const qint32 mb = i(); mb > 0)
            bildspeicherMB = mb;
    }
    // Songs.
    else if (code == QLatin1String("ba"))
        dontWarnOnNewRareFeatureErrors = b();
    else if (code == QLatin1String("bbaa"))
        katname = text;
    else if (code == QLatin1String("bbab"))
        kattype = i();
    // Show.
    else if (code == QLatin1String("ca"))
        Vorlage_Show_Use = b();
    else if (code == QLatin1String("cb"))
        Vorlage_Show_Filename = fromBase64Text(text);
    else if (code == QLatin1String("cc"))
        Vorlage_Show_Type = i();
    else if (code == QLatin1String("cd"))
        Vorlage_Show_clDefaultType = i();
    else if (code == QLatin1String("ce"))
        Vorlage_Show_extFolderItem = ref();
    else if (code == QLatin1String("cf"))
        Vorlage_Show_DefaultFont = fromBase64Text(text);
    else if (code == QLatin1String("cg"))
        Vorlage_Show_importInhalt = b();
    else if (code == QLatin1String("ch"))
        setTextSize(setVorlage_Show_MaxVergroesserung, Vorlage_Show_MaxVergroesserung,
                    qint32(qint64(i()) - 1), 40);
    else if (code == QLatin1String("ci"))
        setTextSize(setVorlage_Show_MaxVerkleinerung, Vorlage_Show_MaxVerkleinerung,
                    qint32(qint64(i()) - 1), 40);
    else if (code == QLatin1String("cj"))
        setTextSize(setVorlage_Show_FontStep, Vorlage_Show_FontStep, qint32(qint64(i()) - 1), 3);
    else if (code == QLatin1String("ck"))
        Show_LeereFolie = i();
    else if (code == QLatin1String("cl"))
        showHideVorbWinWhilePresenting = b();
    else if (code == QLatin1String("cm"))
        showStdScreen = i();
    else if (code == QLatin1String("cn"))
        AppleRemoteUse = b();
    else if (code == QLatin1String("co"))
        Vorlage_Show_DefaultFontSize = i();
    else if (code == QLatin1String("cp"))
        Vorlage_Show_DefaultAutoSize = b();
    else if (code == QLatin1String("cq"))
        Vorlage_Show_DefaultFontOutline = i();
    else if (code == QLatin1String("cr"))
        Vorlage_Show_PreviewVisible = b();
    // Windows.
    else if (code == QLatin1String("de"))
        fensterpositionenMerken = b();
    else {
        // Maps the plain whole-number settings to their variables. It is built once, at the first
        // code that reaches this branch, and holds pointers, so each target has to be a qint32
        // that lives as long as the program.
        static const QHash<QString, qint32*> bounds{
            {"daa", &main_left},
            {"dab", &main_top},
            {"dac", &main_height},
            {"dad", &main_width},
            {"dae", &main_sep_top},
            {"dag", &main_toolbarmode},
            {"dba", &show_pos_left},
            {"dbb", &show_pos_top},
            {"dbc", &show_pos_height},
            {"dbd", &show_pos_width},
            {"dca", &foiledit_pos_left},
            {"dcb", &foiledit_pos_top},
            {"dcc", &foiledit_pos_height},
            {"dcd", &foiledit_pos_width},
            {"dda", &showLiedInsert_pos_left},
            {"ddb", &showLiedInsert_pos_top},
            {"ddc", &showLiedInsert_pos_height},
            {"ddd", &showLiedInsert_pos_width},
            {"dfa", &winVorlage_pos_left},
            {"dfb", &winVorlage_pos_top},
            {"dfc", &winVorlage_pos_height},
            {"dfd", &winVorlage_pos_width},
            {"dga", &win_showsteuerung_pos_left},
            {"dgb", &win_showsteuerung_pos_top},
            {"dgc", &win_showsteuerung_pos_height},
            {"dgd", &win_showsteuerung_pos_width},
            {"dge", &Show_Steuerung_Vorschautyp},
        };
        // A code that is not in the table gives a null pointer, which leads on to the two booleans
        // of the main window.
        if (qint32* target = bounds.value(code))
            *target = i();
        else if (code == QLatin1String("daf"))
            main_info = b();
        else if (code == QLatin1String("dah"))
            main_maximized = b();
    }
}

// An exception is reported here and an empty text returned, so the loader does not add its own
// message that nothing was read. Settings stored before the exception stay.
QString readPrefsXml(const QByteArray& bytes, const QString& baseFolder) {
    try {
        PrefsParser parser(baseFolder);
        return parser.parse(bytes);
    } catch (const std::exception& e) {
        Constant::gibFehler(QStringLiteral("Fehler in prefs.openxml: ") +
                                Constant::getExceptionTypeName(e),
                            QString());
    }
    return {};
}

} // namespace prefs
