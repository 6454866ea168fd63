#pragma once
// The show preparation window's presentation as the program runs it: a cPresentation made for
// the window's show, seen through the narrow interface the window keeps in `cpres`.

#include <memory>

#include "showeditor/gui/ShowPresentation.h"

namespace ShowPresentationAdapter {
// The maker that AppWiring installs with ShowPresentation::setMaker.
std::shared_ptr<ShowPresentation> make(std::shared_ptr<cShow> show);
} // namespace ShowPresentationAdapter
