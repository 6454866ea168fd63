/*
 * Builds the text log of a synchronisation run, saves it where the user chooses, and shows single
 * rows. save() asks for a path first and only then has bytes() put the log together from the run's
 * rows and its count, so the time in the log is that of saving.
 */
#include "exchange/sync/SyncLogFile.h"

#include "exchange/sync/SyncLog.h"
#include "platform/SafeFile.h"
#include "shell/Constant.h"
#include "shell/SaveAsDialog.h"

namespace SyncLogFile {

namespace {

QString summary(qint32 statCopy) {
    if (statCopy == 0)
        return QStringLiteral("Es wurde kein Lied übernommen.");
    if (statCopy == 1)
        return QStringLiteral("Es wurde ein Lied übernommen.");
    return QStringLiteral("Es wurden ") + QString::number(statCopy) +
           QStringLiteral(" Lieder übernommen.");
}

} // namespace

QByteArray bytes(const QList<SyncLogRow>& rows, qint32 statCopy, const QDateTime& now,
                 const QLocale& locale) {
    // Details are searched for the platform's line end, while the log's own lines end in a plain
    // line feed.
    const QString eol = Constant::platformEndOfLine;
    QString text = QStringLiteral("Synchronisation vom ") +
                   locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("; ") +
                   locale.toString(now.time(), QLocale::ShortFormat) + u'\n';
    text += QStringLiteral(" \n") + summary(statCopy) + QStringLiteral("\n \n");
    for (const SyncLogRow& row : rows) {
        QString line = row.detail;
        // Pairs go first: "A", two line ends and "B" become "A - B". Replacing single ones first
        // would leave two dashes between them.
        line.replace(eol + eol, QStringLiteral(" - "));
        line.replace(eol, QStringLiteral(" - "));
        text += line + u'\n';
    }
    return text.toUtf8();
}

void save(const SyncRun& run) {
    SaveAsRequest request;
    request.Title = dialogTitle;
    request.SuggestedFileName = suggestedName;
    const QString path = SaveAsDialog::current().ShowModalWithin(request);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    const SafeFile::Result written = SafeFile::write(
        path, bytes(run.lbErg, run.stat_copy, QDateTime::currentDateTime(), QLocale()));
    if (!written) {
        qCWarning(lcSync) << "log not written:" << path << written.errorString;
        Constant::myMsgBox(QStringLiteral("Die Datei konnte nicht geschrieben werden."));
    }
}

void showDetail(const SyncRun& run, qsizetype row) {
    // The range is tested before the row is read, since indexing a QList outside its bounds is not
    // allowed.
    if (row < 0 || row >= run.lbErg.size() || run.lbErg[row].detail.isEmpty())
        return;
    Constant::myMsgBox(run.lbErg[row].detail);
}

} // namespace SyncLogFile
