/*
 * Connects the widget's events to the choice logic inherited from BackgroundChoice. A mouse
 * release, a menu command or loadSelectPicture leads to the shared picture dialog or the colour
 * chooser, and the answer goes into setPict or setColor; a reset goes straight to resetToTemplate.
 * In the other direction, the overrides at the end turn the base class's requests into a repaint,
 * a signal or a call of the host's createBack function.
 */
#include "show/gui/cvBackSelect.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "shell/ColourChooser.h"
#include "show/gui/winSelectPicture.h"

cvBackSelect::cvBackSelect(QWidget* parent) : QWidget(parent) {
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void cvBackSelect::loadSelectPicture() {
    selectPict = true;
    selectPicture();
}

void cvBackSelect::selectPicture() {
    winSelectPicture* w = winSelectPicture::instance();
    w->beginChoice(selectPict ? PictureChooser::ForPictureOnly : PictureChooser::ForBackground,
                   pwin, getColor());
    // Connecting has to follow beginChoice, which drops all receivers of these three signals;
    // connected earlier, this control would not be told of the choice. With this as context, the
    // connections also end when the control is destroyed.
    connect(w, &winSelectPicture::pictureChosen, this, [this](const cPicturePtr& p) {
        PictureChooser::insertReportingErrors([&] { setPict(p); });
    });
    connect(w, &winSelectPicture::colourChosen, this, [this](const QColor& c) { setColor(c); });
    connect(w, &winSelectPicture::pictureRemoved, this, [this] { setPict(nullptr); });
}

void cvBackSelect::ContextualMenuAction(int tag) {
    switch (tag) {
    case ChooseColour:
        if (const auto c = ColourChooser::current().chooseColour(
                getColor(), ColourChooser::standardPrompt(), this))
            setColor(*c);
        break;
    case ChoosePicture:
        selectPicture();
        break;
    case ResetToTemplate:
        resetToTemplate();
        break;
    default:
        break;
    }
}

void cvBackSelect::paintEvent(QPaintEvent*) {
    QPainter g(this);
    paint(g, width(), height());
}

void cvBackSelect::mousePressEvent(QMouseEvent* event) {
    // A contextual click goes to the menu; a plain one waits for its release.
    pressed_ = event->button() == Qt::LeftButton;
    if (pressed_)
        event->accept();
    else
        event->ignore();
}

void cvBackSelect::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_)
        return;
    pressed_ = false;
    const QPoint p = event->position().toPoint();
    if (opensOnRelease(p.x(), p.y(), width(), height()))
        selectPicture();
}

void cvBackSelect::contextMenuEvent(QContextMenuEvent* event) {
    // popup returns before anything is picked, so the menu lives on the heap and deletes itself on
    // closing.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuItem& item : menuItems()) {
        QAction* a = menu->addAction(item.caption);
        // The lambda runs after the loop has ended, so it copies the tag instead of holding the
        // reference item.
        const int tag = item.tag;
        connect(a, &QAction::triggered, this, [this, tag] { ContextualMenuAction(tag); });
    }
    menu->popup(event->globalPos());
}

void cvBackSelect::repaintNow() {
    repaint();
}

void cvBackSelect::raiseAktua() {
    emit aktua();
}

csBackgroundPtr cvBackSelect::raiseCreateBack() {
    return createBack ? createBack() : nullptr;
}

void cvBackSelect::raiseClearBack() {
    emit clearBack();
}
