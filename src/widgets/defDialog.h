#pragma once
// The program's own question dialog: an icon, the question, an explanation and up to three
// buttons. A pressed button writes its index into App().dialogback and closes the dialog.
// Command keys: a key typed with Ctrl presses the first visible button whose key string holds
// it; the key is still passed on as not handled.

#include <QDialog>
#include <array>

#include "shell/UserDialogs.h"

class QLabel;
class QPushButton;

class defDialog : public QDialog {
    Q_OBJECT
public:
    explicit defDialog(QWidget* parent = nullptr);

    // Captions, visibility, the width of button 2, the texts, the icon, the command keys and
    // the default and cancel roles, as the question asks.
    void prepare(const QuestionRequest& request);

    void setIcontype(int kind);
    int icontype() const { return icontype_; }

    QString cmd0, cmd1, cmd2;

    QLabel* Canvas1;
    QLabel* textgr;
    QLabel* textsm;
    std::array<QPushButton*, 3> Button;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Button_Action(int index);

    int icontype_ = 0;
    int cancelIndex_ = -1;
};
