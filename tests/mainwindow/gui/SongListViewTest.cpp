#include <QFontMetrics>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include "mainwindow/gui/SongListView.h"

namespace {

// A title of megabytes (a song file of hundreds) was laid out whole for every row's size and
// paint, which took minutes and gigabytes at each start.
TEST(SongListView, ARowMeasuresNoMoreOfATitleThanACellCanShow) {
    SongListView view;
    QStandardItemModel model(0, 1);
    const QString huge = QStringLiteral("Großer Gott ").repeated(200'000);
    model.appendRow(new QStandardItem(huge));
    model.appendRow(new QStandardItem(QStringLiteral("Lobt den Herrn")));
    view.setModel(&model);

    QStyleOptionViewItem option;
    option.initFrom(&view);
    const QFontMetrics metrics(option.font);
    const int hugeWidth = view.itemDelegate()->sizeHint(option, model.index(0, 0)).width();
    EXPECT_LT(hugeWidth, metrics.horizontalAdvance(QStringLiteral("W")) * 1100);
    EXPECT_GT(hugeWidth, metrics.horizontalAdvance(huge.left(500)));
    // A short title keeps its own width.
    EXPECT_GE(view.itemDelegate()->sizeHint(option, model.index(1, 0)).width(),
              metrics.horizontalAdvance(QStringLiteral("Lobt den Herrn")));
}

} // namespace
