#pragma once
// The two-state section header of the item settings pane: a bar (243 x 20 in that pane) with
// its background picture, a title and a disclosure triangle, down when the section is open and
// right when it is closed. A click released inside it, or setValue with the other state,
// toggles it and raises Action.

#include <QWidget>

class cvToolbarTop : public QWidget {
    Q_OBJECT
public:
    explicit cvToolbarTop(QWidget* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title);

    bool value() const { return thevalue_; }
    // Changes the state, redraws and raises Action; the current state again does nothing.
    void setValue(bool v);

    // Repaints the header.
    void draw();

    QSize sizeHint() const override { return {243, 20}; }

signals:
    void Action();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    bool thevalue_ = true;
};
