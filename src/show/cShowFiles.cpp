// The show's file operations: opening a show file, saving (the file layout is in
// ShowWriter.h, the reader in myShowParser.h), saving under another file, a new show's
// template and taking over the template of another show file.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <utility>

#include "platform/Exceptions.h"
#include "platform/PlainName.h"
#include "platform/RegularFile.h"
#include "platform/XmlLimits.h"
#include "prefs/prefs.h"
#include "shell/AppInfo.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/FileTypes.h"
#include "shell/SaveAsDialog.h"
#include "shell/UserDialogs.h"
#include "show/ShowFileFormat.h"
#include "show/ShowPreparationWindow.h"
#include "show/ShowWriter.h"
#include "show/TemplateChooser.h"
#include "show/cShow.h"
#include "show/myShowParser.h"

namespace {

// A template file the preferences name: it must exist and not be hidden.
bool usableTemplateFile(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

bool hasShowExtension(const QString& path) {
    return path.endsWith(ShowFileFormat::extension, Qt::CaseInsensitive);
}

} // namespace

bool cShow::open(const QString& path, bool quiet) {
    file = path;
    importedoldversion = false;
    importedFrom.clear();
    if (file.isEmpty())
        return false;

    const QFileInfo info(file);
    // Linux has no lock flag: a file that cannot be written counts as locked only when the
    // caller wants to hear about it.
    if (!quiet && info.exists() && !info.isWritable())
        Constant::myMsgBox(QStringLiteral("Die Datei ") + quotedFileName(file) +
                           QStringLiteral(" ist schreibgeschützt. Änderungen können nicht "
                                          "gesichert werden und werden beim vorführen nicht "
                                          "berücksichtigt. Die Präsentation kann nur dann "
                                          "gezeigt werden, wenn sie von der Version ") +
                           AppInfo::version + QStringLiteral(" von Chorallumiant stammt."));

    // Read once, and only from a regular file (a handed-over show swapped for a FIFO would
    // wait for a writer for good) within the bound; anything else gets the message of a file
    // that is not the program's.
    const RegularFile::Result read = RegularFile::read(file, ShowFileFormat::maxFileSize);
    if (read.outcome == RegularFile::Unreadable) {
        Constant::myMsgBox(QStringLiteral("Die Datei konnte nicht geöffnet werden."));
        file.clear();
        return false;
    }
    if (read.outcome == RegularFile::TooLarge) {
        const QString lead =
            QStringLiteral("Fehler beim Einlesen der Datei ") + quotedFileName(file);
        Constant::gibFehler(lead + QStringLiteral(". Die Datei ist größer als 16 MB und wird "
                                                  "nicht gelesen."),
                            lead + QStringLiteral(", die Datei ist größer als 16 MB und wird "
                                                  "nicht gelesen."));
        file.clear();
        return false;
    }

    bool result = false;
    // Looked at as the XML reader decodes it: a byte-order mark, or UTF-16 or UTF-32, is no
    // other kind of file.
    const QByteArray lower = XmlLimits::head(read.bytes, 5).toLower();
    if (lower == "<?xml" || lower == "<chor") {
        result = openXML(read.bytes);
    } else {
        Constant::gibFehler(QStringLiteral("Die Datei ") + quotedFileName(file) +
                                QStringLiteral(" konnte nicht geöffnet werden."),
                            QStringLiteral("Die Datei ") + quotedFileName(file) +
                                QStringLiteral(" konnte nicht geöffnet werden, da die Datei "
                                               "keine Chorallumiant - Datei ist."));
    }
    if (!result)
        file.clear();
    // A show converted from an older format exists nowhere in the new one yet.
    issaved = !(result && importedoldversion);
    return result;
}

bool cShow::openXML(const QByteArray& data) {
    try {
        myShowParser parser;
        parser.sd = this;
        parser.filemaster = file;
        bool result = parser.Parse(data);
        if (!result && parser.refused) {
            // Nothing was read: the row itself says why (the encoding, the document type …).
            const QString message = QStringLiteral("Fehler beim Einlesen der Datei ") +
                                    quotedFileName(file) + QStringLiteral(". ") + parser.errorText;
            Constant::gibFehler(message, message);
        } else if (!result && !parser.wrongRoot) {
            Constant::gibFehler(
                QStringLiteral("Fehler beim Einlesen der Datei ") + quotedFileName(file) + u'.',
                QStringLiteral("Fehler beim Einlesen der Datei ") + quotedFileName(file) +
                    QStringLiteral(", die Datei hat einen ungültigen Aufbau.") +
                    ShowFileFormat::lineEnd + ShowFileFormat::lineEnd + QStringLiteral("Zeile: ") +
                    QString::number(parser.errorLine) + QStringLiteral(", Spalte: ") +
                    QString::number(parser.errorColumn) + QStringLiteral(" Typ: ") +
                    QString::number(parser.errorType));
        }
        if (parser.importedFile) {
            // The first save asks for a new file and writes the current element set.
            importedoldversion = true;
            importedFrom = file;
            file.clear();
            Constant::myMsgBox(QStringLiteral("Die Präsentation wurde von einer (sehr) alten "
                                              "Version erstellt. Beim Sichern wird sie in das "
                                              "neue Format umgewandelt."));
        }
        return result;
    } catch (const OutOfBoundsException&) {
        Constant::myMsgBox(QStringLiteral("exp cShowData.openXML: OutOfBounds"));
    } catch (const NilObjectException&) {
        Constant::myMsgBox(QStringLiteral("exp cShowData.openXML: Nil object"));
    } catch (const std::exception&) {
        Constant::myMsgBox(QStringLiteral("exp cShowData.openXML"));
    }
    return false;
}

bool cShow::save(bool warn, ShowPreparationWindow* window) {
    if (file.isEmpty()) {
        SaveAsRequest request;
        request.PromptText = QStringLiteral("Präsentation speichern");
        request.Title = QStringLiteral("Präsentation speichern");
        request.DefaultSuffix = ShowFileFormat::extension.mid(1);
        request.Filter =
            FileTypes::ChorallumiantShow().filter() + QStringLiteral(";;") + FileTypes::anyFilter();
        const QString title = window ? window->Title() : QString();
        // A show converted from an older format is titled with its file's name already.
        request.SuggestedFileName =
            hasShowExtension(title) ? title : title + ShowFileFormat::extension;
        request.parent = window ? window->sheetParent() : nullptr;
        QString chosen = SaveAsDialog::current().ShowModalWithin(request);
        if (chosen.isEmpty())
            return false;
        if (!hasShowExtension(chosen)) {
            // The dialog asked about the name it returned, not about this one.
            chosen += ShowFileFormat::extension;
            if (QFileInfo::exists(chosen)) {
                const int answer = defaultDialog(
                    QStringLiteral("Ersetzen"), QStringLiteral(" "), QString(),
                    QStringLiteral("Die Datei ") + quotedFileName(chosen) +
                        QStringLiteral(" existiert bereits. Wollen Sie sie ersetzen?"),
                    QStringLiteral("Der Inhalt der vorhandenen Datei geht dabei verloren."), 1,
                    false, 1, 1);
                if (answer != 0)
                    return false;
            }
        }
        file = chosen;
    }
    if (window)
        window->setTitle(QFileInfo(file).fileName());

    const QByteArray bytes = ShowWriter::text(*this, file).toUtf8();
    if (!ShowWriter::writeFile(file, bytes)) {
        if (warn) {
            Constant::myMsgBox(QStringLiteral("Die Datei konnte nicht geschrieben werden."));
            file.clear();
        }
        return false;
    }
    issaved = true;
    importedoldversion = false;
    importedFrom.clear();
    return true;
}

bool cShow::saveas(ShowPreparationWindow* window, const QString& newFile) {
    const QString remembered = file;
    file = newFile;
    if (!save(true, window)) {
        file = remembered;
        return false;
    }
    return true;
}

void cShow::neu(ShowPreparationWindow* window) {
    auto chooser = [&] {
        TemplateChooser::current().selectNeu(*this, window);
        TemplateChooser::current().ShowModal();
    };
    // Option (Alt) held now, or held with the keys or the click that chose the command (a
    // shortcut's keys are often let go before the command runs).
    const bool optionKey = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier) ||
                           QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
    if (!prefs::Vorlage_Show_Use || optionKey) {
        chooser();
        return;
    }

