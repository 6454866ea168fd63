#include "exchange/ImportSingleHandover.h"

#include <QLoggingCategory>

#include "exchange/ImportSingleText.h"
#include "song/cFolie.h"

ImportSingleEditor::~ImportSingleEditor() = default;
ImportSingleEditors::~ImportSingleEditors() = default;

namespace {

class NoPasteEditors final : public ImportSingleEditors {
public:
    QObject* startEditor() override {
        qInfo("no song editor for the pasted song");
        return nullptr;
    }
    std::unique_ptr<ImportSingleEditor> editorFor(QObject*) override { return nullptr; }
};

} // namespace

ImportSingleEditors& ImportSingleEditors::fallback() {
    static NoPasteEditors none;
    return none;
}

namespace ImportSingleHandover {

void handOver(ImportSingleText& engine, const Content& content, ImportSingleEditor& editor,
              bool newEditor) {
    for (const QString& title : content.titles)
        editor.appendTitle(title);
    if (!content.books.isEmpty()) {
        for (const auto& [book, number] : content.books)
            editor.appendBook(book, number);
    } else if (editor.bookRowCount() == 0) {
        editor.appendBook(cFolie::keinBuch, QString());
    }
    if (newEditor || !content.copyright.isEmpty())
        editor.setCopyright(content.copyright);

    // The rows name the appended strophes where they stand in the editor's song.
    const int before = editor.strophenCount();
    qint32 counter = 0;
    QList<std::pair<QString, QString>> appended;
    for (const cImportStrophePtr& strophe : engine.strophen) {
        if (strophe->absatz.isEmpty())
            continue;
        strophe->nr = counter++;
        appended.append({strophe->text, strophe->key});
    }
    editor.appendStrophen(appended);
    for (const ImportSingleText::StropheRow& row : engine.rows) {
        // Row numbers count from 1. The paragraph check matters because a skipped strophe got no
        // `nr` in this run. With 3 strophes in the editor and the engine's second one skipped, row
        // "3" gives k = 2 with `nr` 1, so the order row is "4".
        const qint32 k = qint32(row.nummer.toLongLong()) - 1;
        if (k >= 0 && k < engine.strophen.size() && !engine.strophen[k]->absatz.isEmpty())
            editor.appendOrderRow(QString::number(before + engine.strophen[k]->nr));
    }
    editor.importSingleFine();
}

} // namespace ImportSingleHandover
