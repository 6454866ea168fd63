#pragma once
// The streaming reader of the XML preferences file (the format is described at
// PrefsXmlWriter.h). It walks the element tree with a short status code ("1" in the root,
// "a" to "d" in the sections application, folien, show and fenster, longer codes in groups
// and values, "z" while it captures an element it does not know), stores each known value
// into its setting when the value's end tag arrives, and keeps unknown elements as XML text
// in the kept-content lists of the settings module:
//
//   <show> ... <neuesding a="x &amp; y">Text &lt; mehr</neuesding> ...
//   becomes the entry "\t<neuesding a=\"x &amp; y\">Text &lt; mehr</neuesding>\n" of
//   prefs::xmlbuf_show (no tab for elements directly under the root).
//
// Inner whitespace of a kept element is kept as character data and only its own end tag gets
// a line end, so repeated loading and saving leave kept elements unchanged. A file of any
// format version is read alike. External entities are never loaded; a syntax error ends the
// reading silently and keeps what was stored before it.

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

namespace prefs {

class PrefsParser {
public:
    // baseFolderItem: the folder of the preferences file; saved folder references are
    // resolved relative to it.
    explicit PrefsParser(QString baseFolderItem);

    // Reads the whole document. Errors of the conversions are not caught here. Answers why
    // the check before the reading refused the file (nothing is read then); empty when it
    // was read.
    QString parse(const QByteArray& bytes);

    QString status() const { return status_; }

private:
    void startElement(const QString& name, const QXmlStreamAttributes& attributes);
    void endElement(const QString& name);
    void characters(const QString& text);
    void beginBuffer(const QString& name, const QXmlStreamAttributes& attributes, int depth);
    void error(int code);
    void storeValue(const QString& code, const QString& text);
    void endCapture();

    QString cdtext;
    QString bufferbegin;
    QString oldstatus;
    QString status_;
    QString xmlbuffer;
    QString baseFolderItem;
    QString katname;
    qint32 kattype = 0;
    int captureDepth = 0; // open elements of the capture, its own included
    int ignoredDepth = 0; // elements met inside a value element, skipped with their ends
};

// Reads preferences from the bytes of an XML preferences file. An error other than a syntax
// error ends the reading and is reported as "Fehler in prefs.openxml: <kind>". Answers why
// the file was refused unread, empty when it was read; the caller tells the user.
QString readPrefsXml(const QByteArray& bytes, const QString& baseFolder);

} // namespace prefs
