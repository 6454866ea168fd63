/*
 * Paints a colour or a picture into the background layer and keeps both in one XML block. The
 * picture object decides: when pic is set, draw passes it the work. A copy gets its own picture
 * object, and open replaces the present one when it meets a pict child.
 */
#include "slides/csBackground.h"

#include <QPaintDevice>
#include <QPainter>

#include "display/XmlBlock.h"
#include "display/cDisplay.h"
#include "shell/Constant.h"
#include "slides/TextBlockValues.h"
#include "slides/cSPicture.h"

void csBackground::draw(cDisplay& d, double fx, double fy) {
    if (!pic) {
        // The fill takes its size from the device, so fx and fy play no part. Without a painter or
        // an active device nothing is painted.
        if (d.background && d.background->device())
            d.background->fillRect(0, 0, d.background->device()->width(),
                                   d.background->device()->height(), c);
        return;
    }
    // The picture object draws into its target's foreground: hand it the layers swapped.
    cDisplay swapped;
    // Just the two layers and the window are handed on; the other fields of the temporary display
    // keep their defaults.
    swapped.background = d.foreground;
    swapped.foreground = d.background;
    swapped.win = d.win;
    pic->draw(swapped, fx, fy);
}

csBackgroundPtr csBackground::copy() const {
    auto b = std::make_shared<csBackground>();
    b->c = Constant::copyColor(c);
    // The cast is unchecked and relies on cSPicture::copy returning a cSPicture.
    if (pic)
        b->pic = std::static_pointer_cast<cSPicture>(pic->copy());
    return b;
}

QString csBackground::save(const QString& documentFile) const {
    QString s = QStringLiteral("<csbackground>") + XmlBlock::lineEnd;
    s += XmlBlock::line(QStringLiteral("backcolor"), Constant::convertColor2String(c));
    if (pic) {
        s += QStringLiteral("<pict>") + XmlBlock::lineEnd;
        s += pic->save(documentFile);
        s += QStringLiteral("</pict>") + XmlBlock::lineEnd;
    }
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</csbackground>") + XmlBlock::lineEnd;
    return s;
}

void csBackground::open(QDomElement node, const QString& documentFile) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("csbackground")))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            if (name == QLatin1String("backcolor")) {
                if (XmlBlock::hasContent(e))
                    c = TextBlockValues::readColor(e);
            } else if (name == QLatin1String("pict")) {
                // A fresh object starts from the default flags, so nothing of an earlier picture
                // remains in it.
                pic = std::make_shared<cSPicture>();
                pic->open(e.firstChildElement(), documentFile);
            } else {
                return false;
            }
            return true;
        },
        xmladd);
}
