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

#include "display/ItemPicturePane.h"
#include "platform/Exceptions.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/gui/ConstantWindowsGui.h"
#include "show/cShowItem.h"
#include "show/gui/PictureChooserPickers.h"
#include "show/gui/cSIEditCanvas.h"
#include "show/gui/cvBackSelect.h"
#include "widgets/SingleWindow.h"

namespace {

// Wheel lines, down positive, as the system's setting turns a notch into lines.
int wheelLines(const QWheelEvent* event) {
    return -event->angleDelta().y() * QApplication::wheelScrollLines() / 120;
}

// The thumbnail grid: paints and takes the mouse for the dialog, never the keyboard focus.
class ChooseCanvas : public QWidget {
public:
    explicit ChooseCanvas(winSelectPicture* owner) : QWidget(owner), owner_(owner) {
        setFocusPolicy(Qt::NoFocus);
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

QPushButton* button(QWidget* parent, const QString& caption, int left) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, 301, 90, 20);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

winSelectPicture* winSelectPicture::instance() {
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
    sbPict->installEventFilter(this);
    pbOpen = button(this, QStringLiteral("Bild öffnen"), 13);
    pbColor = button(this, QStringLiteral("Farbe"), 115);
    pbCancel = button(this, QStringLiteral("Abbrechen"), 348);

    connect(sbPict, &QScrollBar::valueChanged, this, [this] {
        if (init)
            cvchoose->update();
    });
    connect(pbOpen, &QPushButton::clicked, this, &winSelectPicture::pbOpen_Action);
    connect(pbColor, &QPushButton::clicked, this, &winSelectPicture::pbColor_Action);
    connect(pbCancel, &QPushButton::clicked, this, &winSelectPicture::pbCancel_Action);
    Open();
}

void winSelectPicture::Open() {
    grid = PictureChooser::Grid::build(App().pictures.keys());
    sbPict->setMaximum(grid.scrollMaximum(cvchoose->height()));
    sbPict->setMinimum(0);
    sbPict->setValue(0);
    sbPict->setSingleStep(PictureChooser::LineStep);
    sbPict->setPageStep(grid.pageStep(cvchoose->height()));
    init = true;
}

void winSelectPicture::present(QWidget* parent) {
    pbColor->setVisible(PictureChooser::showsColourButton(mode));
    Constant::centerWindowOnParentsScreen(this, parent ? parent->window() : nullptr);
    show();
    raise();
    activateWindow();
}

void winSelectPicture::getPict(cvBackSelect* chooser, QWidget* parent) {
    mode = PictureChooser::ForBackground;
    back = chooser;
    present(parent);
}

void winSelectPicture::getPictOnly(cvBackSelect* chooser, QWidget* parent) {
    mode = PictureChooser::ForPictureOnly;
    back = chooser;
    present(parent);
}

void winSelectPicture::insertPictCvEd(cSIEditCanvas* canvas, QWidget* parent) {
    mode = PictureChooser::ForCanvas;
    cvEd = canvas;
    present(parent);
}

void winSelectPicture::insertSi(std::shared_ptr<cShowItem> item, ItemPicturePane* pane,
                                QWidget* parent) {
    mode = PictureChooser::ForShowItem;
    si = std::move(item);
    edip = pane;
    if (parent)
        setParent(parent, windowFlags());
    present(parent);
}

void winSelectPicture::choosePict(const cPicturePtr& entry) {
    if (!entry || !PictureChooser::decodes(*entry))
        return;
    switch (mode) {
    case PictureChooser::ForBackground:
    case PictureChooser::ForPictureOnly: {
        cvBackSelect& target = checkedDeref(back.data());
        back = nullptr;
        target.setPict(entry);
        break;
    }
    case PictureChooser::ForCanvas: {
        cSIEditCanvas& canvas = checkedDeref(cvEd.data());
        cvEd = nullptr;
        const auto container = canvas.data();
        const qint32 k = PictureChooser::appendToContainer(checkedDeref(container), entry);
        canvas.repaint();
        canvas.doSelect(k);
        break;
    }
    case PictureChooser::ForShowItem: {
        const auto item = std::move(si);
        ItemPicturePane* pane = edip;
        si.reset();
        edip = nullptr;
        const qint32 k = PictureChooser::appendToObjects(checkedDeref(item).objects, entry);
        ItemPicturePane& p = checkedDeref(pane);
        p.handleRFChange(k, k);
        p.aktuaPictures();
        p.selectPictureRow(k);
        break;
    }
    default:
        break;
    }
}

void winSelectPicture::cvchoose_Paint(QPainter& g) {
    g.fillRect(0, 0, cvchoose->width(), cvchoose->height(), Qt::white);
    if (!grid.built())
        return;
    const int v = sbPict->value();
    const qsizetype n = App().pictures.count();
    for (qsizetype i = 0; i < n; ++i) {
        const QPoint at = grid.cellOrigin(int(i), v);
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
    const QPoint cell = grid.cellAt(X, Y, sbPict->value());
    thnrx = cell.x();
    thnry = cell.y();
    return true;
}

void winSelectPicture::cvchoose_MouseUp(int X, int Y) {
    const auto name = grid.choice(QPoint(thnrx, thnry), grid.cellAt(X, Y, sbPict->value()));
    if (!name)
        return;
    try {
        const cPicturePtr* entry = App().pictures.find(*name);
        if (!entry)
            throw KeyNotFoundException();
        choosePict(*entry);
    } catch (const KeyNotFoundException&) {
        Constant::myMsgBox(PictureChooser::vanishedNameMessage());
    } catch (const std::exception& e) {
        Constant::myMsgBox(PictureChooser::insertErrorMessage(Constant::getExceptionTypeName(e)));
    }
    close();
}

void winSelectPicture::MouseWheel(int lines) {
    sbPict->setValue(PictureChooser::wheelValue(sbPict->value(), lines, sbPict->maximum()));
}

void winSelectPicture::pbOpen_Action() {
    QString folder = prefs::open_Media_FolderItem;
    if (!folder.isEmpty() && !QFileInfo::exists(folder))
        folder.clear();
    const QString file =
        PictureChooserPickers::pickFile(this, QStringLiteral("Bild auswählen"), folder);
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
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
    if (!back)
        return;
    const auto c = PictureChooserPickers::pickColor(back->getColor(), this);
    if (!c)
        return;
    if (back)
        back->setColor(*c);
    close();
}

void winSelectPicture::pbCancel_Action() {
    if (mode == PictureChooser::ForPictureOnly && back)
        back->setPict(nullptr);
    close();
}

void winSelectPicture::keyPressEvent(QKeyEvent* event) {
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
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void winSelectPicture::closeEvent(QCloseEvent* event) {
    // The dialog has no close box: a close request from the window system counts as Cancel.
    if (event->spontaneous() && mode == PictureChooser::ForPictureOnly && back)
        back->setPict(nullptr);
    QWidget::closeEvent(event);
    // Closing destroys the dialog (later); the next use of the shared accessor makes a new one.
    if (event->isAccepted())
        SingleWindow<winSelectPicture>::release(this);
}
