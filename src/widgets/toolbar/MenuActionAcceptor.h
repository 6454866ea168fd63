#pragma once
// What a toolbar popup menu reports its chosen row to.

#include <QString>

class MenuActionAcceptor {
public:
    virtual ~MenuActionAcceptor() = default;
    // A row was chosen: its text, and the tag of the menu it came from ("BASE", "HILM", "ITEM").
    virtual void MenuAction(const QString& text, const QString& tag) = 0;
};
