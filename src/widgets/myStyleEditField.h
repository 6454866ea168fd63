#pragma once
// The styled multi-line field that writes its styles as the style markup and lays a markup
// back onto its text (format: text/StyleMarkup.h). Sizes are pixels, scaled by the field's
// width against the markup's reference width of 446 pixels.

#include <QTextEdit>

class myStyleEditField : public QTextEdit {
    Q_OBJECT
public:
    explicit myStyleEditField(QWidget* parent = nullptr);

    // True exactly while createPseudoHTML or importPseudoHTML runs.
    bool parsing = false;
    // The field's font name when it opened; text in this font gets no "Font" entries.
    QString systemfont;

    // Sets the text without styles; each line end (CR or LF) becomes one paragraph break, so
    // markup positions keep their characters.
    void setText(const QString& text);

    // The markup of the whole text; leaves the insertion point at the end of the text.
    QString createPseudoHTML();
    // Lays a markup onto the current text; leaves the selection on the last range it set.
    void importPseudoHTML(const QString& markup);
    // Field alignment value (0 default, 1 left, 2 centre, 3 right) to the markup's.
    static int alignnormalize(int value);
    // Empties the text; the field's font becomes "System" at the default size, bold, italic and
    // underline off at the insertion point. Colour and alignment stay.
    void restore();

signals:
    // When the field opens, after `systemfont` took the field's font.
    void Open();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool opened_ = false;
};
