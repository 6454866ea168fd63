/*
 * Holds the selected entry weakly and paints from it on each paint event.
 */
#include "show/gui/SongChooserPreviewCanvas.h"

#include <QPainter>

#include "library/cRareNode.h"
#include "showeditor/SongChooserPreview.h"

SongChooserPreviewCanvas::SongChooserPreviewCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("cvPreview"));
    resize(581, 172);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SongChooserPreviewCanvas::paintPreview(const std::shared_ptr<cRareNode>& entry, bool quick) {
    entry_ = entry;
    // An unloaded song gives false on a quick call and true on a full one, which loads it just
    // below.
    withStrophes_ = entry && (entry->rare_loaded() || !quick);
    if (entry && !quick)
        entry->rare();
    update();
}

void SongChooserPreviewCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setBackground(palette().base());
    g.setPen(palette().text().color());
    // The lock keeps the entry alive while painting; an expired one paints as none.
    const std::shared_ptr<cRareNode> entry = entry_.lock();
    SongChooserPreview::paint(g, size(), entry.get(), entry && withStrophes_);
}
