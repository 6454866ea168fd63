#include "exchange/ImportSongBuilder.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include "exchange/ImportSlideRules.h"
#include "exchange/myImportParser.h"
#include "shell/Constant.h"

namespace ImportSongBuilder {

using ImportSlideRules::trAll;

cFoliePtr build(const myImportParser& item, const QList<ImportTypedLine>& lines,
                bool seiteGleichStrophe) {
    const QString eol = Constant::platformEndOfLine;
    auto folie = std::make_shared<cFolie>();

    // Texts typed as anything but strophe text, case-folded: equality ignores letter case.
    QSet<QString> excluded;
    for (const ImportTypedLine& line : lines) {
        const QString& code = line.code;
        if (code == u"1") {
            folie->titel.append(trAll(line.text));
        } else if (code == u"2") {
            // value() yields an empty string for a missing part, so an entry without a number
            // still makes a row.
            const QStringList parts =
                Constant::BucheintragSplitFromString(trAll(line.text)).split(eol);
            folie->buchhinweis.append(BuchhinweisRow{parts.value(0), parts.value(1)});
        } else if (code == u"3") {
            const QString t = trAll(line.text);
            folie->Copyright = folie->Copyright.isEmpty() ? t : folie->Copyright + eol + t;
        }
        // Code "4" fills no field above but still gets its text excluded below.
        if (code.isEmpty() || code == u"0")
            continue;
        // The excluded text is the file's line, not the list's.
        const QStringList ref = line.source.split(u'#');
        const qint32 s = ImportSlideRules::integerValue(ref.value(0));
        const qint32 l = ImportSlideRules::integerValue(ref.value(1));
        if (ref.size() >= 2 && s >= 0 && s < item.slides.size() && l >= 0 &&
            l < item.slides[s].text.size())
            excluded.insert(trAll(item.slides[s].text[l]).toCaseFolded());
    }

    // Both loops stop at the shorter list, so a slide or block without a flag counts as switched
    // off.
    for (qsizetype i = 0; i < item.slides.size() && i < item.slidesenabled.size(); ++i) {
        if (!item.slidesenabled[i])
            continue;
        const cPPTSlide& slide = item.slides[i];
        QString collected;
        for (qsizetype j = 0; j < slide.text.size() && j < slide.enabled.size(); ++j) {
            if (!slide.enabled[j])
                continue;
            const QString s = trAll(slide.text[j]);
            if (excluded.contains(s.toCaseFolded()))
                continue;
            collected += eol + eol + s;
        }
        // A slide whose blocks are all switched off or excluded makes no strophe and gets no place
        // in the order.
        if (collected.size() <= 1)
            continue;
        if (!seiteGleichStrophe && !folie->strophen.isEmpty()) {
            folie->strophen[0]->text += collected;
        } else {
            auto strophe = std::make_shared<cStrophe>();
            strophe->text = collected;
            folie->strophen.append(strophe);
        }
    }

    if (folie->buchhinweis.size() > 1)
        folie->buchhinweis.removeFirst();

    // Equal strophes merge into the first of them; the order names, for every strophe made
    // above, the strophe that now holds its text.
    QList<cStrophePtr> kept;
    // Runs parallel to `kept`: strophes A, B, a, C keep A, B, C with counts 2, 1, 1 and the order
    // "0", "1", "0", "2".
    QList<qint32> count;
    QHash<QString, qint32> byText;
    QStringList& order = folie->rf[0]->item;
    for (const cStrophePtr& strophe : folie->strophen) {
        strophe->text = trAll(strophe->text);
        const QString folded = strophe->text.toCaseFolded();
        qint32 j = byText.value(folded, -1);
        if (j < 0) {
            j = qint32(kept.size());
            byText.insert(folded, j);
            kept.append(strophe);
            count.append(0);
        }
        ++count[j];
        order.append(QString::number(j));
    }
    folie->strophen = kept;

    qint32 refrain = 0;
    // The strict comparison lets the earliest strophe win a tie: counts 2, 1, 2 choose index 0.
    for (qsizetype k = 1; k < count.size(); ++k)
        if (count[k] > count[refrain])
            refrain = qint32(k);
    if (!kept.isEmpty() && count[refrain] > 1)
        kept[refrain]->key = QStringLiteral("Ref");
    // The refrain uses up no number: as the second of three strophes it leaves the keys "1",
    // "Ref", "2".
    qint32 number = 1;
    for (const cStrophePtr& strophe : kept)
        if (strophe->key != u"Ref")
            strophe->key = QString::number(number++);
    return folie;
}

} // namespace ImportSongBuilder
