/*
 * Lists the help topics from InfoTopics and opens the chosen one in a separate window. The topic
 * number sits in a hidden column and links a row back to its topic on a double click. Closing
 * destroys the window, so a later call of instance() builds and fills a new one.
 */
#include "app/gui/winTipps.h"

#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

#include "app/InfoTopics.h"
#include "shell/gui/winInfo.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"

winTipps* winTipps::instance() {
    return SingleWindow<winTipps>::instance([] {
        auto* w = new winTipps;
        w->show();
        return w;
    });
}

winTipps* winTipps::existing() {
    return SingleWindow<winTipps>::existing();
}

winTipps* winTippsWindow() {
    return winTipps::instance();
}

winTipps::winTipps()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Chorallumiant: Tipps"));
    setFixedSize(481, 196);

    StaticText1 = new QLabel(QStringLiteral("Wählen Sie aus den folgenden Themen:"), this);
    StaticText1->setGeometry(3, 0, 260, 20);
    StaticText1->setFont(Controls::pixelFont(font(), 12));

    ListBox1 = new QTreeWidget(this);
    ListBox1->setFont(Controls::pixelFont(font(), 12));
    ListBox1->setColumnCount(3);
    ListBox1->setHeaderLabels(
        {QStringLiteral("nr"), QStringLiteral("Gebiet"), QStringLiteral("Inhalt")});
    ListBox1->setRootIsDecorated(false);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Hidden, but needed: ListBox1_DoubleClick() looks the topic up by this number.
    ListBox1->setColumnHidden(0, true);
    ListBox1->header()->setStretchLastSection(true);
    for (const InfoTopic& t : InfoTopics::all())
        new QTreeWidgetItem(ListBox1, {t.nr, t.gebiet, t.inhalt});
    connect(ListBox1, &QTreeWidget::itemDoubleClicked, this, [this] { ListBox1_DoubleClick(); });
    ListBox1->setGeometry(0, 20, 481, 176);
}

// Qt holds back the resize event of a hidden widget until it is shown, so ListBox1 exists by then.
// At 481 x 196 the list gets 481 x 176 and its second column 96 pixels.
void winTipps::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ListBox1->setGeometry(0, 20, width(), height() - 20);
    // A fifth of the list's own width: its viewport has not been laid out yet at the first
    // showing, and a fifth of that cut the topics to a few letters.
    ListBox1->setColumnWidth(1, ListBox1->width() / 5);
}

// Works from the selection, not from the clicked item; a number that find() does not know opens
// nothing, yet the window still closes.
void winTipps::ListBox1_DoubleClick() {
    const QList<QTreeWidgetItem*> selected = ListBox1->selectedItems();
    if (!selected.isEmpty())
        if (const InfoTopic* topic = InfoTopics::find(selected.first()->text(0))) {
            // Created without this window as parent, so it outlives the close below.
            auto* info = new winInfo;
            info->showInfo(topic->text, topic->markup);
        }
    close();
}
