/*
 * Keeps reported errors as rows of a list in a single free-standing window. A report reaches
 * add(), which appends a row with the message and, in a hidden second column, the text that a
 * double click later puts into a message box. The window's size goes to App() on its resize events
 * once the constructor is done, and the next window built is placed with the size found there.
 */
#include "shell/gui/winFehler.h"

#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>

#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/ConstantWindows.h"
#include "shell/DialogRules.h"
#include "shell/ExceptionReport.h"
#include "shell/ScreenSource.h"
#include "shell/gui/ChorMenuBar.h"
#include "widgets/BringUp.h"
#include "widgets/SingleWindow.h"

winFehler* winFehler::instance() {
    return SingleWindow<winFehler>::instance([] { return new winFehler; });
}

winFehler* winFehler::existing() {
    return SingleWindow<winFehler>::existing();
}

winFehler::winFehler() : QWidget(nullptr, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("winFehler"));
    setWindowTitle(QStringLiteral("Fehler"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(537, 161);

    lbFehler = new QTreeWidget(this);
    lbFehler->setObjectName(QStringLiteral("lbFehler"));
    lbFehler->setColumnCount(2);
    lbFehler->setHeaderHidden(true);
    lbFehler->setRootIsDecorated(false);
    lbFehler->setSelectionMode(QAbstractItemView::SingleSelection);
    lbFehler->setColumnWidth(0, 700);
    // Column 1 only carries the text for the double click.
    lbFehler->setColumnHidden(1, true);
    // The last visible column would otherwise be stretched to the view instead of keeping its 700
    // pixels, over which a narrower window scrolls.
    lbFehler->header()->setStretchLastSection(false);
    QFont f = lbFehler->font();
    f.setPixelSize(12);
    lbFehler->setFont(f);
    lbFehler->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbFehler->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(lbFehler, &QTreeWidget::itemDoubleClicked, this, [this] { lbFehler_DoubleClick(); });
    menuBar_ = ChorMenuBar::install(this);

    // Placement: the screen the window starts on. Its own screen, not a lookup of its corner:
    // separate X screens all have their corner at (0, 0), and the lookup would take the last.
    int screen = ScreenSource::indexOf(this->screen());
    if (screen < 0)
        screen = Constant::getCurrentScreen(x(), y());
    // An index still negative after the fallback gives a null rectangle, which errorListGeometry
    // then gets as the screen.
    const QRect screenRect = screen >= 0 ? Constant::screenBounds().value(screen) : QRect();
    setGeometry(DialogRules::errorListGeometry(screenRect, geometry(), App().FehlerWinWidth,
                                               App().FehlerWinHeight));
    // Until here resizeEvent must not write to App(), or the preset size could replace the
    // remembered one before it is read.
    init = true;
}

void winFehler::resizeEvent(QResizeEvent* event) {
    // The menu bar on top; the list one pixel over every other edge, so its frame falls
    // outside the window.
    const int top = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), top);
    // In a window 537 wide the list is 539 wide from -1, so it passes both side edges by one
    // pixel.
    lbFehler->setGeometry(-1, top - 1, width() + 2, height() - top + 2);
    if (init) {
        App().FehlerWinWidth = width();
        App().FehlerWinHeight = height();
    }
    QWidget::resizeEvent(event);
}

void winFehler::add(const QString& message, const QString& detail) {
    // Without a detail the message itself is stored, so a double click has the same text to show.
    auto* row = new QTreeWidgetItem(lbFehler, {message, detail.isEmpty() ? message : detail});
    lbFehler->setCurrentItem(row);
    lbFehler->scrollToItem(row);
    bringUp(this);
}

void winFehler::lbFehler_DoubleClick() {
    guardHandler(QStringLiteral("winFehler"), QStringLiteral("lbFehler"),
                 QStringLiteral("DoubleClick"), [this] {
                     QTreeWidgetItem* row = lbFehler->currentItem();
                     // An empty list has no current item, and the index is negative for anything
                     // but a top-level row.
                     if (row && lbFehler->indexOfTopLevelItem(row) >= 0)
                         Constant::myMsgBox(row->text(1));
                 });
}
