/*
 * Builds a show file as one string in memory and, as a separate step, puts finished bytes on disk.
 * Saving a show calls text first, encodes the result as UTF-8 and hands it to writeFile, so the
 * disk is not touched until the whole document exists. Template, logo and item blocks come from
 * those objects' own save methods; kept elements follow the recognised ones of the same parent.
 */
#include "show/ShowWriter.h"
#include "platform/SafeFile.h"

#include "shell/Constant.h"
#include "show/ShowFileFormat.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"

namespace ShowWriter {

QString text(const cShow& show, const QString& file) {
    const QString& eol = ShowFileFormat::lineEnd;
    // The value is inserted without XML escaping. That suffices for the numbers passed below; text
    // containing < or & would have to be escaped first.
    auto option = [&](const QString& tag, const QString& value) {
        return u'<' + tag + u'>' + value + QStringLiteral("</") + tag + u'>' + eol;
    };

    QString s;
    s += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + eol;
    s += QStringLiteral("<!DOCTYPE chorallumiantshow SYSTEM \"") + ShowFileFormat::dtdLocation +
         QStringLiteral("\">") + eol;
    s += QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"") +
         ShowFileFormat::xslLocation + QStringLiteral("\" ?>") + eol;
    s += QStringLiteral("<chorallumiantshow version=\"") + ShowFileFormat::version +
         QStringLiteral("\">") + eol;
    s +=
        option(QStringLiteral("maussteuerung"), QString::number(Constant::b2i(show.maussteuerung)));
    s += option(QStringLiteral("autocontinue"), QString::number(Constant::b2i(show.autocontinue)));
    s += option(QStringLiteral("preferedmonitor"), QString::number(show.preferedMonitor));
    s += option(QStringLiteral("previewnext"), QString::number(Constant::b2i(show.previewnext)));
    s += option(QStringLiteral("beginwithblack"),
                QString::number(Constant::b2i(show.beginwithblack)));

    s += QStringLiteral("<vorlage>") + eol;
    // The template may be null; the surrounding element is written all the same.
    if (show.vorl)
        s += show.vorl->save(file);
    for (const QString& kept : show.xmladdvorlage)
        s += kept;
    s += QStringLiteral("</vorlage>") + eol;

    // Kept elements of <logofolie> are written back also when the file held no logo rare.
    if (show.logofolie || !show.xmladdlogofolie.isEmpty()) {
        s += QStringLiteral("<logofolie>") + eol;
        if (show.logofolie)
            s += show.logofolie->save(file);
        for (const QString& kept : show.xmladdlogofolie)
            s += kept;
        s += QStringLiteral("</logofolie>") + eol;
    }

    s += QStringLiteral("<items>") + eol;
    // The copy keeps this loop steady even if an item's save were to change the show's list.
    const QList<cShowItemPtr> items = show.int_items;
    for (const cShowItemPtr& item : items)
        if (item)
            s += item->save(file);
    for (const QString& kept : show.xmlbufferInside)
        s += kept;
    s += QStringLiteral("</items>") + eol;

    // Each kept text brings its own line end, so none is added here.
    for (const QString& kept : show.xmladdallg)
        s += kept;
    s += QStringLiteral("</chorallumiantshow>");
    return s;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    return bool(SafeFile::write(path, bytes));
}

} // namespace ShowWriter
