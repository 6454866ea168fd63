/*
 * Hands an existing file to the launcher under its absolute path; an empty name, a folder or a
 * missing file is refused beforehand.
 */
#include "presentation/cPPTCommunicator.h"

#include <QFileInfo>

#include "slides/LinkedFileLaunch.h"

bool cPPTCommunicator::startPresentation(const QString& f) {
    if (f.isEmpty() || !QFileInfo(f).isFile())
        return false;
    LinkedFileLaunch::open(QFileInfo(f).absoluteFilePath());
    return true;
}

void cPPTCommunicator::ImportFile(const QString&, QObject*) {}

PowerPointPresentation* cPPTCommunicator::openPresentation(const QString&) {
    return nullptr;
}
