#include <QFont>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "song/ContentBox.h"
#include "song/cFolie.h"
#include "song/csLiedfolienLayout.h"

namespace {

// A content box filling a 1920 x 1080 output (fx 19.2) at text size 48 in Verdana.
class FullWidthBox final : public ContentBox {
public:
    double width() const override { return 100; }
    void setPlainDrawSettings(QPainter& g) const override {
        QFont font(QStringLiteral("Verdana"));
        font.setPixelSize(48);
        g.setFont(font);
        g.setPen(Qt::white);
    }
};

// Six strophes, forty lines in all: short lines that fit and long ones that are broken at
// marks, between words and inside an over-long word.
cFolie benchSong() {
    const QStringList lines = {
        QStringLiteral("Großer Gott, wir loben dich;"),
        QStringLiteral("Herr, wir preisen deine Stärke, vor dir neigt die Erde sich und "
                       "bewundert deine Werke; wie du warst vor aller Zeit, so bleibst du in "
                       "Ewigkeit."),
        QStringLiteral("Alles, was dich preisen kann,"),
        QStringLiteral("Cherubim und Seraphinen stimmen dir ein Loblied an alle Engel die dir "
                       "dienen rufen dir stets ohne Ruh Heilig heilig heilig zu"),
        QStringLiteral("Heilig, Herr Gott Zebaoth!"),
        QStringLiteral("Dreifaltigkeitssonntagsgottesdienstlobpreisungsgesangbuchseitenverzeichnis"
                       "sammlungsherausgeberkommission"),
        QStringLiteral("Starker Helfer in der Not!"),
    };
    cFolie song;
    song.rf[0]->item.clear();
    int next = 0;
    for (int s = 0; s < 6; ++s) {
        QStringList text;
        const int count = s < 4 ? 7 : 6; // 4 × 7 + 2 × 6 = 40 lines
        for (int i = 0; i < count; ++i)
            text.append(lines[next++ % lines.size()]);
        auto strophe = std::make_shared<cStrophe>();
        strophe->text = text.join(u'\n');
        song.strophen.append(strophe);
        song.rf[0]->item.append(QString::number(s));
    }
    return song;
}

} // namespace

// One layout of the song as the song foil makes it before drawing, real font measuring.
static void BM_SongLayout6Strophes40Lines1920x1080(benchmark::State& state) {
    const cFolie song = benchSong();
    const FullWidthBox box;
    for (auto _ : state)
        benchmark::DoNotOptimize(song.createFolienLayout(box, *song.rf[0], false, 19.2, 10.8));
}
BENCHMARK(BM_SongLayout6Strophes40Lines1920x1080)->Unit(benchmark::kMicrosecond);
