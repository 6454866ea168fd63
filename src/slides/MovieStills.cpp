#include "slides/MovieStills.h"

namespace {

class NoMovieStills final : public MovieStills {
public:
    State firstPicture(const QString&, QImage& picture, std::function<void()>) override {
        picture = QImage();
        return State::Ready;
    }
};

} // namespace

MovieStills::~MovieStills() = default;

MovieStills& MovieStills::fallback() {
    static NoMovieStills none;
    return none;
}
