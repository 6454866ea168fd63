/*
 * Builds plain Qt controls in one pattern: each builder creates the control under its parent,
 * which then owns it, and most pass it through a shared helper for place, name and font before
 * applying what is special to their kind. Icon buttons and toolbar buttons take functions that
 * return pictures instead of images.
 */
#include "widgets/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "shell/ZRPictureExt.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/lxPopUpMenu.h"
#include "widgets/toolbar/ZRToolBarButton.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace Controls {

namespace {

// What every kind of control takes alike: place, name, font. A null geometry leaves the
// place to the window's own layout.
template <typename W> W* placed(W* control, const QRect& geometry, const Options& options) {
    // A QRect counts as null when width and height are both 0, so a position given without a size
    // is not applied either.
    if (!geometry.isNull())
        control->setGeometry(geometry);
    if (!options.name.isEmpty())
        control->setObjectName(options.name);
    if (options.font)
        control->setFont(*options.font);
    // Comes after the font because it starts from the control's current font: with both options
    // given, the result is that font at this pixel size.
    if (options.pixelSize > 0)
        setPixelSize(control, options.pixelSize);
    return control;
}

} // namespace

QFont pixelFont(int size) {
    return pixelFont(QApplication::font(), size);
}

// The base is taken by value, so the caller's font stays as it was. The size must be above 0, as
// Qt ignores other pixel sizes.
QFont pixelFont(QFont base, int size) {
    base.setPixelSize(size);
    return base;
}

void setPixelSize(QWidget* control, int size) {
    control->setFont(pixelFont(control->font(), size));
}

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry, const Options& options) {
    auto* l = placed(new QLabel(text, parent), geometry, options);
    if (options.plainText)
        l->setTextFormat(Qt::PlainText);
    if (options.wrap)
        l->setWordWrap(true);
    if (options.align)
        l->setAlignment(options.align);
    return l;
}

QPushButton* pushButton(QWidget* parent, const QString& text, const QRect& geometry,
                        const Options& options) {
    auto* b = placed(new QPushButton(text, parent), geometry, options);
    // The optional keeps "not asked" apart from an explicit false, which has to reach the button.
    if (options.autoDefault)
        b->setAutoDefault(*options.autoDefault);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const QString& text, const QRect& geometry,
                    const Options& options) {
    return placed(new QCheckBox(text, parent), geometry, options);
}

QComboBox* comboBox(QWidget* parent, const QStringList& rows, const QRect& geometry,
                    const Options& options) {
    auto* c = placed(new QComboBox(parent), geometry, options);
    c->addItems(rows);
    return c;
}

lxPopUpMenu* popup(QWidget* parent, const QStringList& rows, int row, const QRect& geometry,
                   const Options& options) {
    auto* p = placed(new lxPopUpMenu(parent), geometry, options);
    p->addItems(rows);
    // The rows go in first, so that the index has a row to refer to.
    p->setCurrentIndex(row);
    return p;
}

QGroupBox* groupBox(QWidget* parent, const QString& title, const QRect& geometry,
                    const Options& options) {
    return placed(new QGroupBox(title, parent), geometry, options);
}

QPlainTextEdit* textField(QWidget* parent, const QRect& geometry, const Options& options) {
    auto* f = placed(new QPlainTextEdit(parent), geometry, options);
    f->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return f;
}

void setUpRowList(QTreeWidget* list, const QRect& geometry, int columns) {
    list->setGeometry(geometry);
    list->setColumnCount(columns);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

cButtonCanvas* iconButton(QWidget* parent, const QRect& geometry, const QString& tip,
                          Picture picture, Picture mask, bool enabled) {
    auto* b = new cButtonCanvas(parent);
    b->setGeometry(geometry);
    b->setToolTip(tip);
    b->setEnabled(enabled);
    // The pictures are fetched when the signal fires, not while the window is being built. The
    // lambda copies both function pointers, and with the button as context the connection ends
    // when the button is destroyed.
    QObject::connect(b, &cButtonCanvas::initIcon, b,
                     [b, picture, mask] { b->createIcons(picture(), mask()); });
    return b;
}

QTimer* singleShotTimer(QObject* parent, int milliseconds) {
    auto* t = new QTimer(parent);
    // The timer is only prepared here; the window starts it, and starting it again while it runs
    // begins the interval anew.
    t->setSingleShot(true);
    t->setInterval(milliseconds);
    return t;
}

QImage maskedIcon(Picture picture) {
    return ZRPictureExt::CompositePictureAndMaskImage(picture());
}

std::shared_ptr<ZRToolBarButton> toolbarButton(ZRToolbar* bar, const QString& caption,
                                               Picture picture, int tag) {
    auto b = std::make_shared<ZRToolBarButton>(caption, maskedIcon(picture));
    // Set before the button is added, so the bar receives it already tagged.
    b->Tag = tag;
    bar->AddItem(b);
    return b;
}

} // namespace Controls
