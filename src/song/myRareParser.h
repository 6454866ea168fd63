#pragma once
// The streaming reader of the song XML file (format at cFolie::savexmldata). One reader
// serves one reading: set `folie` to a newly constructed song, call Parse once.
//
// A state machine walks the element path; the status is a short code: "0" before the root,
// "a" inside the root, "b".."i", "ea" (a strophe) and "ha" (a book entry) inside sections,
// longer codes ("aa", "eab", ...) inside value elements, "z" while an unknown element is kept,
// "-1" after the root or after a root of another name. Names compare ignoring case. Unknown
// elements are kept verbatim (tabs by depth, start tag with escaped attributes, escaped
// content, nested tags) as one entry of the section's list, ended by one line end after the
// kept element's own end tag, so load and save leave them unchanged.

#include <QIODevice>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

#include "song/cStrophe.h"

class cFolie;

class myRareParser {
public:
    myRareParser() = default;

    cFolie* folie = nullptr; // the song to fill; not owned

    // Reads the whole document into `folie`. False when a syntax error stopped the reading
    // (errorLine, errorColumn, errorNumber tell where and what); the song keeps what was read.
    bool Parse(QIODevice& device);
    bool Parse(const QByteArray& bytes);

    // Error numbers of a syntax error, as the error reports give them.
    enum ErrorNumber {
        SyntaxError = 2,
        NoElementsError = 3,
        InvalidCharacterError = 4,
        TagMismatchError = 7,
        DuplicateAttributeError = 8,
        JunkAfterDocumentError = 9,
        UndefinedEntityError = 11,
    };
    qint64 errorLine = 0;
    qint64 errorColumn = 0;
    int errorNumber = 0;
    QString errorText;
    // The check before the reader refused the file (errorText says why): nothing was read.
    bool refused = false;

    // The document's root was the song's (false for a file of another kind).
    bool rootRecognised() const { return rootSeen_; }

    // Reading state, public for the tests' sake.
    QString bufferbegin;
    QString cdtext;
    bool newVer = false;
    QString newVerInfo;
    QString oldstatus;
    QString status;
    cStrophePtr tempstrophe;
    QString xmlbuffer;
    bool xmlBufferUsed = false;

private:
    void StartDocument();
    void StartElement(const QString& name, const QXmlStreamAttributes& attributes);
    void EndElement(const QString& name);
    void EndDocument();
    void Characters(const QString& text);
    void beginBuffer(const QString& name, const QXmlStreamAttributes& attributes, int depth);
    // Structure errors: 1 root of another name, 2 start tag where no child is taken, 4 end
    // tag where none is expected. The reading goes on.
    void error(int code);

    void storeLeaf(const QString& leafStatus, const QString& text);
    void storeKept(const QString& containerStatus, const QString& entry);
    static QString tagText(const QString& name, const QXmlStreamAttributes& attributes);
    void takeSyntaxError();

    QXmlStreamReader reader_;
    int keptDepth_ = 0; // open descendants of the kept element
    bool rootSeen_ = false;
};
