#pragma once
// The plain-text edit field for song and slide texts: its own German context menu (cut, copy,
// paste, select all) and an Edit-menu paste that the host window may take over.

#include <QPlainTextEdit>
#include <functional>

class QMenu;

class myPasteEditf : public QPlainTextEdit {
    Q_OBJECT
public:
    // Tags of the context menu rows.
    enum MenuTag { TagCut = 1, TagCopy = 2, TagPaste = 3, TagSelectAll = 4 };

    explicit myPasteEditf(QWidget* parent = nullptr);

    // The host's paste: called by the Edit menu's paste before anything is pasted; returning
    // true means the host has dealt with it and the field pastes nothing.
    void setPasteHandler(std::function<bool()> handler);

    // Appends "Ausschneiden", "Kopieren", "Einfügen" and "Alles auswählen" (tags 1 to 4, in
    // the action's data), enabled by the current selection and clipboard. Returns true.
    bool constructContextualMenu(QMenu* base);
    // Carries out a row by its tag; always false. A paste from here never asks the host.
    bool contextualMenuAction(int tag);
    // The Edit menu's paste (and its shortcut) while the field has the focus. Always true.
    bool editPasteAction();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool moreThanOneSelected() const;
    void pasteClipboardText();

    std::function<bool()> pasteHandler_;
};
