// The state of the running scripts keeps its rules (script_state.h), and a
// use that would break one stops the program where it happens, naming the
// rule, in the build the tests run (NDEBUG or not).
#include "runtime/script/script_state.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace runtime;

namespace {

// A control's stand-in: notes when its showing follows.
class Shown : public DeferredVisibility {
public:
    Shown(std::vector<std::string> &journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Set() { DeferVisibility(); }

private:
    void ApplyVisibility() override { journal_.push_back(name_); }
    std::vector<std::string> &journal_;
    std::string name_;
};

// Runs a nested event loop that delivers one script, as a response window's
// does, and ends once that script has returned.
void NestedLoopDelivering(const std::function<void()> &script)
{
    RunNestedLoop([&] {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            {
                const ScriptScope delivered;
                script();
            }
            loop.quit();
        });
        loop.exec();
    });
}

TEST(ScriptState, PendingFollowAtTheLoopAndWaitingRunsAtTheOutermostReturn)
{
    std::vector<std::string> journal;
    Shown a(journal, "a"), b(journal, "b"), c(journal, "c");
    EXPECT_FALSE(ScriptRunning());
    {
        const ScriptScope outer;
        EXPECT_TRUE(ScriptRunning());
        a.Set();
        WhenScriptsHaveReturned([&] { journal.push_back("after"); });
        {
            const ScriptScope inner; // a triggered event's script
            b.Set();
        }
        EXPECT_TRUE(journal.empty()); // the inner script returned to a script, not to the loop
        NestedLoopDelivering([&] {
            // The opener's changes showed as the loop started; this script
            // runs above the nested loop and its change shows as it returns.
            EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
            EXPECT_TRUE(ScriptRunning());
            c.Set();
        });
        EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_TRUE(ScriptRunning()); // back above the program's loop
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "after"}));
    EXPECT_FALSE(ScriptRunning());

    // Outside scripts a waiting function runs at once.
    WhenScriptsHaveReturned([&] { journal.push_back("at once"); });
    EXPECT_EQ(journal.back(), "at once");
}

class ScriptStateDeath : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Deferring outside a script would leave a control pending with no script to
// return and show it.
TEST_F(ScriptStateDeath, DeferringOutsideAScriptStops)
{
    std::vector<std::string> journal;
    Shown a(journal, "a");
    EXPECT_DEATH(a.Set(), "only a script running above the innermost loop defers");
}

// A script still counted as running once its nested loop ends (its scope
// outlives the loop) would leave base above the scripts that run.
TEST_F(ScriptStateDeath, ALoopEndingUnderAScriptStillRunningStops)
{
    EXPECT_DEATH(
        {
            const ScriptScope opener;
            std::unique_ptr<ScriptScope> leaked;
            RunNestedLoop([&] { leaked = std::make_unique<ScriptScope>(); });
        },
        "a nested loop ends with depth back at the base it raised");
}

} // namespace
