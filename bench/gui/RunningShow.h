#pragma once
// A running presentation on the real output window at 1920 × 1080: a song item of six
// strophes in the standard layout with title, song book, copyright and content, outline 0 or 2.

#include <QApplication>

#include "../BenchHymn.h"
#include "prefs/prefs.h"
#include "presentation/cPresentation.h"
#include "presentation/gui/GuiPresentationWindows.h"
#include "presentation/gui/winShow.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSOneStyleText.h"
#include "slides/cSVorlContent.h"
#include "song/FontTextMeasurer.h"

// Two song items of the hymn; the presentation stands on the first strophe of the first.
struct RunningShow {
    explicit RunningShow(qint32 outline) {
        prefs::setDefaults();
        prefs::dialogShowBeenden = false;
        PresentationWindows::install(&windows);
        show->vorl->openCLStandardVorlage(4, QStringLiteral("Verdana"));
        for (const auto& o : show->vorl->objects)
            if (auto* text = dynamic_cast<cSOneStyleText*>(o.get())) {
                text->rahmen = outline;
                text->VorschauRahmen = outline;
                if (auto* box = dynamic_cast<cSVorlContent*>(o.get()))
                    content = box;
            }
        for (int i = 0; i < 2; ++i) {
            auto item = std::make_shared<cShowItem>();
            item->objects.append(std::make_shared<cSLiedFolie>(benchHymn()));
            show->items_append(item);
        }
        pres->start(0, 0);
        output = dynamic_cast<winShow*>(pres->ws.get());
        while (!pres->grph)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
    }
    ~RunningShow() {
        pres->askClose(0);
        QApplication::processEvents();
        PresentationWindows::reset();
    }
    cSLiedFolie* song(int item) const {
        return static_cast<cSLiedFolie*>(show->items(item)->objects.first().get());
    }
    qint32 passes(int item) const {
        const auto* fit =
            song(item)->fitFor(FontTextMeasurer::toPixels(content->realwidth * pres->xf),
                               qint32(content->realheight * pres->yf));
        return fit ? fit->passes : 0;
    }

    GuiPresentationWindows windows;
    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres = std::make_shared<cPresentation>(show);
    winShow* output = nullptr;
    cSVorlContent* content = nullptr;
};
