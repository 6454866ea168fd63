/*
 * Drives the conversion one song at a time. begin takes a chain of nodes, showNext walks to the
 * next song that can be offered, and the run then rests until weiter or spaeter is called. weiter
 * stores the entry, drops the node and calls showNext again; finish ends the run when the chain is
 * used up or the user postpones it.
 */
#include "library/BuchConvertRun.h"

#include "library/BucheintragRules.h"
#include "library/LibraryHosts.h"
#include "library/LibraryLog.h"
#include "library/cRareNode.h"
#include "shell/Constant.h"

BuchConvertView::~BuchConvertView() = default;

QString BuchConvertRun::oldEntry(const cFolie& song) {
    return song.buchhinweis.isEmpty() ? QString() : song.buchhinweis.first().name;
}

// While a song is shown, the new chain goes directly behind its node: with A shown and B to
// follow, adding X and Y gives A, X, Y, B.
void BuchConvertRun::begin(const abcftnListPtr& first) {
    if (!first || finished_)
        return;
    const qint32 added = abcftnList::count(first);
    if (!liste) {
        liste = first;
        counttotal += added;
        showNext();
        return;
    }
    abcftnList* last = first.get();
    while (last->list)
        last = last->list.get();
    // The old rest is hung on the new chain's end before liste->list is overwritten; the other way
    // round it would be lost.
    last->list = liste->list;
    liste->list = first;
    counttotal += added;
}

void BuchConvertRun::showNext() {
    while (liste) {
        // Skipped songs count too: if the first of five is skipped, the next is shown as 2/5.
        ++countaktuell;
        const QString title = QStringLiteral("Bucheintrag konvertieren ") +
                              QString::number(countaktuell) + u'/' + QString::number(counttotal);
        folie = liste->node ? liste->node->rare() : nullptr;
        if (folie && !folie->readIncomplete()) {
            QString titles = folie->gibName();
            titles.replace(QStringLiteral(" / "), Constant::platformEndOfLine);
            view_.showSong(title, titles, oldEntry(*folie));
            vorschlagen();
            return;
        }
        qCInfo(lcLibrary) << "conversion skips"
                          << (liste->node ? liste->node->filename() : QStringLiteral("(no entry)"));
        folie.reset();
        view_.beep();
        liste = liste->list;
    }
    finish();
}

void BuchConvertRun::vorschlagen() {
    if (!folie)
        return;
    const auto [book, number] = BucheintragRules::split(oldEntry(*folie));
    view_.setFields(book, number);
}

void BuchConvertRun::weiter(const QString& book, const QString& number) {
    if (!folie || !liste)
        return;
    // Copied before anything changes, because the rows and the id are put back when save returns
    // nonzero.
    const QList<BuchhinweisRow> oldRows = folie->buchhinweis;
    const QString oldId = folie->id;
    if (folie->buchhinweis.isEmpty())
        folie->buchhinweis.append(BuchhinweisRow{});
    folie->buchhinweis[0].name = book;
    folie->buchhinweis[0].nummer = number;
    folie->setid();
    LibraryWindowHost::current().setSthchanged();
    if (folie->save()) {
        // The file keeps its old content; so does the song the entry holds, so that the
        // next run offers it as it stands on disk.
        folie->buchhinweis = oldRows;
        folie->id = oldId;
        view_.beep();
    }
    folie.reset();
    liste = liste->list;
    showNext();
}

void BuchConvertRun::spaeter() {
    folie.reset();
    finish();
}

void BuchConvertRun::finish() {
    if (finished_)
        return;
    // Set before closeWindow, so that a call coming back here while the window closes returns at
    // once.
    finished_ = true;
    liste.reset();
    view_.closeWindow();
    LibraryWindowHost::current().aktuaFoils();
}
