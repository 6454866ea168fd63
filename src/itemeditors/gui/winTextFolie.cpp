#include "itemeditors/gui/winTextFolie.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>

#include "itemeditors/gui/ccTextStyle.h"
#include "show/gui/cSIEditCanvas.h"
#include "widgets/Controls.h"
#include "widgets/myPasteEditf.h"

winTextFolie::winTextFolie(ItemSettingsPane* pane)
    : QDialog(pane ? pane->window() : nullptr), w(pane) {
    setWindowTitle(QStringLiteral("Textfolie bearbeiten"));
    setFixedSize(797, 540);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);

    cvPreview = new cSIEditCanvas(this);
    cvPreview->setObjectName(QStringLiteral("cvPreview"));
    cvPreview->setGeometry(20, 82, 450, 340);
    cvPreview->editable = false;

    Controls::label(this, QStringLiteral("Titel:"), {482, 16, 44, 20},
                    {.align = Qt::AlignRight | Qt::AlignVCenter});
    efTitle = new myPasteEditf(this);
    efTitle->setObjectName(QStringLiteral("efTitle"));
    efTitle->setGeometry(538, 15, 239, 22);
    efTitle->setLineWrapMode(QPlainTextEdit::NoWrap);
    efTitle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    efTitle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    efTitle->document()->setDocumentMargin(2);
    efTitle->setTabChangesFocus(true);
    efTitle->installEventFilter(this);

    Controls::label(this, QStringLiteral("Text:"), {482, 50, 44, 20},
                    {.align = Qt::AlignRight | Qt::AlignVCenter});
    efText = new myPasteEditf(this);
    efText->setObjectName(QStringLiteral("efText"));
    efText->setGeometry(538, 49, 239, 192);
    efText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    chkUseOwnStyle = new QCheckBox(QStringLiteral("Eigenen Stil verwenden"), this);
    chkUseOwnStyle->setObjectName(QStringLiteral("chkUseOwnStyle"));
    chkUseOwnStyle->setGeometry(538, 253, 239, 20);

    // Only the rows down to the outline show; the preview group does not apply to text rares.
    textStyle = new ccTextStyle(this);
    textStyle->setGeometry(540, 280, 237, 197);
    textStyle->hideVorschau();
    // The preview's outline row stays in the pane but lies below its visible part here: it takes
    // no Tab stop, so the focus never lands where the user cannot see it.
    for (QWidget* below : textStyle->findChildren<QWidget*>())
        if (below->focusPolicy() != Qt::NoFocus &&
            below->mapTo(textStyle, QPoint(0, 0)).y() >= textStyle->height())
            below->setFocusPolicy(Qt::NoFocus);

    // Neither Return nor Escape presses it.
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(697, 500, 80, 20);
    PushButton1->setAutoDefault(false);
    PushButton1->setDefault(false);

    preTimer.setSingleShot(true);
    preTimer.setInterval(15);

    connect(efTitle, &QPlainTextEdit::textChanged, this, [this] {
        // The title is one line: a pasted or dropped title with line breaks is shown as it will
        // be kept, its lines side by side, instead of its first line only.
        const QString typed = efTitle->toPlainText();
        const QString oneLine = TextFolieEditing::storedTitle(typed);
        if (oneLine != typed) {
            const QSignalBlocker quiet(efTitle);
            const int at = efTitle->textCursor().position();
            efTitle->setPlainText(oneLine);
            QTextCursor cursor = efTitle->textCursor();
            cursor.setPosition(std::min(at, int(oneLine.size())));
            efTitle->setTextCursor(cursor);
        }
        restartPreTimer();
    });
    connect(efText, &QPlainTextEdit::textChanged, this, &winTextFolie::restartPreTimer);
    connect(&preTimer, &QTimer::timeout, this, &winTextFolie::preTimer_Action);
    connect(textStyle, &ccTextStyle::changed, this, &winTextFolie::textStyle_changed);
    connect(chkUseOwnStyle, &QCheckBox::toggled, this, &winTextFolie::chkUseOwnStyle_Action);
    connect(PushButton1, &QPushButton::clicked, this, &winTextFolie::PushButton1_Action);
}

winTextFolie* winTextFolie::openFor(cShowItemPtr text, qint32 index, ItemSettingsPane* w, bool neu,
                                    std::shared_ptr<cSVorlage> vorlage) {
    auto dialog = std::make_unique<winTextFolie>(w);
    dialog->text = std::move(text);
    dialog->index = index;
    dialog->neu = neu;
    dialog->start(std::move(vorlage));
    dialog->open();
    return dialog.release();
}

void winTextFolie::start(std::shared_ptr<cSVorlage> vorlage) {
    editing_.emplace(text, index);
    // The template first: binding the data begins the item's display with it.
    cvPreview->vorlage = std::move(vorlage);
    cvPreview->schritt = index;
    cvPreview->setData(editing_->copy());
    efTitle->setPlainText(editing_->titleField());
    efText->setPlainText(editing_->textField());
    chkUseOwnStyle->setChecked(editing_->itemObject()->useOwnStyle);
    textStyle->SelectItem(editing_->copyObject());
    efTitle->selectAll();
    efTitle->setFocus();
}

void winTextFolie::restartPreTimer() {
    preTimer.stop();
    preTimer.start();
}

void winTextFolie::preTimer_Action() {
    if (!editing_)
        return;
    editing_->applyFields(efTitle->toPlainText(), efText->toPlainText());
    cvPreview->repaint();
}

void winTextFolie::textStyle_changed() {
    if (!editing_)
        return;
    editing_->styleChanged();
    chkUseOwnStyle->setChecked(editing_->itemObject()->useOwnStyle);
    cvPreview->repaint();
}

void winTextFolie::chkUseOwnStyle_Action(bool checked) {
    if (editing_)
        editing_->setOwnStyle(checked);
}

void winTextFolie::PushButton1_Action() {
    if (!editing_)
        return;
    // What was typed since the last preview counts too.
    preTimer.stop();
    editing_->ok(efTitle->toPlainText(), efText->toPlainText());
    if (w) {
        w->aktuaTextFolie();
        w->aktuaValue(true, false, false);
    }
    accept();
}

bool winTextFolie::eventFilter(QObject* watched, QEvent* event) {
    // The title is one line.
    if (watched == efTitle && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void winTextFolie::keyPressEvent(QKeyEvent* event) {
    // The dialog has no cancel: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
