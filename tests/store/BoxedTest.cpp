/*
 * Checks how a box takes its value from a reader callback and when several boxes hold one value in
 * common. The reader overwrites the string it is handed, and a predicate tells the box whether the
 * result counts as the default. In the sharing variant each box is read first and then offered to
 * one common pointer to the latest value, so the order of these calls decides who shares with
 * whom.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "store/Boxed.h"

namespace {

using TShared = TBoxed<std::string, true>;

bool same(const std::string& a, const std::string& b) {
    return a == b;
}
bool empty(const std::string& text) {
    return text.empty();
}
auto reading(const std::string& text) {
    // The text is captured by value, so the reader does not depend on the string passed in.
    return [text](std::string& into) { into = text; };
}

TEST(BoxedTest, AValueReadAsTheDefaultLeavesTheBoxUnchangedAndOthersAreKept) {
    struct TCase {
        const char* what;
        bool changedBefore;
        std::string read;
        bool changedAfter;
        std::string value;
    };
    const TCase cases[] = {
        {"default into an unchanged box", false, "", false, ""},
        {"a value into an unchanged box", false, "a", true, "a"},
        {"the default into a changed box replaces its value", true, "", true, ""},
    };
    for (const TCase& c : cases) {
        TBoxed<std::string> box;
        // Non-const get() gives write access and so counts as a change; the checks below read
        // through std::as_const.
        if (c.changedBefore) box.get() = "before";
        box.readInto(reading(c.read), empty);
        EXPECT_EQ(box.isChanged(), c.changedAfter) << c.what;
        EXPECT_EQ(std::as_const(box).get(), c.value) << c.what;
    }
}

TEST(BoxedTest, EqualValuesReadOneAfterTheOtherShareOneValueUntilOneChanges) {
    std::shared_ptr<std::string> recent;
    TShared first;
    TShared second;
    TShared third;
    first.readInto(reading("pics/a.png"), empty);
    first.shareWith(recent, same);
    second.readInto(reading("pics/a.png"), empty);
    second.shareWith(recent, same);
    EXPECT_EQ(&std::as_const(first).get(), &std::as_const(second).get());
    third.readInto(reading("pics/b.png"), empty);
    third.shareWith(recent, same);
    EXPECT_NE(&std::as_const(third).get(), &std::as_const(first).get());

    second.get() = "pics/c.png";
    EXPECT_EQ(std::as_const(first).get(), "pics/a.png");
    EXPECT_EQ(std::as_const(second).get(), "pics/c.png");
    // A read into a box that shares its value changes only that box.
    TShared fourth;
    fourth.readInto(reading("pics/b.png"), empty);
    // recent moved on to "pics/b.png" with third, so fourth joins third here, not first.
    fourth.shareWith(recent, same);
    third.readInto(reading("pics/d.png"), empty);
    EXPECT_EQ(std::as_const(fourth).get(), "pics/b.png");
    EXPECT_EQ(std::as_const(third).get(), "pics/d.png");
    // A copy holds a value of its own.
    TShared copy = first;
    EXPECT_NE(&std::as_const(copy).get(), &std::as_const(first).get());
}

}  // namespace
