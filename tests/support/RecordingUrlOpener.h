#pragma once
// Takes the addresses the program would hand to the browser or the mail program, installed for
// its own lifetime.

#include <QList>
#include <QUrl>

#include "platform/UrlOpener.h"

class RecordingUrlOpener final : public UrlOpener {
public:
    QList<QUrl> opened;
    void openUrl(const QUrl& url) override { opened << url; }

private:
    Scope installed_{*this};
};
