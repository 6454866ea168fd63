#pragma once
// Limits that every reader of the program's XML files applies, so that a file from a stick,
// a mail or a shared folder cannot exhaust the stack or the memory:
//
// - elements nested deeper than maxDepth: the element trees of show items and templates are
//   copied and freed recursively, and no file of the program nests more than a dozen levels;
// - entities declared by the file itself (<!DOCTYPE x [<!ENTITY e "…">]>): one declared text
//   referenced 100,000 times grows to gigabytes, and none of the program's files declares
//   any. The predefined entities (&amp; …) and character references (&#228;) stay.
//
// Breaking a limit ends the reading with an error at that place, as a syntax error would:
// what was read before it stays read.

#include <QString>

class QDomDocument;
class QXmlStreamReader;

class XmlLimits {
public:
    static constexpr int maxDepth = 256;

    // Checks the token the reader has just read; a token that breaks a limit raises an error
    // on the reader (hasError() turns true and atEnd() ends the reading loop).
    void check(QXmlStreamReader& reader);

    // QDomDocument::setContent with the same limits, checked before the tree is built.
    static bool setContent(QDomDocument& doc, const QString& text, QString* message = nullptr,
                           int* line = nullptr, int* column = nullptr);

private:
    int depth_ = 0;
};
