#pragma once
// A drag of a list row with the mouse, as the user makes it: press on the row, move past the
// drag distance, move over the target, let go. Qt's drag runs an event loop of its own from the
// move that starts it; the later moves and the release reach that loop from timers.
//
// Only a real window system carries a drag (the offscreen platform ends every drag at once):
// the tests that use this run under Xvfb with QT_QPA_PLATFORM=xcb.

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace RealDrag {

inline bool available() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Where in `list`'s viewport a drop lands on row `row`: its middle, a quarter from its top, a
// quarter from its bottom, or below the last row.
enum class Spot { Middle, TopQuarter, BottomQuarter, BelowLast };

// The box of row `row` in column `column`, or in its first shown column from there on (a
// column of check boxes takes the press for itself: start behind it).
inline QRect rowBox(const QAbstractItemView* list, int row, int column = 0) {
    const QAbstractItemModel* model = list->model();
    for (; column < model->columnCount(); ++column)
        if (const QRect r = list->visualRect(model->index(row, column)); !r.isEmpty())
            return r;
    return {};
}

inline QPoint spot(const QAbstractItemView* list, int row, Spot where, int column = 0) {
    if (where == Spot::BelowLast) {
        const QRect last = rowBox(list, list->model()->rowCount() - 1, column);
        return {last.center().x(), last.bottom() + qMax(4, last.height() / 2)};
    }
    const QRect r = rowBox(list, row, column);
    switch (where) {
    case Spot::TopQuarter:
        return {r.center().x(), r.top() + r.height() / 4};
    case Spot::BottomQuarter:
        return {r.center().x(), r.bottom() - r.height() / 4};
    default:
        return r.center();
    }
}

// Drags row `from` by its cell in `column` and drops it at `at` (viewport coordinates of
// `target`, `list` itself when null). Returns when the drag has ended.
inline void dragRow(QAbstractItemView* list, int from, QPoint at, int column = 0,
                    QAbstractItemView* target = nullptr) {
    QWidget* source = list->viewport();
    QPointer<QWidget> goal = (target ? target : list)->viewport();
    const QPoint start = rowBox(list, from, column).center();
    const int distance = QApplication::startDragDistance() + 4;
    // Two moves over the target (the drop position is the last one the drag saw), then the
    // release; each waits for the one before to be handled inside the drag's loop.
    QTimer::singleShot(150, [goal, at] {
        if (!goal)
            return;
        QTest::mouseMove(goal, at + QPoint(0, 1));
        QTimer::singleShot(100, [goal, at] {
            if (!goal)
                return;
            QTest::mouseMove(goal, at);
            QTimer::singleShot(100, [goal, at] {
                if (goal)
                    QTest::mouseRelease(goal, Qt::LeftButton, {}, at);
            });
        });
    });
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    QTest::mouseMove(source, start + QPoint(0, distance / 2));
    // This move starts the drag and returns once it has ended.
    QTest::mouseMove(source, start + QPoint(0, distance));
    QCoreApplication::processEvents();
}

} // namespace RealDrag
