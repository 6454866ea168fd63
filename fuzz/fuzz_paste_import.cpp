// Pasted song text is outside input: analysis, strophe grouping, restyling and ignore toggles
// at caret positions taken from the input itself must neither crash nor grow without bound.
// The input's first bytes give the caret positions, the rest is the pasted text.

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

#include "exchange/ImportSingleText.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t carets = size < 4 ? size : 4;
    const QString text = ImportSingleText::normaliseLineEnds(
        QString::fromUtf8(reinterpret_cast<const char*>(data + carets), qsizetype(size - carets)));
    QTextDocument doc;
    ImportSingleText engine(&doc);
    ImportSingleText::Selection selection{qint32(text.size() / 2), 3};
    doc.setPlainText(text);
    QString copyright;
    engine.getText(copyright, selection);
    engine.page = ImportSingleText::strophesPage;
    engine.getStrophen();
    QString caption = ImportSingleText::captionInclude;
    for (size_t i = 0; i < carets; ++i) {
        const qint32 caret = qint32(int8_t(data[i])) * qint32(text.size() + 1) / 100;
        caption = engine.setIgnoreButton(caption, caret).caption;
        caption = engine.pbIgnore_action(caption, caret).caption;
        engine.followEditedStrophe(caret);
        for (const auto& row : engine.rows)
            (void)engine.stropheColor(row.nummer);
    }
    // An edit that drops the first half: the marks of gone paragraphs go with them.
    QTextCursor cursor(&doc);
    cursor.setPosition(doc.characterCount() / 2, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    engine.getAbsatz(selection);
    engine.getStrophen();
    if (engine.abstype.size() != engine.absatzstart.size() ||
        engine.absatzstrophe.size() != engine.abstype.size())
        __builtin_trap();
    return 0;
}
