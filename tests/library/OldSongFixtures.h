#pragma once
// Older binary song files from tests/fixtures/songold copied into a test library's songs
// folder, each with its library entry in App().folien (no song loaded yet).

#include <QFile>

#include "library/LibraryTestSupport.h"
#include "library/cRareNode.h"

inline QList<cRareNodePtr> addOldSongs(const TempLibrary& lib, const QStringList& fixtures) {
    QList<cRareNodePtr> entries;
    for (const QString& name : fixtures) {
        QFile::copy(TestSupport::fixturePath("songold/" + name), lib.path(name));
        QFile(lib.path(name)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto entry = std::make_shared<cRareNode>(name);
        App().folien.insert(name, entry);
        entries.append(entry);
    }
    return entries;
}
