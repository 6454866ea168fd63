#pragma once
// The reader of the prepared import files (".chim") that the PowerPoint helper program leaves
// in the library's folder "Import":
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <chorallumiantimportfile version="1.0">
//     <filename>Lobpreis.pptx</filename>
//     <slide><text>Ehre sei Gott</text><text>Gemeindelieder Nr. 17</text></slide>
//     <slide><text>...</text></slide>
//   </chorallumiantimportfile>
//
// Element names compare ignoring case. A `version` above 1.0 sets `newVer`. Each `slide` adds a
// `cPPTSlide`, each `text` inside it a block with the character data exactly as delivered
// (entities resolved, nothing trimmed); with several `filename` elements the last one counts.
// Every other element is skipped with all it holds, and so is markup inside `text` and
// `filename`, whose text goes on around it. A file whose root has another name reads as one
// without slides. Nothing outside the file is loaded, and the file's own entity declarations
// and very deep nesting end the reading as a syntax error.
//
// The state is a short code: "0" before the root, "a" inside it, "aa" inside `filename`, "ab"
// inside a `slide`, "aba" inside its `text`, "z" inside a skipped element (returning to
// `oldstatus`), "-1" after the root or after a root of another name.

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

#include "exchange/cPPTSlide.h"

class myImportParser {
public:
    // Files above this size are not read: no helper writes anything near it.
    static constexpr qint64 maxFileSize = 16 * 1024 * 1024;
    // The reading stops at the slide or text block beyond these: a song has tens of slides,
    // and half a million one-word slides kept the wizard from painting for seconds at every
    // step. What was read before stays offered.
    static constexpr qsizetype maxSlides = 1000;
    static constexpr qsizetype maxTexts = 10000;

    QString bufferbegin;
    QString cdtext;
    QString filename;
    bool newVer = false;
    QString oldstatus;
    QList<cPPTSlide> slides;
    QList<bool> slidesenabled;
    QString status;
    QString xmlbuffer;
    bool xmlBufferUsed = false;

    // Reads the file. False when it could not be read at all (missing, no regular file,
    // unreadable, larger than maxFileSize); a syntax error still gives true, with errorLine,
    // errorColumn and errorNumber set and what was read before it kept.
    bool readFile(const QString& path);
    // Reads a whole document. False when a syntax error stopped the reading.
    bool Parse(QIODevice& device);
    bool Parse(const QByteArray& bytes);

    // The root element was `chorallumiantimportfile`.
    bool importRoot = false;
    // The reading stopped at maxSlides or maxTexts.
    bool tooLarge = false;
    bool syntaxError = false;
    // The check before the reading refused the file (errorText says why): nothing was read.
    bool refused = false;
    qint64 errorLine = 0;
    qint64 errorColumn = 0;
    // The XML reader's error kind (QXmlStreamReader::Error) of the syntax error.
    int errorNumber = 0;
    QString errorText;

private:
    void StartDocument();
    void StartElement(const QString& name, const QXmlStreamAttributes& attributes);
    void EndElement(const QString& name);
    void Characters(const QString& text);
    void beginBuffer(const QString& name, const QXmlStreamAttributes& attributes, int depth);
    // Structure faults: 1 root of another name, 2 start tag where none is taken, 4 end tag
    // where none is expected. The reading goes on unchanged.
    void error(int code);

    int capturedDepth_ = 0; // open elements inside the skipped one
    qsizetype texts_ = 0;   // text blocks read, of all slides
    int skippedDepth_ = 0;  // open elements inside a `text` or `filename`
};
