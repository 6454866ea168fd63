/*
 * Lays out the conversion dialog and passes its buttons to BuchConvertRun, which keeps the
 * progress through the songs. The run answers through the BuchConvertView overrides, which fill
 * the labels and fields, beep or close the window. The run has to be given its songs by begin
 * before the buttons are used; beginAndShow keeps that order.
 */
#include "library/gui/winBuchConvert.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

winBuchConvert* winBuchConvert::instance() {
    return SingleWindow<winBuchConvert>::instance([] { return new winBuchConvert(); });
}

void winBuchConvert::beginAndShow(const abcftnListPtr& first) {
    winBuchConvert* w = instance();
    w->begin(first);
    // w can still be read here even if begin closed the window: Qt::WA_DeleteOnClose deletes
    // through the event loop, not at once.
    if (!w->run().finished())
        w->show();
}

winBuchConvert::winBuchConvert()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Bucheintrag konvertieren"));
    setFixedSize(408, 322);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);

    // The captions stand right, before their fields, level with the fields' first lines.
    const Controls::Options caption{.align = Qt::AlignRight | Qt::AlignTop};
    Controls::label(this, QStringLiteral("Titel des Liedes:"), {15, 12, 100, 20}, caption);
    stTitel = new QLabel(this);
    stTitel->setGeometry(120, 14, 273, 38);
    stTitel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Controls::label(this, QStringLiteral("Bisheriger Eintrag:"), {4, 67, 111, 20}, caption);
    // A read-only line edit instead of a label, so that a long old entry can be scrolled and
    // copied.
    stTitelOld = new QLineEdit(this);
    stTitelOld->setReadOnly(true);
    stTitelOld->setFrame(false);
    stTitelOld->setGeometry(120, 69, 273, 18);
    Controls::label(this, QStringLiteral("Neuer Eintrag:"), {15, 93, 100, 20}, caption);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setGeometry(120, 104, 273, 4);
    Controls::label(this, QStringLiteral("Nr:"), {15, 116, 100, 20}, caption);
    efNr = new QLineEdit(this);
    efNr->setGeometry(120, 115, 53, 21);
    pbVorschlag = new QPushButton(QStringLiteral("Vorschlagen"), this);
    pbVorschlag->setGeometry(200, 116, 92, 20);
    pbVorschlag->setAutoDefault(false);
    Controls::label(this, QStringLiteral("Buch:"), {15, 148, 100, 20}, caption);
    efBuch = new QLineEdit(this);
    efBuch->setGeometry(120, 147, 157, 22);
    PushButton1 = new QPushButton(QStringLiteral("Weiter"), this);
    PushButton1->setGeometry(324, 287, 69, 20);
    // Return means "Weiter"; the other two buttons give up autoDefault so that they don't take
    // over Return when they have the focus.
    PushButton1->setDefault(true);
    PushButton2 = new QPushButton(QStringLiteral("Später Konvertieren"), this);
    PushButton2->setGeometry(15, 287, 145, 20);
    PushButton2->setAutoDefault(false);

    connect(pbVorschlag, &QPushButton::clicked, this, [this] { run_.vorschlagen(); });
    // Book and number are read at the click, so the run gets the user's edits and not its own
    // proposal.
    connect(PushButton1, &QPushButton::clicked, this,
            [this] { run_.weiter(efBuch->text(), efNr->text()); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { run_.spaeter(); });
}

// Escape and a close request both arrive here. An unfinished run is told to stop instead of the
// dialog closing under it.
void winBuchConvert::reject() {
    if (!run_.finished())
        run_.spaeter();
    else
        QDialog::reject();
}

void winBuchConvert::showSong(const QString& title, const QString& titles,
                              const QString& oldEntry) {
    setWindowTitle(title);
    stTitel->setText(titles);
    stTitelOld->setText(oldEntry);
}

void winBuchConvert::setFields(const QString& book, const QString& number) {
    efNr->setText(number);
    efBuch->setText(book);
}

void winBuchConvert::beep() {
    QApplication::beep();
}

void winBuchConvert::closeWindow() {
    // Calls done directly, because reject would turn back to the run while it is unfinished.
    QDialog::done(QDialog::Rejected);
}
