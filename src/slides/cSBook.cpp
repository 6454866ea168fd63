#include "slides/cSBook.h"

#include "display/XmlBlock.h"
#include "shell/Constant.h"
#include "slides/DisplayTime.h"
#include "slides/TextBlockValues.h"
#include "song/cFolie.h"

QString cSBook::gibBuecher(const cFolie& song) const {
    QString result;
    const auto take = [&](qsizetype row) {
        result += song.gibBucheintrag(qint32(row)) + QLatin1Char('\n');
    };
    if (!UseBookList) {
        for (qsizetype i = 0; i < song.buchhinweis.size(); ++i)
            take(i);
    } else {
        for (const QString& book : bookList)
            for (qsizetype i = 0; i < song.buchhinweis.size(); ++i)
                if (song.buchhinweis[i].name.compare(book, Qt::CaseInsensitive) == 0)
                    take(i);
    }
    if (welcheBuecher == 1)
        return result.section(QLatin1Char('\n'), 0, 0);
    if (!result.isEmpty())
        result.chop(1);
    return result;
}

QString cSBook::getText(cDisplay*) {
    return QStringLiteral("Buch");
}

cSObjectPtr cSBook::copy() {
    auto o = std::make_shared<cSBook>();
    cpBook(*o);
    return o;
}

void cSBook::cpBook(cSBook& target) const {
    target.welcheBuecher = welcheBuecher;
    target.UseBookList = UseBookList;
    target.bookList = QStringList(bookList.begin(), bookList.end());
    target.einblendezeit = einblendezeit;
    cpVariable(target);
}

QString cSBook::save(const QString& file) {
    using XmlBlock::line;
    QString s = QStringLiteral("<csbook>") + XmlBlock::lineEnd;
    s += line(QStringLiteral("welchebuecher"), QString::number(welcheBuecher));
    s += line(QStringLiteral("usebooklist"), Constant::b2s(UseBookList));
    s += QStringLiteral("<booklist>") + XmlBlock::lineEnd;
    for (const QString& name : bookList)
        s += line(QStringLiteral("bookname"), XmlBlock::base64Lines(name.toUtf8()));
    s += QStringLiteral("</booklist>") + XmlBlock::lineEnd;
    s += line(QStringLiteral("einblendezeit"), QString::number(einblendezeit));
    s += cSvVariable::save(file);
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</csbook>") + XmlBlock::lineEnd;
    return s;
}

void cSBook::open(QDomElement node, const QString& file) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("csbook")))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            if (name == QLatin1String("einblendezeit")) {
                if (XmlBlock::hasContent(e))
                    einblendezeit = TextBlockValues::readInt(e);
                return true;
            }
            if (name == QLatin1String("welchebuecher")) {
                if (XmlBlock::hasContent(e))
                    welcheBuecher = TextBlockValues::readInt(e);
                return true;
            }
            if (name == QLatin1String("usebooklist")) {
                if (XmlBlock::hasContent(e))
                    UseBookList = TextBlockValues::readBool(e);
                return true;
            }
            if (name == QLatin1String("booklist")) {
                QDomElement list = e;
                while (list.hasChildNodes()) {
                    const QDomNode child = list.firstChild();
                    const QDomElement b = child.toElement();
                    if (!b.isNull() &&
                        b.tagName().compare(QLatin1String("bookname"), Qt::CaseInsensitive) == 0 &&
                        XmlBlock::hasContent(b))
                        bookList.append(
                            QString::fromUtf8(XmlBlock::fromBase64Lines(XmlBlock::text(b))));
                    list.removeChild(child);
                }
                return true;
            }
            if (name == QLatin1String("csvvariable")) {
                cSvVariable::open(e, file);
                return true;
            }
            return false;
        },
        xmladd);
}

void cSBook::beginDisplay(cDisplay& d) {
    DisplayTime::addHideEntry(d, einblendezeit);
}

bool cSBook::isCurrentlyVisible(qint32 step, qint32 shownSeconds, qint32 lastStep) {
    return DisplayTime::isVisible(einblendezeit, step, shownSeconds, lastStep);
}
