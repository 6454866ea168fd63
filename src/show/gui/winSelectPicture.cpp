/*
 * Runs the picture dialog from opening to answer. The constructor builds the controls and takes a
 * snapshot of the library's names; beginChoice then sets the mode, clears old receivers and shows
 * the window. A click in the grid, an opened file or a colour ends in one signal, after which the
 * receivers are disconnected and the dialog closes. Disconnecting has to come after the signal and
 * before the next caller connects. The scroll bar's value is the one scroll position, shared by
 * painting, hit testing and the wheel.
 */
#include "show/gui/winSelectPicture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/Exceptions.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/ColourChooser.h"
#include "shell/Constant.h"
#include "shell/FileChooser.h"
#include "shell/FileTypes.h"
#include "shell/gui/ConstantWindowsGui.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"

namespace {

// Wheel lines, down positive, as the system's setting turns a notch into lines.
int wheelLines(const QWheelEvent* event) {
    // Multiplying before dividing keeps parts of a notch: with 3 lines set, a full notch up (120)
    // gives -3, and a delta of 40 still gives -1.
    return -event->angleDelta().y() * QApplication::wheelScrollLines() / 120;
}

// The thumbnail grid: paints and takes the mouse for the dialog, never the keyboard focus.
class ChooseCanvas : public QWidget {
public:
    explicit ChooseCanvas(winSelectPicture* owner) : QWidget(owner), owner_(owner) {
        setFocusPolicy(Qt::NoFocus);
        // Qt does not erase the background of an opaque widget, so cvchoose_Paint has to fill the
        // whole canvas itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        owner_->cvchoose_Paint(g);
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        if (owner_->cvchoose_MouseDown(p.x(), p.y()))
            event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        owner_->cvchoose_MouseUp(p.x(), p.y());
    }
    void wheelEvent(QWheelEvent* event) override {
        owner_->MouseWheel(wheelLines(event));
        event->accept();
    }

private:
    winSelectPicture* owner_;
};

} // namespace

winSelectPicture* winSelectPicture::instance() {
    // The constructor is private, so the lambda that makes the dialog has to be written inside a
    // member.
    return SingleWindow<winSelectPicture>::instance([] { return new winSelectPicture; });
}

winSelectPicture* winSelectPicture::existing() {
    return SingleWindow<winSelectPicture>::existing();
}

winSelectPicture* winSelectPicture::create() {
    return new winSelectPicture;
}

winSelectPicture::winSelectPicture() : QWidget(nullptr) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bild auswählen"));
    setFixedSize(451, 341);

    cvchoose = new ChooseCanvas(this);
    cvchoose->setGeometry(13, 14, PictureChooser::CanvasWidth, PictureChooser::CanvasHeight);
    sbPict = new QScrollBar(Qt::Vertical, this);
    sbPict->setGeometry(422, 14, 16, PictureChooser::CanvasHeight);
    // A drag of the thumb scrolls when it is released.
    sbPict->setTracking(false);
    // Sends wheel turns over the bar through eventFilter, so that they scroll by the same rule as
    // turns over the canvas.
    sbPict->installEventFilter(this);
    pbOpen = Controls::pushButton(this, QStringLiteral("Bild öffnen"), {13, 301, 90, 20},
                                  {.autoDefault = false});
    pbColor = Controls::pushButton(this, QStringLiteral("Farbe"), {115, 301, 90, 20},
                                   {.autoDefault = false});
    pbCancel = Controls::pushButton(this, QStringLiteral("Abbrechen"), {348, 301, 90, 20},
                                    {.autoDefault = false});

    connect(sbPict, &QScrollBar::valueChanged, this, [this] {
        if (init)
            cvchoose->update();
    });
    connect(pbOpen, &QPushButton::clicked, this, &winSelectPicture::pbOpen_Action);
    connect(pbColor, &QPushButton::clicked, this, &winSelectPicture::pbColor_Action);
    connect(pbCancel, &QPushButton::clicked, this, &winSelectPicture::pbCancel_Action);
    // Has to come last: it reads the canvas height and sets the scroll bar, so both must exist.
    Open();
}

void winSelectPicture::Open() {
    // Until init is set below, the valueChanged handler does not ask for a repaint, so setting up
    // the range causes none.
    grid = PictureChooser::Grid::build(App().pictures.keys());
    sbPict->setMaximum(grid.scrollMaximum(cvchoose->height()));
    sbPict->setMinimum(0);
    sbPict->setValue(0);
    sbPict->setSingleStep(PictureChooser::LineStep);
    sbPict->setPageStep(grid.pageStep(cvchoose->height()));
    init = true;
}

void winSelectPicture::disconnectCallers() {
    // A null receiver and slot mean all connections of that signal. The button and scroll bar
    // connections have other senders and stay in place.
    disconnect(this, &winSelectPicture::pictureChosen, nullptr, nullptr);
    disconnect(this, &winSelectPicture::colourChosen, nullptr, nullptr);
    disconnect(this, &winSelectPicture::pictureRemoved, nullptr, nullptr);
}

void winSelectPicture::beginChoice(PictureChooser::Mode chooserMode, QWidget* parent,
                                   const QColor& colour) {
    disconnectCallers();
    mode = chooserMode;
    startColour = colour;
    // The flags are passed along because setParent without them would turn the dialog into an
    // embedded child. Changing the parent also hides a widget, so this has to happen before show.
    if (mode == PictureChooser::ForShowItem && parent)
        setParent(parent, windowFlags());
    pbColor->setVisible(PictureChooser::showsColourButton(mode));
    Constant::centerWindowOverParent(this, parent);
    show();
    raise();
    activateWindow();
}

