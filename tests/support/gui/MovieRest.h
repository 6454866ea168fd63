#pragma once
// A closed movie's pipeline ends on a thread of its own, after the test that closed it may have
// ended: a test that counts pipelines starts from the count once those have gone.

#include <QTest>

#include "movie/gui/MoviePipeline.h"

inline int pipelinesAtRest() {
    (void)QTest::qWaitFor([] { return MoviePipeline::pipelinesEnding() <= 0; }, 20000);
    return MoviePipeline::pipelinesAlive();
}
