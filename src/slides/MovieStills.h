#pragma once
// The first picture of a movie file, for a view that draws a movie object as a still picture
// instead of playing it (the layout canvas of the editors, which has no movie player): a seam
// (platform/Seam.h). The gui's reader decodes the picture in the background and keeps the
// last few; tests install a fake. The fallback reads nothing: the object stays black.

#include <QImage>
#include <QString>
#include <functional>

#include "platform/Seam.h"

class MovieStills : public Seam<MovieStills> {
public:
    enum class State { Reading, Ready, NoMovie };

    virtual ~MovieStills();

    // The movie's first picture when it has been read (a null picture for a movie without
    // pictures). While it is being read the state is Reading and `ready` is called once it has
    // been, from the event loop; a file whose content is no movie is NoMovie.
    virtual State firstPicture(const QString& path, QImage& picture,
                               std::function<void()> ready) = 0;

    static MovieStills& fallback();
};
