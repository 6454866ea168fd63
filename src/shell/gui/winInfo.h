#pragma once
// The information window: one styled text beside the program logo, read only, closed by "OK"
// (also Return and Escape) or its close box. A new window for every text; several may be open.
// Callers create it hidden and call showInfo once.

#include <QDialog>

class LogoCanvas;
class QPushButton;
class myStyleEditField;

class winInfo : public QDialog {
    Q_OBJECT
public:
    explicit winInfo(QWidget* parent = nullptr);

    // Puts the text into the field, lays the markup onto it, sets the caret before the first
    // character and makes the window visible.
    void showInfo(const QString& text, const QString& markup);

    LogoCanvas* Canvas1;
    myStyleEditField* ef;
    QPushButton* PushButton1;
};
