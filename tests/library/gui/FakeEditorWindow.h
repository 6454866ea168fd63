#pragma once
// A song editor stand-in for the library dialogs: a window with a book list and the hooks
// of the language popup and the category check list, recording what the dialogs call.

#include <QWidget>

#include "library/FakeBookEntryCaller.h"
#include "songeditor/SongEditorLibraryHooks.h"

class FakeEditorWindow : public QWidget, public FakeBookEntryCaller, public SongEditorLibraryHooks {
public:
    explicit FakeEditorWindow(Kind k = Kind::SongEditor, QList<std::pair<QString, QString>> r = {})
        : FakeBookEntryCaller(k, std::move(r)) {}
    void spracheaktua(const QString& name) override { calls.append("spracheaktua:" + name); }
    QString rareSprache() const override { return sprache; }
    void lbKategorienAktua(bool force) override {
        calls.append(force ? "lbKategorienAktua(true)" : "lbKategorienAktua(false)");
    }
    QString sprache = QStringLiteral("Deutsch");
};
