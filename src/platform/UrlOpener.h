#pragma once
// How an address (a web page, a mail link) reaches the desktop: a seam (platform/Seam.h). The
// wiring installs the desktop's opener; tests install a recording fake. The fallback opens
// nothing and logs the address, so no test starts a browser or a mail program.

#include <QUrl>

#include "platform/Seam.h"

class UrlOpener : public Seam<UrlOpener> {
public:
    virtual ~UrlOpener();
    virtual void openUrl(const QUrl& url) = 0;

    static UrlOpener& fallback();
};
