#include "songeditor/RareInfo.h"

#include <exception>

#include "library/cRareNode.h"
#include "shell/AppState.h"
#include "shell/Constant.h"

QString getRareInfoFromName(const QString& filename) {
    try {
        const cRareNodePtr found = App().gibFolie(filename);
        if (!found)
            return {};
        // Read through a const entry: a write access would detach its texts from the song
        // list's index, which then takes the entry for changed.
        const cRareNode& entry = *found;
        QString text;
        for (qint32 i = 0; i <= entry.uboundtitel(); ++i) {
            if (i > 0)
                text += u'/';
            text += entry.titel(i);
        }
        return text + u'<' + entry.sprache();
    } catch (const std::exception&) {
        Constant::myMsgBox(QStringLiteral("Fehler in main:getRareInfoFromName"));
        return {};
    }
}
