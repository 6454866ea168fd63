#pragma once
// Limits that every reader of the program's XML files applies, so that a file from a stick,
// a mail or a shared folder cannot exhaust the stack or the memory:
//
// - elements nested deeper than maxDepth: the element trees of show items and templates are
//   copied and freed recursively, and no file of the program nests more than a dozen levels;
// - entities declared by the file itself (<!DOCTYPE x [<!ENTITY e "…">]>): one declared text
//   referenced 100,000 times grows to gigabytes, and none of the program's files declares
//   any. The predefined entities (&amp; …) and character references (&#228;) stay;
// - start tags with more than maxAttributes attributes: Qt's reader compares each attribute
//   of an element with every earlier one, so 200,000 attributes (2 MB) keep it busy for two
//   minutes. The program's files carry a handful per element;
// - a document type with an internal subset (<!DOCTYPE x [ … ]>): the reader compares every
//   attribute declared in it with all declared before, before the first element, so 40,000
//   <!ATTLIST …> declarations keep it busy for seconds. No file of the program declares
//   anything.
// - an XML declaration other than "version", then "encoding", then "standalone", each at most
//   once: the reader decodes the document again at every "encoding" it meets and reads on
//   with the last, so a second one would hide from the scan the encoding the reader uses;
// - a declared encoding that the reader does not know, that writes markup in other bytes than
//   ASCII (UTF-7, where "<" is "+ADw-", or EBCDIC), or that does not fit the file's bytes. An
//   encoding whose markup is ASCII is read (UTF-8, ISO-8859-1, Windows-1252, ISO-8859-15 and
//   their kin, as files from other programs are written); the scan looks at the text as the
//   reader decodes it.
// The last four are found by one linear scan of the whole input before the reader starts, so
// nothing of such a file is read.
//
// Breaking a limit ends the reading with an error at that place, as a syntax error would:
// what was read before it stays read.

#include <QByteArrayView>
#include <QString>
#include <functional>

class QDomDocument;
class QXmlStreamAttributes;
class QXmlStreamReader;

// What an event reader does with the elements and texts of a file; an empty function skips
// its kind. Names are qualified names as written (prefixes kept, no namespace processing).
struct XmlEvents {
    std::function<void(const QString& name, const QXmlStreamAttributes& attributes)> start;
    std::function<void(const QString& name)> end;
    std::function<void(const QString& text)> text;
};

class XmlLimits {
public:
    static constexpr int maxDepth = 256;
    static constexpr int maxAttributes = 256;

    // Checks the token the reader has just read; a token that breaks a limit raises an error
    // on the reader (hasError() turns true and atEnd() ends the reading loop).
    void check(QXmlStreamReader& reader);

    // Scans what a reader over a device that can seek (a file, a buffer) is about to read for
    // a start tag with too many attributes or an internal subset; finding one raises the error
    // on the reader before it has read anything. Answers whether the reader may go on. A
    // reader over a sequential device is let through.
    static bool admit(QXmlStreamReader& reader);

    // Whether the document holds a start tag with more than maxAttributes attributes or a
    // document type with an internal subset, or opens with a declaration that is refused.
    // Bytes are looked at as the reader decodes them (by a byte-order mark, the zero bytes of
    // UTF-16 or UTF-32, or the encoding declared). A text is scanned as it is: a reader given
    // a text ignores the encoding its declaration names, though not a malformed declaration.
    static bool crowded(QByteArrayView bytes);
    static bool crowded(QStringView text);

    // The first `characters` characters of a document as the reader begins to decode it, for
    // a look at its markup: bytes with a byte-order mark of UTF-8, UTF-16 or UTF-32 (dropped),
    // or with the zero bytes of UTF-16 or UTF-32 around a first "<", come back decoded and
    // written in UTF-8; other bytes come back as they are, one a character.
    static QByteArray head(QByteArrayView bytes, qsizetype characters);

    // QDomDocument::setContent with the same limits, checked before the tree is built.
    static bool setContent(QDomDocument& doc, const QString& text, QString* message = nullptr,
                           int* line = nullptr, int* column = nullptr);

    // Reads the whole document under these limits (admit first) and hands each element and text on;
    // the document type, comments, processing instructions and unresolved entity references carry
    // nothing and are passed over. Reading ends early once `stop` (when given) turns true.
    // Answers false when the reader stopped on an error (its line, column and message stay
    // on the reader); `refused` (when given) tells whether that was the scan's refusal before
    // anything was read.
    static bool read(QXmlStreamReader& reader, const XmlEvents& events, const bool* stop = nullptr,
                     bool* refused = nullptr);

private:
    int depth_ = 0;
};
