/*
 * Reads the older element set of the show file as a state machine driven by one table. A start tag
 * looks up the current state and the element name and moves to the state found, where oldEnter may
 * create an object; an end tag steps back to the parent state, and oldLeave stores the collected
 * text or hands over the finished object. The item under construction and its current picture,
 * text, film or file are kept in parser members between these calls, so a container has to be
 * entered before its values arrive. The general format is gathered separately and laid over a
 * standard template at its end tag.
 */
#include "show/ShowOldFormat.h"

#include <QFileInfo>
#include <array>

#include "display/XmlBlock.h"
#include "display/cPicture.h"
#include "platform/PlainName.h"
#include "prefs/prefs.h"
#include "shell/Constant.h"
#include "show/InsertItems.h"
#include "show/ShowFileFormat.h"
#include "show/cSIFormat.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "show/myShowParser.h"
#include "slides/cSCopyright.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSOneStyleText.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/csBackground.h"
#include "slides/csFileItem.h"
#include "song/cReihenfolgeFolie.h"

namespace ShowOldFormat {

namespace {

// clang-format off
constexpr State states[] = {
    {"b0", "b", "liedfolie", false},
    {"b00", "b0", "name", true}, {"b01", "b0", "hinweis", true},
    {"b0a", "b0", "files", false}, {"b0aa", "b0a", "filename", true},
    {"b0b", "b0", "folienlayout", true}, {"b0c", "b0", "ctext", true},
    {"b0d", "b0", "cback", true}, {"b0e", "b0", "usectext", true},
    {"b0f", "b0", "overwriterf", true},
    {"b0g", "b0", "reihenfolge", false}, {"b0ga", "b0g", "rfnummer", true},
    {"b0h", "b0", "fmfontov", true}, {"b0i", "b0", "fmfont", true},
    {"b0j", "b0", "fmsizeov", true}, {"b0k", "b0", "fmsize", true},
    {"b0l", "b0", "fmhalignov", true}, {"b0m", "b0", "fmhalign", true},
    {"b0n", "b0", "fmvalignov", true}, {"b0o", "b0", "fmvalign", true},
    {"b0p", "b0", "fmstyleov", true}, {"b0q", "b0", "fmstylebold", true},
    {"b0r", "b0", "fmstyleitalic", true}, {"b0s", "b0", "fmstyleunderline", true},

    {"b1", "b", "bildfolie", false},
    {"b10", "b1", "name", true}, {"b11", "b1", "hinweis", true},
    {"b1a", "b1", "bilder", false}, {"b1aa", "b1a", "bild", false},
    {"b1aaa", "b1aa", "filename", true}, {"b1aab", "b1aa", "cback", true},
    {"b1aac", "b1aa", "halign", true}, {"b1aad", "b1aa", "valign", true},
    {"b1aae", "b1aa", "scalebig", true}, {"b1aaf", "b1aa", "scalesmall", true},

    {"b2", "b", "textfolie", false},
    {"b20", "b2", "name", true}, {"b21", "b2", "hinweis", true},
    {"b2a", "b2", "folien", false}, {"b2aa", "b2a", "folie", false},
    {"b2aaa", "b2aa", "id", true}, {"b2aab", "b2aa", "text", true},
    {"b2aac", "b2aa", "plaintext", true}, {"b2aad", "b2aa", "cback", true},
    {"b2aae", "b2aa", "valign", true},

    {"b3", "b", "moviefolie", false},
    {"b30", "b3", "name", true}, {"b31", "b3", "hinweis", true},
    {"b3a", "b3", "filme", false}, {"b3aa", "b3a", "film", false},
    {"b3aaa", "b3aa", "filename", true}, {"b3aab", "b3aa", "path", true},
    {"b3aac", "b3aa", "cback", true}, {"b3aad", "b3aa", "scale", true},
    {"b3aae", "b3aa", "looping", true}, {"b3aaf", "b3aa", "palindrome", true},
    {"b3aag", "b3aa", "controller", true}, {"b3aah", "b3aa", "autocontinue", true},
    {"b3aai", "b3aa", "shell", true},

    {"b4", "b", "dateifolie", false},
    {"b40", "b4", "name", true}, {"b41", "b4", "hinweis", true},
    {"b4a", "b4", "fitems", false}, {"b4aa", "b4a", "datei", false},
    {"b4aaa", "b4aa", "file", true}, {"b4aab", "b4aa", "openinppt", true},
    {"b4aac", "b4aa", "minimizecl", true}, {"b4aad", "b4aa", "cback", true},
    {"b4aae", "b4aa", "shell", true},

    {"c", "a", "generalformat", false},
    {"ca", "c", "usecback", true}, {"cb", "c", "cback", true},
    {"cc", "c", "usectext", true}, {"cd", "c", "ctext", true},
    {"ce", "c", "fmfontov", true}, {"cf", "c", "fmfont", true},
    {"cg", "c", "fmsizeov", true}, {"ch", "c", "fmsize", true},
    {"ci", "c", "fmstyleov", true}, {"cj", "c", "fmstylebold", true},
    {"ck", "c", "fmstyleitalic", true}, {"cl", "c", "fmstyleunderline", true},
    {"cm", "c", "fmhalignov", true}, {"cn", "c", "fmhalign", true},
    {"co", "c", "fmvalignov", true}, {"cp", "c", "fmvalign", true},
};

// The position in this list is what older files store, so reordering or inserting entries would
// change the sizes of existing shows.
constexpr std::array<qint32, 30> sizeList = {8,  9,  10, 11, 12, 14, 16,  18,  20,  24,
                                             28, 32, 36, 40, 45, 50, 55,  60,  65,  70,
                                             75, 80, 85, 90, 100, 110, 120, 130, 140, 150};
// clang-format on

} // namespace

// The parent has to match as well, because the same element name occurs in several places: "name"
// under "b0" gives "b00", under "b1" it gives "b10". State codes are compared exactly, element
// names without regard to case, so "Liedfolie" in state "b" also gives "b0".
const State* child(const QString& parent, const QString& name) {
    for (const State& s : states)
        if (parent == QLatin1String(s.parent) &&
            name.compare(QLatin1String(s.element), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Only codes in the first column of the table are found. "a" and "b" appear there just as parents,
// so they give null, and oldStart and oldEnd use that to leave those states to their caller.
const State* find(const QString& code) {
    for (const State& s : states)
        if (code == QLatin1String(s.code))
            return &s;
    return nullptr;
}

// This relies on item codes growing by one character per nesting level; a new table entry that
// breaks the pattern would get the wrong indentation.
int captureDepth(const QString& code) {
    // "c" → 1; item elements "b0".."b4" → 2; their lists → 3; a list entry → 4.
    return code == u"c" ? 1 : int(code.size());
}

// Position 25 reads index 24 and gives 100; position 1 gives 8 and position 30 gives 150. The
// range check comes first, so a number from a damaged file never indexes outside the list.
qint32 fontSize(qint32 position) {
    if (position < 1 || position > qint32(sizeList.size()))
        return 0;
    return sizeList[size_t(position - 1)];
}

// Each group of settings takes effect only when its own switch is set; otherwise the template's
// value stays. A template without a background gets none here, and objects that are not one-style
// texts are left as they are.
void applyGeneralFormat(cSVorlage& vorlage, const cSIFormat& f) {
    if (f.useCBack && vorlage.back)
        vorlage.back->c = f.cBack;
    const auto objects = vorlage.objects;
    for (const auto& object : objects) {
        auto* text = dynamic_cast<cSOneStyleText*>(object.get());
        if (!text)
            continue;
        const bool copyright = dynamic_cast<cSCopyright*>(text) != nullptr;
        if (f.useCText)
            text->farbe = f.cText;
        if (f.fmFontOv)
            text->font = f.fmFont;
        if (f.fmSizeOv && !copyright)
            text->size = fontSize(f.fmSize);
        // One switch governs all three styles, so a false value also takes away a style that the
        // template had set.
        if (f.fmStyleOv) {
            text->bold = f.fmStyleBold;
            text->italic = f.fmStyleItalic;
            text->underline = f.fmStyleUnderline;
        }
        if (f.fmHAlignOV)
            text->ausrichtung = f.fmHAlign;
        if (f.fmVAlignOv && !copyright)
            text->vertikaleAusrichtung = f.fmVAlign;
    }
}

} // namespace ShowOldFormat

// ---- the older states of the show reader ----

namespace {

// The decoded bytes are read as UTF-8, so umlauts in names and texts survive the Base64 form.
QString base64Text(const QString& text) {
    return QString::fromUtf8(XmlBlock::fromBase64Lines(text));
}

// With `fresh` the item gets a new background object, dropping whatever the old one held; without
// it an existing background keeps its other settings and only its colour changes. An item without
// a background gets one either way.
void setBackgroundColour(cShowItem& item, const QColor& colour, bool fresh) {
    if (!item.background || fresh)
        item.background = std::make_shared<csBackground>();
    item.background->c = colour;
}

} // namespace

// Returns true when the tag has been dealt with here: entered as a listed state, captured as
// unknown, or skipped inside a value element. False leaves the tag to the caller, with the status
// unchanged.
bool myShowParser::oldStart(const QString& name, const QXmlStreamAttributes& attributes) {
    const ShowOldFormat::State* current = ShowOldFormat::find(status);
    if (current && current->leaf) {
        // A value element holds text only; the child is passed over whole.
        error(2);
        // The status stays on the value element, so that element's own end tag still closes it and
        // stores its text.
        skipDepth_ = 1;
        return true;
    }
    if (const ShowOldFormat::State* next = ShowOldFormat::child(status, name)) {
        // From "b1", for example, "bilder" leads to "b1a", and "bild" from there to "b1aa", where
        // oldEnter creates the picture.
        status = QLatin1String(next->code);
        oldEnter(status);
        return true;
    }
    if (!current)
        return false; // "a" and "b" capture at their own depth
    // An unknown element inside a known container is captured rather than dropped. The status does
    // not move, so reading goes on in the same container afterwards.
    beginBuffer(name, attributes, ShowOldFormat::captureDepth(status));
    return true;
}

// Closes the current state without looking at the tag's name. False means that the status is not
// in the table and the caller has to handle the end tag.
bool myShowParser::oldEnd() {
    const ShowOldFormat::State* current = ShowOldFormat::find(status);
    if (!current)
        return false;
    // The code is copied before the status is overwritten, since oldLeave needs the element that
    // is closing. While oldLeave runs, the status already names the parent.
    const QString leaving = status;
    status = QLatin1String(current->parent);
    oldLeave(leaving);
    return true;
}

// Creates the objects that the value elements below a container will fill. A new one is made at
// each start tag, so a second "bild" in a list does not overwrite the first, which the item
// already holds by shared pointer. States without a branch need no preparation.
void myShowParser::oldEnter(const QString& state) {
    if (state == u"b0" || state == u"b2" || state == u"b4") {
        si = std::make_shared<cShowItem>();
    } else if (state == u"b1" || state == u"b3") {
        si = std::make_shared<cShowItem>();
        si->Layout = InsertItems::fullSizeLayout();
    } else if (state == u"b1aa") {
        cpftn = std::make_shared<cSPicture>();
        // The two scale switches are starting values that "scalebig" and "scalesmall" may
        // override; a file that omits them gets a picture scaled both ways. No older element sets
        // scaleproportional, so it stays true.
        cpftn->scaleproportional = true;
        cpftn->scalesmall = true;
        cpftn->scalebig = true;
    } else if (state == u"b2aa") {
        ctftn = std::make_shared<cSText>();
    } else if (state == u"b3aa") {
        cmftn = std::make_shared<cSMovieFolie>();
    } else if (state == u"b4aa") {
        cfftn = std::make_shared<csFileItem>();
    } else if (state == u"c") {
        // The template is replaced as soon as the element starts, so even an empty "generalformat"
        // gives the show the standard template of kind 2. The settings collect in
        // importGeneralFormat until the end tag.
        sd->vorl = std::make_shared<cSVorlage>();
        sd->vorl->openCLStandardVorlage(2, prefs::Vorlage_Show_DefaultFont);
        importGeneralFormat = std::make_unique<cSIFormat>();
    }
}

// Runs once per closed element, with its text in cdtext. Value states write into the object opened
// by oldEnter; container states attach that object to its owner, so an entry joins its item before
// the item joins the show.
void myShowParser::oldLeave(const QString& state) {
    using ShowFileFormat::readInt32;
    const QString& t = cdtext;
    // Worked out for every state, but it means something only where the element holds a switch.
    const bool flag = Constant::i2b(t);
    // The open item joins the show only at its end tag, so it is not counted yet: one is added for
    // it and one because users count from 1. With a last index of 1 the open item is number 3.
    const QString itemNumber = QString::number(sd->items_ubound() + 2);

    // Item elements: the item reaches the show at its end tag.
    if (state == u"b0" || state == u"b1" || state == u"b2" || state == u"b3" || state == u"b4") {
        sd->items_append(si);
        return;
    }
    if (state == u"b00" || state == u"b10" || state == u"b20" || state == u"b30" ||
        state == u"b40") {
        si->name = t;
        return;
    }
    if (state == u"b01" || state == u"b11" || state == u"b21" || state == u"b31" ||
        state == u"b41") {
        si->hinweis = t;
        return;
    }

    // Song item.
    if (state == u"b0aa") {
        // The first file name creates the song object, and later ones are added to the same
        // object, so a song item holds one song object however many files it lists.
        if (si->objects.isEmpty())
            si->objects.append(std::make_shared<cSLiedFolie>());
        if (auto song = std::dynamic_pointer_cast<cSLiedFolie>(si->objects.first()))
            song->appendNamedFolie(t);
    } else if (state == u"b0ga") {
        // An order entry needs the song object that a file name creates; one that arrives before
        // any file name is passed over.
        if (si->objects.isEmpty())
            return;
        if (auto song = std::dynamic_pointer_cast<cSLiedFolie>(si->objects.first())) {
            // The order object is made with the first entry, so an item without "rfnummer" gets
            // none here.
            if (!song->rf)
                song->rf = std::make_shared<cReihenfolgeFolie>();
            song->rf->item.append(t);
        }
    }
    // Picture item.
    else if (state == u"b1aa") {
        si->objects.append(cpftn);
    } else if (state == u"b1aaa") {
        // Only the decoded name is recorded at this point, with the mark isBibPict.
        auto picture = std::make_shared<cPicture>();
        picture->name = base64Text(t);
        picture->isBibPict = true;
        cpftn->p = picture;
    } else if (state == u"b1aab" || state == u"b3aac") {
        // The colour belongs to the whole item, not to the single picture or film; when several
        // entries bring one, the last wins.
        setBackgroundColour(*si, Constant::getColorFromString(t), false);
    } else if (state == u"b1aac") {
        cpftn->alignh = readInt32(t);
    } else if (state == u"b1aad") {
        cpftn->alignv = readInt32(t);
    } else if (state == u"b1aae") {
        cpftn->scalebig = flag;
    } else if (state == u"b1aaf") {
        cpftn->scalesmall = flag;
    }
    // Text item.
    else if (state == u"b2aa") {
        si->objects.append(ctftn);
    } else if (state == u"b2aaa") {
        ctftn->itemname = base64Text(t);
    } else if (state == u"b2aac") {
        ctftn->text(base64Text(t));
    }
    // Movie item.
    else if (state == u"b3aa") {
        // The name was held here only for the message about a missing film, which is why
        // "filename" has to come before "path" for that message to show it. It is cleared before
        // the film joins the item.
        cmftn->itemname.clear();
        si->objects.append(cmftn);
    } else if (state == u"b3aaa") {
        cmftn->itemname = t;
    } else if (state == u"b3aab") {
        auto movie = std::make_shared<csFileItem>();
        movie->readReference(XmlBlock::fromBase64Lines(t), filemaster);
        // The reference is attached before the check, so a film whose file is missing still stays
        // in the item and reading continues.
        cmftn->movie = movie;
        if (movie->file().isEmpty() || !QFileInfo::exists(movie->file())) {
            const QString name = quoted(cmftn->itemname);
            Constant::gibFehler(
                QStringLiteral("Die Filmdatei ") + name + QStringLiteral(" im Item Nummer ") +
                    itemNumber + QStringLiteral(" wurde nicht gefunden."),
                QStringLiteral("Die Filmdatei ") + name + QStringLiteral(" in der Folie Nummer ") +
                    itemNumber + QStringLiteral(" wurde nicht gefunden.") +
                    ShowFileFormat::lineEnd + ShowFileFormat::lineEnd +
                    QStringLiteral("Sie können den Film neu auswählen, indem Sie die Folie "
                                   "auswählen und auf '+' neben der Liste der Filme klicken."));
        }
    } else if (state == u"b3aad") {
        cmftn->dontscale = flag;
    } else if (state == u"b3aae") {
        cmftn->looping = flag;
    } else if (state == u"b3aaf") {
        cmftn->palindrome = flag;
    } else if (state == u"b3aag") {
        cmftn->controller = readInt32(t);
    } else if (state == u"b3aah") {
        cmftn->autocontinue = flag;
    } else if (state == u"b3aai") {
        cmftn->shellskript = t;
    }
    // Linked-file item.
    else if (state == u"b4aa") {
        si->objects.append(cfftn);
    } else if (state == u"b4aaa") {
        // The file counts as inside the show's folder only: a show from elsewhere must not
        // open "../../.ssh/id_rsa" unasked.
        cfftn->readReference(XmlBlock::fromBase64Lines(t), filemaster);
        // A missing file is only reported; the entry still joins the item at its end tag, so the
        // user can assign another file to it. The message takes the item's name, which is there
        // only if "name" was read earlier.
        if (cfftn->file().isEmpty()) {
            const QString message = QStringLiteral("Die verknüpfte Datei \"") + si->name +
                                    QStringLiteral("\" im Item Nummer ") + itemNumber +
                                    QStringLiteral(" wurde nicht gefunden.");
            Constant::gibFehler(message, message + ShowFileFormat::lineEnd +
                                             ShowFileFormat::lineEnd +
                                             QStringLiteral("Wählen Sie die Verknüpfung in der "
                                                            "Liste aus und klicken Sie auf "
                                                            "\"Auswählen\", um eine neue Datei "
                                                            "zuzuweisen."));
        }
    } else if (state == u"b4aab") {
        cfftn->openinPPT = flag;
    } else if (state == u"b4aac") {
        cfftn->hideShowWin = flag;
    } else if (state == u"b4aad") {
        // Unlike pictures and films, a linked file starts a new background with each colour it
        // brings.
        setBackgroundColour(*si, Constant::getColorFromString(t), true);
    } else if (state == u"b4aae") {
        cfftn->shellskript = t;
    }
    // General format.
    else if (state == u"c") {
        // Laying the format over at the end tag makes the order of the settings irrelevant:
        // "fmsize" may come before or after "fmsizeov".
        if (importGeneralFormat && sd->vorl)
            ShowOldFormat::applyGeneralFormat(*sd->vorl, *importGeneralFormat);
    } else if (state.size() == 2 && state.startsWith(u'c') && importGeneralFormat) {
        cSIFormat& f = *importGeneralFormat;
        // The second letter of the code selects the field: "fmsize" has the code "ch" and lands in
        // case 'h'. These cases and the table have to be changed together.
        switch (state.at(1).unicode()) {
        case 'a':
            f.useCBack = flag;
            break;
        case 'b':
            f.cBack = Constant::getColorFromString(t);
            break;
        case 'c':
            f.useCText = flag;
            break;
        case 'd':
            f.cText = Constant::getColorFromString(t);
            break;
        case 'e':
            f.fmFontOv = flag;
            break;
        case 'f':
            f.fmFont = t;
            break;
        case 'g':
            f.fmSizeOv = flag;
            break;
        case 'h':
            f.fmSize = readInt32(t);
            break;
        case 'i':
            f.fmStyleOv = flag;
            break;
        case 'j':
            f.fmStyleBold = flag;
            break;
        case 'k':
            f.fmStyleItalic = flag;
            break;
        case 'l':
            f.fmStyleUnderline = flag;
            break;
        case 'm':
            f.fmHAlignOV = flag;
            break;
        case 'n':
            f.fmHAlign = readInt32(t);
            break;
        case 'o':
            f.fmVAlignOv = flag;
            break;
        case 'p':
            f.fmVAlign = readInt32(t);
            break;
        default:
            break;
        }
    }
    // Everything else (folienlayout, ctext, text, valign of a text rare …) is read and not
    // used.
}
