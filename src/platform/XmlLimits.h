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
// - a declared encoding other than UTF-8, UTF-16, UTF-32, ISO-8859-1 and US-ASCII, or one that
//   does not fit the file's bytes: the reader decodes what follows the declaration in the
//   encoding it names, and in UTF-7 or EBCDIC markup is no ASCII ("<" is "+ADw-" in UTF-7),
//   so the scan below would not see it. The program writes UTF-8; the five are those every
//   conforming XML reader knows (the import files come from a helper program) and UTF-32.
// The last three are found by one linear scan of the whole input before the reader starts, so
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
    // document type with an internal subset, or declares an encoding that is refused. Bytes
    // with a byte-order mark or the zero bytes of UTF-16 or UTF-32 are decoded first, as the
    // reader would; anything else is scanned as bytes (every encoding admitted for such bytes
    // writes markup in ASCII). A text is scanned as it is: a reader given a text ignores the
    // encoding its declaration names.
    static bool crowded(QByteArrayView bytes);
    static bool crowded(QStringView text);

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
