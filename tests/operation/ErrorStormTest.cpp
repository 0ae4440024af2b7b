// A failure that would repeat at every tick shows one box that counts the
// repeats, and leaves nothing running that fails again.

#include "OperationFixture.h"

#include "core/EventDispatch.h"
#include "core/Failure.h"

namespace {

class ErrorStormTest : public OperationTest {};

}  // namespace

TEST_F(ErrorStormTest, ABrokenFirstMoveGivesOneBoxAndTheDoorTimersNoStorm)
{
    // The minute that is no number ends the first station move before the
    // train queries open; every later door step would read a closed query.
    TMainForm1& m = start(QTime(10, 4, 50), {{"ZIKOKU2", crlf({"東:東町", "", "10:,東x6"})}});
    runUntil(QTime(10, 8, 0));

    // The box of the move, and nothing after it: no door timer starts on an
    // empty slot, so none meets the closed train queries.
    const auto errors = events("error");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].fields["message"].toString(), "'x6' is not a valid integer value");
    EXPECT_EQ(errors[0].fields["count"].toInt(), 1);
    EXPECT_FALSE(m.Door02t.enabled());
    EXPECT_FALSE(m.Door04t.enabled());
}

TEST_F(ErrorStormTest, AFailureShownIsCountedUntilTheUsersNextAction)
{
    struct Reporter : ErrorReporter {
        QStringList shown;
        QList<int> counts;
        void reportError(const QString& message) override
        {
            shown.append(message);
            counts.append(1);
        }
        void errorRepeated(const QString& message, int count) override
        {
            ASSERT_EQ(shown.last(), message);
            counts.last() = count;
        }
    } reporter;
    EventDispatch dispatch(reporter);
    auto fail = [](const char* message) { return [message] { throw ConversionError(QString::fromUtf8(message)); }; };
    const auto ok = [] {};

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dispatch.deliver(fail("a"), "Timer"), EventDispatch::Outcome::Failed);
    dispatch.deliver(fail("b"), "Timer");  // another failure has a box of its own
    dispatch.deliver(fail("b"), "Other");  // counted on it, whichever timer met it
    dispatch.deliver(ok, "Timer");
    dispatch.deliver(fail("b"), "Other");  // a success between does not start it afresh
    dispatch.deliver(fail("c"));           // user input: every failure is shown
    dispatch.deliver(fail("c"));
    dispatch.deliver(fail("b"), "Timer");  // and after it the box comes again
    EXPECT_EQ(reporter.shown, QStringList({"a", "b", "c", "c", "b"}));
    EXPECT_EQ(reporter.counts, QList<int>({5, 3, 1, 1, 1}));
}
