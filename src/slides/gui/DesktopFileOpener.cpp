/*
 * Starts presentations in LibreOffice where it can, and hands everything else, or a presentation
 * soffice did not start for, to the desktop. True means that a program was started or the request
 * was taken, not that the document was shown.
 */
#include "slides/gui/DesktopFileOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "slides/SlidesMediaLog.h"

bool DesktopFileOpener::openFile(const QString& path) {
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    static const QStringList presentations = {QStringLiteral("ppt"), QStringLiteral("pps"),
                                              QStringLiteral("pptx"), QStringLiteral("ppsx")};
    // suffix() is what follows the last dot, so "Lied.v2.PPTX" counts as pptx.
    if (presentations.contains(info.suffix(), Qt::CaseInsensitive)) {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // The path is absolute, so it can never be taken for an option.
        if (!soffice.isEmpty() &&
            QProcess::startDetached(soffice, {QStringLiteral("--show"), absolute}))
            return true;
    }
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
    if (!opened)
        qCWarning(lcSlidesMedia) << "the desktop could not open" << absolute;
    return opened;
}
