/*
 * Keeps a free text with single LF line ends and moves it to and from its XML block. The setter is
 * the one way into mText: open and the copy path both go through it, so getText and save can rely
 * on LF. The style comes from cSOneStyleText, whose block is nested in this one.
 */
#include "slides/cSText.h"

#include "display/XmlBlock.h"
#include "slides/TextBlockValues.h"

void cSText::text(const QString& value) {
    QString t = value;
    // CR LF goes first: with the lone CR replaced before it, one CR LF would end up as two line
    // ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    mText = t;
}

QString cSText::getText(cDisplay*) {
    return mText;
}

QString cSText::gibName() {
    if (!itemname.isEmpty())
        return itemname;
    // Counting code points keeps a surrogate pair whole at the cut. Line ends are widened
    // afterwards, so a name can exceed 20 characters: 20 with one LF among them give 23.
    const QList<uint> chars = mText.toUcs4();
    QString head = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()),
                                     qMin<qsizetype>(chars.size(), 20));
    head.replace(QLatin1Char('\n'), QStringLiteral(" // "));
    return head;
}

qint32 cSText::gibAnzahlFolien() {
    return 1;
}

cSObjectPtr cSText::copy() {
    auto o = std::make_shared<cSText>();
    cpText(*o);
    return o;
}

void cSText::cpText(cSText& dst) const {
    dst.text(text());
    cpOneStyleText(dst);
}

QString cSText::save(const QString& file) {
    QString s = QStringLiteral("<cstext>") + XmlBlock::lineEnd;
    s += XmlBlock::line(QStringLiteral("text"), XmlBlock::base64Lines(mText.toUtf8()));
    s += cSOneStyleText::save(file);
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</cstext>") + XmlBlock::lineEnd;
    return s;
}

void cSText::open(QDomElement node, const QString& file) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("cstext")))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            if (name == QLatin1String("text")) {
                if (XmlBlock::hasContent(e))
                    text(QString::fromUtf8(XmlBlock::fromBase64Lines(XmlBlock::text(e))));
                return true;
            }
            if (name == QLatin1String("csonestyletext")) {
                cSOneStyleText::open(e, file);
                return true;
            }
            return false;
        },
        xmladd);
}
