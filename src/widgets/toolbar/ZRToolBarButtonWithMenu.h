#pragma once
// A button that opens a drop-down menu of rows and hands the chosen row to the window through
// its caption: "Importieren : PowerPoint-Datei" after that row was chosen. The choice is stored
// before the bar raises Action, and kept until the next click.

#include <QStringList>

#include "widgets/toolbar/ZRToolBarButton.h"

class ZRToolBarButtonWithMenu : public ZRToolBarButton {
public:
    using ZRToolBarButton::ZRToolBarButton;

    void MenuAction(const QString& row) override;
    QString Caption() const override;

    void DeleteAllRows();
    void AddRow(const QString& row);
    void AddSeparator();

    QStringList MenuItems; // "-" is a separator line
    QString Choice;

protected:
    bool Action() override;
    // Raised before the menu opens; the rows may still change here.
    virtual void MenuOpen();
};
