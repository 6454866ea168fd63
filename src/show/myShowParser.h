#pragma once
// The show reader: fills a show from the bytes of a show file (layout in cShowWriter.h).
//
// It reads the file as a stream of start tags, end tags and character data and walks the
// element paths with a state machine whose state is a short code in `status`:
//
//   "0"   before the root                "a"   inside <chorallumiantshow>
//   "aa".."ae" inside one option         "b"   inside <items>
//   "bn0" capturing a <cshowitem> block  "d"   inside <vorlage>   "d0" capturing <csvorlage>
//   "e"   inside <logofolie>             "e0"  capturing the logo rare's <cshowitem>
//   "z"   capturing an unknown element   "-1"  after the root
//   "c…", "b0…".."b4…"  the older element set (ShowOldFormat.h)
//
// Options are set on the show at once; the item, template and logo blocks are captured as
// XML text and handed whole to cShowItem::open and cSVorlage::open. Unknown elements are
// captured as text too: directly below the root they go to the show's xmladdallg, inside
// <items> to its xmlbufferInside, inside <vorlage> and <logofolie> to xmladdvorlage and
// xmladdlogofolie (all written back by the writer).
//
// Every capture and every section counts its depth: it ends only at its own end tag, so an
// unknown element that nests one of its own name, or an unknown child inside <vorlage> or
// <logofolie>, never cuts a block short. A captured unknown element gets a line end after
// its own end tag only and keeps its inner character data, so repeated loads and saves give
// the same text.
//
// A root that is not <chorallumiantshow> is reported once and stops the reading; the show
// gains nothing.

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>
#include <memory>

class cShow;
class cShowItem;
class cSIFormat;
class cSPicture;
class cSText;
class cSMovieFolie;
class csFileItem;

class myShowParser {
public:
    myShowParser();
    ~myShowParser();
    myShowParser(const myShowParser&) = delete;
    myShowParser& operator=(const myShowParser&) = delete;

    // The show being filled and its file (block readers resolve references against it).
    cShow* sd = nullptr;
    QString filemaster;

    QString bufferbegin;
    QString cdtext;
    std::shared_ptr<csFileItem> cfftn;
    std::shared_ptr<cSMovieFolie> cmftn;
    std::shared_ptr<cSText> ctftn;
    QString fileVersion;
    bool newVer = false;
    QString oldstatus;
    QString status;
    bool usednewFeatures = false;
    QString xmlbuffer;
    std::shared_ptr<cShowItem> si;
    std::unique_ptr<cSIFormat> importGeneralFormat;
    // The file's format version names the older element set (first field below 300).
    bool importedFile = false;
    std::shared_ptr<cSPicture> cpftn;

    // Reads the whole document. False when the XML is not well-formed (errorLine,
    // errorColumn, errorType and errorText tell where and why) or when the root is not a
    // show (wrongRoot). What was handed to the show before stays there. Errors of the
    // template block reader pass out as exceptions.
    bool Parse(const QByteArray& data);

    qint64 errorLine = 0;
    qint64 errorColumn = 0;
    int errorType = 0;
    QString errorText;
    // The check before the reader refused the file (errorText says why): nothing was read.
    bool refused = false;
    bool wrongRoot = false;

    // The event handlers, called in document order by Parse; public for the tests.
    void StartDocument();
    void StartElement(const QString& name, const QXmlStreamAttributes& attributes);
    void EndElement(const QString& name);
    void Characters(const QString& text);
    void EndDocument();

    // Begins the capture of an unknown element, `depth` tabs in front of its start tag.
    void beginBuffer(const QString& name, const QXmlStreamAttributes& attributes, int depth);
    // 1: the root is no show (message box); any other code: internal reading error (error
    // list).
    void error(int code);

private:
    // Start tag as text: "<name key="value" …>", values escaped.
    static QString startTag(const QString& name, const QXmlStreamAttributes& attributes);
    void beginBlock(const QString& name, const QXmlStreamAttributes& attributes,
                    const QString& captureState);
    void endBlock();
    void endCapture();
    void readVersion(const QXmlStreamAttributes& attributes);

    // Older element set (ShowOldFormat.cpp).
    bool oldStart(const QString& name, const QXmlStreamAttributes& attributes);
    bool oldEnd();
    void oldEnter(const QString& state);
    void oldLeave(const QString& state);

    // Depth below the element that opened the running capture or skip.
    int captureDepth_ = 0;
    // Elements being passed over (children of value elements, unknown children of
    // <vorlage> and <logofolie>); their end tags close nothing.
    int skipDepth_ = 0;
    bool stop_ = false;
};
