#pragma once
// The start-up action window "Aktionen": lists the rows the start-up checks found, explains the
// selected one and runs it. It is created out of view; 300 ms later it closes when empty or
// comes into view at (150, 100). When the checks start its start timer and it holds a single
// row, that row runs by itself and the window closes without being seen. It closes as soon as
// its list is empty.

#include <QPointer>
#include <QWidget>

#include "app/StartupActions.h"
#include "app/activation.h"

class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeWidget;

class winAction : public QWidget, public ActionWindowHost {
    Q_OBJECT
public:
    // The window, created on first use.
    static winAction* instance();
    static winAction* existing();

    void Show() override;
    StartupActions& actions() override { return model_; }
    void startTiStart() override;

    // Runs the selected row when exactly one is selected, then closes the window when empty.
    void doAction();
    // Closes the window when the list holds no row.
    void finish();
    bool isinlist(const QString& action) const { return model_.isinlist(action); }
    // The background the list paints behind row `row` (white past the last row).
    QColor cellBackground(int row) const;
    // Whether the timer has brought the window on screen.
    bool onScreen() const { return onScreen_; }

    QTreeWidget* lbAction;
    QStackedWidget* panelInfo;
    QPushButton* pbCancel;
    QPushButton* pbOK;
    QTimer* ticlose;
    QTimer* tiStart;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter press the default button OK.
    void keyPressEvent(QKeyEvent* event) override;

private:
    winAction();
    void rebuild();
    void lbAction_Change();
    void ticlose_Action();
    void tiStart_Action();
    int selectedRow() const;

    StartupActions model_;
    bool onScreen_ = false;
};
