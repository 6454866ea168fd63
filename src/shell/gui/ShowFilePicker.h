#pragma once
// The open dialog for one show file (".chsw"), over `parent` and modal to the whole program: the
// chosen path, or empty when cancelled. Windows that open shows keep it behind their replaceable
// picker, so tests never meet a modal dialog.

#include <QString>

class QWidget;

QString pickShowFile(QWidget* parent, const QString& title, const QString& folder);
