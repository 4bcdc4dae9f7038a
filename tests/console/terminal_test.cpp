// The program at a console: a pseudo-terminal, typed at as a user would.
#include <gtest/gtest.h>

#include "process.h"
#include "programs.h"

namespace {

const std::string first_prompt = "gradi centigradi T1c = ";
const std::string second_prompt = "gradi centigradi T3c = ";

TEST(Terminal, EachPromptIsShownBeforeTheProgramWaits)
{
    Terminal t(program);
    ASSERT_TRUE(t.wait_for(first_prompt));
    EXPECT_TRUE(t.waiting());
    t.type("20\n");
    ASSERT_TRUE(t.wait_for(second_prompt));
    EXPECT_TRUE(t.waiting());
    t.type("650\n");
    ASSERT_TRUE(t.wait_for(closing));
    // the whole report is on the screen before the closing wait
    EXPECT_NE(t.screen().find(" Lseg= 0.873279 Lp = 1.98787"), std::string::npos);
    EXPECT_NE(t.screen().find("angolo= 360 "), std::string::npos);
    EXPECT_TRUE(t.waiting());
    // empty lines are skipped: it waits for a visible character
    t.type("\n");
    EXPECT_TRUE(t.waiting());
    t.type("  \n\n");
    EXPECT_TRUE(t.waiting());
    t.type("x\n");
    EXPECT_EQ(t.exit_status(), 0);
}

TEST(Terminal, EndOfInputAfterTheFirstNumberEndsTheRun)
{
    Terminal t(program);
    ASSERT_TRUE(t.wait_for(first_prompt));
    t.type("20\n");
    ASSERT_TRUE(t.wait_for(second_prompt));
    t.type("\x04");  // Ctrl-D
    EXPECT_EQ(t.exit_status(), 0);
    EXPECT_NE(t.screen().find(" T1c = 20 P2 = 8 atm  T3c = 650"), std::string::npos);
    const std::string& screen = t.screen();
    EXPECT_EQ(screen.substr(screen.size() - closing.size()), closing);
}

}  // namespace
