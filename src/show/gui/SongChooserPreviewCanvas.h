#pragma once
// The song chooser's preview canvas `cvPreview` (581 x 172): paintPreview(entry, quick) sets
// what it shows and it paints that on every paint event. A quick call shows the strophes only
// of a song already in memory; a full one loads the song first.

#include <QWidget>
#include <memory>

class cRareNode;

class SongChooserPreviewCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SongChooserPreviewCanvas(QWidget* parent = nullptr);

    // `entry`: the selected song's library entry, none when no single song is selected.
    void paintPreview(const std::shared_ptr<cRareNode>& entry, bool quick);

    // Whether the strophes are shown for the current entry.
    bool showsStrophes() const { return withStrophes_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::weak_ptr<cRareNode> entry_;
    bool withStrophes_ = false;
};