void winSelectPicture::choosePict(const cPicturePtr& entry) {
    // A null or undecodable entry is dropped without a message and the receivers stay connected;
    // it is the calling handler that closes the dialog afterwards.
    if (!entry || !PictureChooser::decodes(*entry))
        return;
    emit pictureChosen(entry);
    // One choice per opening: a caller is told once.
    disconnectCallers();
}

void winSelectPicture::cvchoose_Paint(QPainter& g) {
    g.fillRect(0, 0, cvchoose->width(), cvchoose->height(), Qt::white);
    if (!grid.built())
        return;
    const int v = sbPict->value();
    const qsizetype n = App().pictures.count();
    for (qsizetype i = 0; i < n; ++i) {
        const QPoint at = grid.cellOrigin(int(i), v);
        // The loop runs over the library's present count, while pname holds the names from when
        // the grid was built. If 10 names were taken and the library now has 12, indexes 10 and 11
        // have no name and are passed over.
        if (!grid.showsRow(at.y(), cvchoose->height()) || i >= grid.pname.size())
            continue;
        const cPicturePtr* entry = App().pictures.find(grid.pname.at(i));
        if (!entry || !*entry)
            continue;
        const QImage thumb = (*entry)->thumbnail();
        if (!thumb.isNull())
            g.drawImage(at, thumb);
    }
}

bool winSelectPicture::cvchoose_MouseDown(int X, int Y) {
    // Only the cell is remembered; the choice is made on release, when grid.choice gets this cell
    // and the one under the pointer. Both are worked out with the scroll value of their own
    // moment.
    const QPoint cell = grid.cellAt(X, Y, sbPict->value());
    thnrx = cell.x();
    thnry = cell.y();
    return true;
}

void winSelectPicture::cvchoose_MouseUp(int X, int Y) {
    const auto name = grid.choice(QPoint(thnrx, thnry), grid.cellAt(X, Y, sbPict->value()));
    // Without a name nothing is chosen and the dialog stays open for another try.
    if (!name)
        return;
    try {
        const cPicturePtr* entry = App().pictures.find(*name);
        // Throwing here leads a vanished name to the same message as a KeyNotFoundException raised
        // while the choice is handled.
        if (!entry)
            throw KeyNotFoundException();
        choosePict(*entry);
    } catch (const KeyNotFoundException&) {
        Constant::myMsgBox(PictureChooser::vanishedNameMessage());
    } catch (const std::exception& e) {
        Constant::myMsgBox(PictureChooser::insertErrorMessage(Constant::getExceptionTypeName(e)));
    }
    // Reached after a choice, an undecodable entry and a reported error alike, so a named cell
    // closes the dialog whatever the outcome.
    close();
}

void winSelectPicture::MouseWheel(int lines) {
    // Repainting follows from valueChanged; at either end of the range the value does not change,
    // so nothing is redrawn.
    sbPict->setValue(PictureChooser::wheelValue(sbPict->value(), lines, sbPict->maximum()));
}

void winSelectPicture::pbOpen_Action() {
    QString folder = prefs::open_Media_FolderItem;
    // A remembered folder that no longer exists is not handed to the file dialog.
    if (!folder.isEmpty() && !QFileInfo::exists(folder))
        folder.clear();
    // Pictures are offered first; every file stays admitted (the filter's second entry): whether
    // it is a picture is found out by opening it.
    const QString file = FileChooser::current().openFile({.title = QStringLiteral("Bild auswählen"),
                                                          .folder = folder,
                                                          .filter = FileTypes::pictureFilter(),
                                                          .parent = this});
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    // Stored before the file is opened, so the folder is remembered even when the file turns out
    // not to be a picture. In that case the dialog stays open.
    prefs::open_Media_FolderItem = info.absolutePath();
    auto entry = std::make_shared<cPicture>();
    if (!entry->openFile(info.absoluteFilePath(), true)) {
        Constant::myMsgBox(PictureChooser::notAPictureMessage(info.fileName()));
        return;
    }
    choosePict(entry);
    close();
}

void winSelectPicture::pbColor_Action() {
    const auto c =
        ColourChooser::current().chooseColour(startColour, ColourChooser::standardPrompt(), this);
    if (!c)
        return;
    emit colourChosen(*c);
    disconnectCallers();
    close();
}

void winSelectPicture::pbCancel_Action() {
    // Only in this mode does Cancel count as an answer; in the others the caller hears nothing and
    // keeps what it had. The signal has to precede disconnectCallers, or nobody would receive it.
    if (mode == PictureChooser::ForPictureOnly)
        emit pictureRemoved();
    disconnectCallers();
    close();
}

void winSelectPicture::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget does not close on Escape as a QDialog does, so the key is led to Cancel
    // here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        pbCancel_Action();
        return;
    }
    QWidget::keyPressEvent(event);
}

void winSelectPicture::wheelEvent(QWheelEvent* event) {
    MouseWheel(wheelLines(event));
    event->accept();
}

bool winSelectPicture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sbPict && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        // Returning true keeps the scroll bar from handling the same turn a second time.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A close() from one of the handlers is not spontaneous. Cancel, which has already sent
// pictureRemoved, therefore does not send it again here.
void winSelectPicture::closeEvent(QCloseEvent* event) {
    // The dialog has no close box: a close request from the window system counts as Cancel.
    if (event->spontaneous() && mode == PictureChooser::ForPictureOnly)
        emit pictureRemoved();
    QWidget::closeEvent(event);
    // Closing destroys the dialog (later); the next use of the shared accessor makes a new one.
    if (event->isAccepted())
        SingleWindow<winSelectPicture>::release(this);
}