    auto fromFile = [&](const QString& path) {
        if (!usableTemplateFile(path)) {
            Constant::myMsgBox(QStringLiteral("Die Vorlagendatei konnte nicht gefunden werden."));
            return false;
        }
        if (!openVorlagenFile(path, prefs::Vorlage_Show_importInhalt)) {
            Constant::myMsgBox(QStringLiteral("Die Vorlagendatei konnte nicht geöffnet werden."));
            return false;
        }
        return true;
    };

    if (prefs::Vorlage_Show_Type == 1) {
        const QString name = prefs::Vorlage_Show_Filename;
        if (name.isEmpty()) {
            chooser();
            return;
        }
        const QString folder = App().foVorlagen;
        const QString path = fileInFolder(folder, name);
        if (!fromFile(path)) {
            chooser();
            return;
        }
    } else if (prefs::Vorlage_Show_Type == 2) {
        if (!fromFile(prefs::Vorlage_Show_extFolderItem)) {
            chooser();
            return;
        }
    } else {
        vorl->openCLStandardVorlage(prefs::Vorlage_Show_clDefaultType,
                                    prefs::Vorlage_Show_DefaultFont);
    }
    if (window)
        window->startOpenTimer();
}

bool cShow::openVorlagenFile(const QString& path, bool withItems) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const auto other = std::make_shared<cShow>();
    if (!other->open(path, false)) {
        Constant::myMsgBox(QStringLiteral(
            "Die Präsentation konnte nicht geöffnet werden; die Vorlage wurde nicht übernommen."));
        return false;
    }

    // The template, the items and the logo rare move over: the other show lets go of them
    // and stops observing the items before this show takes them.
    vorl = std::exchange(other->vorl, std::make_shared<cSVorlage>());
    xmladdvorlage = other->xmladdvorlage;
    autocontinue = other->autocontinue;
    beginwithblack = other->beginwithblack;
    maussteuerung = other->maussteuerung;
    preferedMonitor = other->preferedMonitor;

    if (withItems) {
        while (other->items_ubound() >= 0) {
            const cShowItemPtr item = other->items(0);
            other->items_remove(0);
            items_append(item);
        }
    }

    if (other->logofolie) {
        bool take = !logofolie;
        if (!take)
            take = defaultDialog(QStringLiteral(" "), QStringLiteral(" "), QString(),
                                 QStringLiteral("Wollen Sie die Logofolie für die Präsentation "
                                                "ebenfalls neu laden?"),
                                 QStringLiteral("Die Daten der alten Logofolie gehen dabei "
                                                "verloren, dieser Schritt kann nicht rückgängig "
                                                "gemacht werden."),
                                 1, false, 0, 1) == 0;
        if (take) {
            logofolie = std::exchange(other->logofolie, nullptr);
            xmladdlogofolie = other->xmladdlogofolie;
        }
    }
    return true;
}
