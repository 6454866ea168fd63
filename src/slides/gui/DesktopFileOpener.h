#pragma once
// Opens linked files with the desktop's program for them (QDesktopServices, never a shell).
// PowerPoint presentations start as a slide show in LibreOffice Impress (`soffice --show`)
// when it is installed.

#include "slides/LinkedFileOpener.h"

class DesktopFileOpener : public LinkedFileOpener {
public:
    bool openFile(const QString& path) override;
};
