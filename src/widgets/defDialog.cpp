/*
 * Builds one fixed window that prepare() fits to a question: buttons, texts, icon, command keys
 * and roles. Mouse clicks, command keys and Escape all go through a button's click to
 * Button_Action, which stores the index in App().dialogback. The caller must read the answer
 * there, because the dialog's own result is Accepted whichever button was pressed. DialogRules
 * decides looks, roles and key matches; the code here applies them.
 */
#include "widgets/defDialog.h"
#include "widgets/Controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "shell/AppState.h"
#include "shell/DialogRules.h"

namespace {

// The character of a key typed with Ctrl: the text of such keys is a control code, so the
// key code (the upper-case character for printable keys) stands in.
QChar typedCharacter(const QKeyEvent* event) {
    // From 0x20 to 0x7e Qt's key codes equal the ASCII characters: Ctrl+S has the control code
    // 0x13 as its text but the key 0x53, so 'S' is returned. Other keys count only when their text
    // is one printable character; otherwise the result is a null QChar.
    const int key = event->key();
    if (key >= 0x20 && key <= 0x7e)
        return QChar(key);
    const QString text = event->text();
    return text.size() == 1 && text.at(0).isPrint() ? text.at(0) : QChar();
}

} // namespace

defDialog::defDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setFixedSize(476, 164);
    Canvas1 = new QLabel(this);
    Canvas1->setGeometry(13, 13, 53, 53);
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textgr = Controls::label(
        this, QString(), QRect(82, 13, 376, 53),
        {.align = Qt::AlignLeft | Qt::AlignTop, .wrap = true, .plainText = true, .pixelSize = 12});
    textsm = Controls::label(
        this, QString(), QRect(82, 75, 376, 30),
        {.align = Qt::AlignLeft | Qt::AlignTop, .wrap = true, .plainText = true, .pixelSize = 10});
    const int lefts[] = {369, 263, 82};
    const QString captions[] = {QStringLiteral("OK"), QStringLiteral("Abbrechen"), QString()};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QStringLiteral("Button%1").arg(i));
        b->setGeometry(lefts[i], 131, 94, 20);
        Controls::setPixelSize(b, 12);
        // Buttons in a QDialog are auto-default at first, and a focused one would then take Return
        // from the default button that prepare() sets.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { Button_Action(i); });
        Button[size_t(i)] = b;
    }
    setIcontype(0);
}

void defDialog::setIcontype(int kind) {
    icontype_ = kind;
    const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxInformation,
                                            QStyle::SP_MessageBoxWarning,
                                            QStyle::SP_MessageBoxCritical};
    // Any other number clears the icon, and the check keeps the array index within 0 to 2.
    if (kind < 0 || kind > 2) {
        Canvas1->setPixmap(QPixmap());
        return;
    }
    Canvas1->setPixmap(style()->standardIcon(icons[kind], nullptr, this).pixmap(48, 48));
}

void defDialog::prepare(const QuestionRequest& request) {
    const DialogRules::ButtonLooks looks = DialogRules::windowButtons(request);
    for (int i = 0; i < 3; ++i) {
        Button[size_t(i)]->setVisible(looks[size_t(i)].visible);
        if (looks[size_t(i)].visible)
            Button[size_t(i)]->setText(looks[size_t(i)].caption);
    }
    if (looks[2].visible) {
        // Grows to the right from its fixed left edge.
        const int width = Button[2]->fontMetrics().horizontalAdvance(looks[2].caption) + 35;
        Button[2]->resize(width, Button[2]->height());
    }
    textgr->setText(request.question);
    textsm->setText(request.explanation);
    setIcontype(request.icon);
    cmd0 = request.keys0;
    cmd1 = request.keys1;
    cmd2 = request.keys2;
    const DialogRules::Roles roles =
        DialogRules::windowRoles(request.defaultButton, request.cancelButton);
    // Setting all three also takes the role from the previous question's default button when the
    // dialog is prepared again.
    for (int i = 0; i < 3; ++i)
        Button[size_t(i)]->setDefault(i == roles.defaultButton);
    cancelIndex_ = roles.cancelButton;
}

void defDialog::Button_Action(int index) {
    App().dialogback = index;
    done(QDialog::Accepted);
}

void defDialog::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // isHidden() tells whether the button itself was hidden, so unlike isVisible() it does not
        // depend on the dialog being on screen.
        const std::array<bool, 3> visible = {!Button[0]->isHidden(), !Button[1]->isHidden(),
                                             !Button[2]->isHidden()};
        const int i =
            DialogRules::commandKeyButton({cmd0, cmd1, cmd2}, visible, typedCharacter(event));
        if (i >= 0)
            Button[size_t(i)]->click();
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape presses the cancel button; without one the question stays open.
        if (cancelIndex_ >= 0 && !Button[size_t(cancelIndex_)]->isHidden())
            Button[size_t(cancelIndex_)]->click();
        // Not passed on: QDialog would reject on Escape and close without an index in dialogback.
        return;
    }
    QDialog::keyPressEvent(event);
}
