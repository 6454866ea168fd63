/*
 * Turns a question's captions and button numbers into the looks and roles of three buttons,
 * matches a typed command key to one of them, and places the error list. Looks and roles each have
 * a variant for the program's own dialog and one for the platform's, which differ in how they
 * treat markers and out-of-range numbers. Results depend on the arguments alone.
 */
#include "shell/DialogRules.h"

namespace DialogRules {

namespace {
const QString blank = QStringLiteral(" ");

ButtonLook shown(const QString& caption) {
    return {true, false, caption};
}
} // namespace

ButtonLooks windowButtons(const QuestionRequest& r) {
    ButtonLooks b;
    b[0] = shown(r.caption0.isEmpty() || r.caption0 == blank ? QStringLiteral("OK") : r.caption0);
    if (!r.caption1.isEmpty())
        b[1] = shown(r.caption1 == blank ? QStringLiteral("Abbrechen") : r.caption1);
    if (!r.caption2.isEmpty())
        b[2] = shown(r.caption2);
    return b;
}

ButtonLooks systemButtons(const QuestionRequest& r) {
    ButtonLooks b;
    const QString captions[] = {r.caption0, r.caption1, r.caption2};
    for (int i = 0; i < 3; ++i) {
        const QString& c = captions[i];
        if (c.isEmpty() && i > 0)
            continue;
        // Only button 0 can get here with an empty caption.
        b[i] = c.isEmpty() || c == blank ? ButtonLook{true, true, {}} : shown(c);
    }
    return b;
}

Roles windowRoles(int defaultButton, int cancelButton) {
    auto inRange = [](int i) { return i >= 0 && i <= 2 ? i : -1; };
    return {inRange(defaultButton), inRange(cancelButton)};
}

Roles systemRoles(int defaultButton, int cancelButton) {
    Roles r{0, 1};
    if (defaultButton == 1 || defaultButton == 2)
        r.defaultButton = defaultButton;
    // The two choices are independent, so one button can hold both roles: (1, 5) gives default 1
    // and cancel 1.
    if (cancelButton == 0 || cancelButton == 2)
        r.cancelButton = cancelButton;
    return r;
}

int commandKeyButton(const std::array<QString, 3>& keys, const std::array<bool, 3>& visible,
                     QChar typed) {
    if (typed.isNull())
        return -1;
    for (int i = 0; i < 3; ++i)
        if (visible[i] && !keys[i].isEmpty() && keys[i].contains(typed, Qt::CaseInsensitive))
            return i;
    return -1;
}

QRect errorListGeometry(const QRect& screen, const QRect& current, int rememberedWidth,
                        int rememberedHeight) {
    const int w = std::max(errorListMinWidth, rememberedWidth);
    const int h = std::max(errorListMinHeight, rememberedHeight);
    if (screen.isEmpty())
        return QRect(current.topLeft(), QSize(w, h));
    // Left plus width is used because QRect::right() is one pixel less. On a 1920 x 1080 screen at
    // the origin the smallest list starts at 1920 - 350 - 20 = 1550 and 1080 - 161 - 20 = 899.
    return QRect(screen.left() + screen.width() - w - errorListMargin,
                 screen.top() + screen.height() - h - errorListMargin, w, h);
}

} // namespace DialogRules
