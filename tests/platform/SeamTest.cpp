#include <gtest/gtest.h>

#include "platform/Seam.h"

namespace {

class Greeter : public Seam<Greeter> {
public:
    virtual ~Greeter() = default;
    virtual int answer() = 0;
    static Greeter& fallback();
};

struct Fixed : Greeter {
    explicit Fixed(int n) : n(n) {}
    int answer() override { return n; }
    int n;
};

Greeter& Greeter::fallback() {
    static Fixed none(0);
    return none;
}

} // namespace

// Scopes nest and put back what was there; a reset of all seams drops even an implementation
// that a test left installed, as the test main does before every test.
TEST(Seam, ScopesNestAndResetAllReturnsToTheFallback) {
    EXPECT_EQ(Greeter::current().answer(), 0);
    EXPECT_FALSE(Greeter::isInstalled());
    Fixed one(1), two(2);
    {
        Greeter::Scope outer(one);
        EXPECT_EQ(Greeter::current().answer(), 1);
        {
            Greeter::Scope inner(two);
            EXPECT_EQ(Greeter::current().answer(), 2);
        }
        EXPECT_EQ(Greeter::current().answer(), 1);
    }
    EXPECT_EQ(Greeter::current().answer(), 0);

    Greeter::install(&two); // left behind, as by a test that failed before removing it
    Seams::resetAll();
    EXPECT_EQ(Greeter::current().answer(), 0);
    EXPECT_FALSE(Greeter::isInstalled());
}
