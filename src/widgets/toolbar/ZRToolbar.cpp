#include "widgets/toolbar/ZRToolbar.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainter>

#include "platform/Exceptions.h"
#include "shell/ProjectPictures.h"
#include "shell/ZRPictureExt.h"
#include "widgets/toolbar/ZRToolBarDynamicSpace.h"
#include "widgets/toolbar/ZRToolBarFixedSpace.h"
#include "widgets/toolbar/ZRToolBarSeparator.h"
#include "widgets/toolbar/ZRToolbarLayout.h"

ZRToolbar::ZRToolbar(QWidget* parent) : QWidget(parent) {
    initSequence = true;
    Options = ZRToolbarOptions();
    StartDisplayMode = 0;
    chev = ZRPictureExt::CompositePictureAndMaskImage(TBChevron());
    Skin = QImage();
    contextMenu = std::make_unique<ZRToolBarSupportMenu>(this);
    HiddenItemsListMenu = std::make_unique<ZRToolBarSupportMenu>(this);
    // The palette of the customise window.
    HiddenItems << std::make_shared<ZRToolBarSeparator>()
                << std::make_shared<ZRToolBarFixedSpace>(20)
                << std::make_shared<ZRToolBarDynamicSpace>();
    if (UseAquaSkin)
        SetAquaSkin();
    initSequence = false;
    setFocusPolicy(Qt::ClickFocus);
}

ZRToolbar::~ZRToolbar() = default;

void ZRToolbar::openBar() {
    if (opened)
        return;
    opened = true;
    internalModeChange = true;
    pTriggerModeChangedEvent = false;
    emit Open();
    setMode(pMode);
}

void ZRToolbar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    openBar();
}

// ---- the shown items ----

void ZRToolbar::AddItem(const ZRToolBarItemPtr& item) {
    if (!item)
        return;
    item->Parent = this;
    Items.append(item);
    Update();
}

void ZRToolbar::InsertItem(int index, const ZRToolBarItemPtr& item) {
    if (!item)
        return;
    if (index < 0 || index > Items.size())
        throw OutOfBoundsException(
            QStringLiteral("Index %1 außerhalb von 0..%2").arg(index).arg(Items.size()));
    item->Parent = this;
    Items.insert(index, item);
    Update();
}

void ZRToolbar::RemoveItem(int index) {
    if (index < 0 || index >= Items.size())
        return;
    Items.removeAt(index);
    Update();
}

void ZRToolbar::RemoveItem(const ZRToolBarItemPtr& item) {
    if (!item)
        return;
    const int i = IndexOf(item);
    if (i >= 0)
        Items.removeAt(i);
    Update();
}

void ZRToolbar::DeleteAllItems() {
    Items.clear();
    Update();
}

ZRToolBarItemPtr ZRToolbar::Item(int index) const {
    if (index < 0 || index >= Items.size())
        return {};
    return Items[index];
}

ZRToolBarItemPtr ZRToolbar::Item(const QString& caption) const {
    return Item(IndexOf(caption));
}

int ZRToolbar::IndexOf(const ZRToolBarItem* item) const {
    for (qsizetype i = 0; i < Items.size(); ++i)
        if (Items[i].get() == item)
            return int(i);
    return -1;
}

