/*
 * Checks that leerCurs hands out the same cursor each time.
 */
#include <gtest/gtest.h>

#include "shell/gui/ProjectCursor.h"

TEST(ProjectCursor, TheEmptyCursorIsOneBlankCursor) {
    EXPECT_EQ(&leerCurs(), &leerCurs());
    EXPECT_EQ(leerCurs().shape(), Qt::BlankCursor);
}
