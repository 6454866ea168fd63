#pragma once
// Round metrics for printout layouts: every character 6/10 of the size wide (bold 7/10), lines
// 12/10 of the size high, 2/10 of them below the baseline; words are not kept whole, a text wraps
// after as many characters as fit, and a line feed starts a new line.

#include <algorithm>

#include "platform/PrintPages.h"

class FakePrintMeasure final : public PrintTextMeasure {
public:
    int lineHeight(int size) const override { return size * 12 / 10; }
    int descent(int size) const override { return size * 2 / 10; }
    int textWidth(const QString& text, int size, bool, bool bold = false) const override {
        return int(text.size()) * size * (bold ? 7 : 6) / 10;
    }
    int wrappedHeight(const QString& text, int size, int wrap) const override {
        const int perLine = std::max(1, wrap / (size * 6 / 10));
        const int lines = std::max(1, int((text.size() + perLine - 1) / perLine));
        return lines * lineHeight(size);
    }
    QStringList wrappedLines(const QString& text, int size, bool, int wrap) const override {
        const int perLine = std::max(1, wrap / (size * 6 / 10));
        QStringList out;
        for (const QString& paragraph : text.split(u'\n')) {
            if (paragraph.isEmpty())
                out << QString();
            for (qsizetype i = 0; i < paragraph.size(); i += perLine)
                out << paragraph.mid(i, perLine);
        }
        return out;
    }
};
