#pragma once
// The window of an exception that no handler caught: the advice to save and restart, the
// report, and a button that opens a mail with the report to the support address.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class WinException : public QDialog {
    Q_OBJECT
public:
    explicit WinException(const QString& report, QWidget* parent = nullptr);

    QLabel* StaticText1;
    QLabel* StaticText2;
    QPlainTextEdit* efError;
    QPushButton* pbOK;
    QPushButton* pbEmail;

private:
    void pbEmail_Action();
};