int ZRToolbar::IndexOf(const QString& caption) const {
    for (qsizetype i = 0; i < Items.size(); ++i)
        if (Items[i]->Caption().compare(caption, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void ZRToolbar::SwapItemPositions(int from, int to) {
    const int last = int(Items.size()) - 1;
    if (from < 0 || from > last)
        return;
    to = qBound(0, to, last);
    const ZRToolBarItemPtr item = Items.takeAt(from);
    Items.insert(to, item);
    TriggerReorderEvent = true;
}

void ZRToolbar::MoveItems(int value) {
    for (const ZRToolBarItemPtr& item : QList<ZRToolBarItemPtr>(Items))
        item->MoveItem(value);
}

void ZRToolbar::ClearFocusFromItems() {
    for (const ZRToolBarItemPtr& item : QList<ZRToolBarItemPtr>(Items))
        item->LooseFocus();
}

// ---- hidden items ----

bool ZRToolbar::isSeparatorOrSpace(const ZRToolBarItem* item) {
    return dynamic_cast<const ZRToolBarSeparator*>(item) ||
           dynamic_cast<const ZRToolBarFixedSpace*>(item) ||
           dynamic_cast<const ZRToolBarDynamicSpace*>(item);
}

void ZRToolbar::HideItem(const ZRToolBarItemPtr& item) {
    if (!item)
        return;
    if (!isSeparatorOrSpace(item.get()))
        HiddenItems.append(item);
    RemoveItem(item);
    item->setVisible(false);
    Update();
}

void ZRToolbar::HideItem(int index) {
    if (index == -1)
        return;
    HideItem(checkedAt(Items, index));
}

void ZRToolbar::ShowItem(const ZRToolBarItemPtr& item) {
    if (!item)
        return;
    const qsizetype i = HiddenItems.indexOf(item);
    if (i < 0)
        return;
    AddItem(item);
    HiddenItems.removeAt(i);
    Update();
}

void ZRToolbar::ShowItem(int index) {
    if (index == -1)
        return;
    const ZRToolBarItemPtr item = checkedAt(HiddenItems, index);
    AddItem(item);
    item->setVisible(true);
    if (!isSeparatorOrSpace(item.get()))
        HiddenItems.removeAt(index);
    Update();
}

// ---- layout ----

int ZRToolbar::BarWidth() const {
    return width() - 2 * Options.OffsetFromSides;
}

QList<int> ZRToolbar::itemWidths() const {
    QList<int> widths;
    widths.reserve(Items.size());
    for (const ZRToolBarItemPtr& item : Items)
        widths.append(item->Width(pMode));
    return widths;
}

int ZRToolbar::LastVisibleItem() const {
    return ZRToolbarLayout::lastVisibleItem(itemWidths(), BarWidth());
}

int ZRToolbar::ItemX(int index) const {
    const QList<int> widths = itemWidths();
    return ZRToolbarLayout::itemX(widths, ZRToolbarLayout::lastVisibleItem(widths, BarWidth()),
                                  index);
}

int ZRToolbar::ItemAtX(int x) const {
    const QList<int> widths = itemWidths();
    return ZRToolbarLayout::itemAtX(widths, ZRToolbarLayout::lastVisibleItem(widths, BarWidth()),
                                    Options.OffsetFromSides, x);
}

// ---- display mode ----

void ZRToolbar::setMode(int mode) {
    // A bar that is not customizable refuses the user's changes, not the host's.
    if (!internalModeChange && !Customizable && UserAction)
        return;
    pMode = mode;
    const int h = ZRToolbarLayout::itemHeight(mode);
    for (const ZRToolBarItemPtr& item : QList<ZRToolBarItemPtr>(Items))
        item->setHeight(h);
    const int barHeight = h + 1;
    if (MoveControls) {
        const int delta = barHeight - height();
        MoveAllControlsTop(delta);
        emit Resized(delta);
    }
    setFixedHeight(barHeight);
    Update();
    if (UserAction)
        emit ModeChanged(mode);
    pTriggerModeChangedEvent = true;
    internalModeChange = false;
    UserAction = false;
}

void ZRToolbar::MoveAllControlsTop(int delta) {
    if (!MoveControls)
        return;
    QWidget* host = parentWidget();
    if (!host)
        return;
    // Only the host's own controls move: anything inside another control moves with it. Without
    // smooth resizing, a control moves when its "LockTop" property is set and keeps its bottom
    // edge when "LockBottom" is set too.
    for (QObject* child : host->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == this || w->isWindow())
            continue;
        if (SmoothResize) {
            w->move(w->x(), w->y() + delta);
        } else if (w->property("LockTop").toBool()) {
            w->move(w->x(), w->y() + delta);
            if (w->property("LockBottom").toBool())
                w->resize(w->width(), w->height() - delta);
        }
    }
    if (SmoothResize) {
        QWidget* window = this->window();
        if (window != this)
            window->resize(window->width(), window->height() + delta);
    }
    host->update();
}

// ---- menus ----

void ZRToolbar::OpenMenuFor(ZRToolBarItem* item, const QString& rows) {
    MenuChoiceTarget = item;
    const int k = IndexOf(item);
    const QPoint bottomLeft = mapToGlobal(QPoint(0, height()));
    const int x = bottomLeft.x() + ItemX(k) + (item ? item->Width(pMode) : 0);
    contextMenu->OpenFromString(rows, QStringLiteral("ITEM"), x, bottomLeft.y());
}

void ZRToolbar::MenuAction(const QString& text, const QString& tag) {
    if (tag.compare(QLatin1String("ITEM"), Qt::CaseInsensitive) == 0) {
        if (MenuChoiceTarget)
            MenuChoiceTarget->MenuAction(text);
    }
}

// ---- painting ----

void ZRToolbar::Update() {
    internalModeChange = false;
    pTriggerModeChangedEvent = true;
    update();
    SkipUpdate = false;
}

void ZRToolbar::paintEvent(QPaintEvent*) {
    if (SkipUpdate)
        return;
    SkipUpdate = true;
    QPainter g(this);
    DrawTo(g);
    SkipUpdate = false;
}

void ZRToolbar::DrawTo(QPainter& g) {
    SkipUpdate = true;
    const int gw = g.device()->width();
    const int gh = g.device()->height();
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);

    if (HasBackColor) {
        g.fillRect(0, 0, gw, gh, BackColor);
    } else if (!Skin.isNull() && TileSkin) {
        for (int y = 0; y <= height(); y += Skin.height())
            for (int x = 0; x <= width(); x += Skin.width())
                g.drawImage(x, y, Skin);
    } else if (!Skin.isNull()) {
        const int W = Skin.width();
        const int H = Skin.height();
        const int h = int(double(W) / 2.0);
        g.drawImage(QRect(0, 0, h, gh), Skin, QRect(0, 0, h, H));
        if (gw - W > 0)
            g.drawImage(QRect(h, 0, gw - W, gh), Skin, QRect(h, 0, 1, H));
        g.drawImage(QRect(int(double(gw) - double(W) / 2.0), 0, h, gh), Skin, QRect(h, 0, h, H));
    }

    if (HasBorder) {
        g.setPen(QPen(QColor(0x88, 0x88, 0x88), 0));
        g.drawLine(0, gh - 1, gw, gh - 1);
    }

    int x = Options.OffsetFromSides;
    const int last = LastVisibleItem();
    HiddenMenuStrings.clear();
    const QList<ZRToolBarItemPtr> items = Items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        ZRToolBarItem* item = items[i].get();
        if (Reordering && i == DragElement) {
            if (!draglock) {
                elex = x;
                draglock = true;
            }
        } else if (i > last) {
            if (dynamic_cast<ZRToolBarSeparator*>(item)) {
                HiddenMenuStrings << QStringLiteral("-");
            } else if (!dynamic_cast<ZRToolBarFixedSpace*>(item) &&
                       !dynamic_cast<ZRToolBarDynamicSpace*>(item)) {
                HiddenMenuStrings << item->Caption();
                item->Draw(g, x, 0, ItemPressed == i, -1, Reordering);
            }
        } else {
            item->Draw(g, x, 0, ItemPressed == i, pMode, Reordering);
        }
        x += item->Width(pMode);
    }

    if (Reordering && DragElement != -1) {
        if (ZRToolBarItemPtr dragged = Item(DragElement))
            dragged->Draw(g, elex - ClickX + DragX, 0, true, pMode, Reordering);
    }

    if (last < items.size() - 1 && !chev.isNull()) {
        g.drawImage(gw - 2 - chev.width(), int(double(gh) / 2.0 - double(chev.height()) / 2.0),
                    chev);
    }
    g.restore();
    CanRefresh = false;
}

// ---- look ----

void ZRToolbar::SetAquaSkin() {
    Skin = TBBaseAquaSkin();
    TileSkin = false;
    TextColor = QColor(0, 0, 0);
    TextBold = false;
}

void ZRToolbar::MakeTransparent() {
    UseAquaSkin = false;
    Skin = QImage();
    TileSkin = false;
    TextColor = QColor(0, 0, 0);
    TextBold = false;
}

QFont ZRToolbar::defaultTextFont() {
    QFont f = QGuiApplication::font();
    f.setPixelSize(11);
    return f;
}

QFont ZRToolbar::textFont() const {
    QFont f = QGuiApplication::font();
    if (TextFont.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0 && !TextFont.isEmpty())
        f.setFamily(TextFont);
    f.setPixelSize(qMax(1, TextSize));
    f.setBold(TextBold);
    return f;
}

// ---- focus ----

void ZRToolbar::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    HasFocus = true;
    emit GotFocus();
}

void ZRToolbar::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    HasFocus = false;
    emit LostFocus();
}
