/*
 * Checks when the step area makes a new view. Counting factories record under a name each view
 * they make, and the tests show one case after another and compare the counts. Showing an equal
 * case again keeps the widget, while leaving a case and coming back makes a new one.
 */
#include "views/frame/StepContent.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace
{
using View = StepContentCase::View;

struct Counted
{
    // Views made, by name; a name not seen yet reads as 0.
    std::map<std::string, int> made;

    StepViewFactories factories()
    {
        auto counted = [this](const char* name) {
            return [this, name] {
                ++made[name];
                return new QLabel(QString::fromLatin1(name));
            };
        };
        // The night goes unread: only the consultation flag decides which count goes up.
        return {counted("night"), counted("prepare"), counted("play"), [this](GameNight&, bool consultation) {
                    ++made[consultation ? "consultation" : "end"];
                    return new QLabel(QStringLiteral("end"));
                }};
    }
};
} // namespace

TEST(StepContentTest, AViewIsMadeAnewOnlyWhenItsCaseChanges)
{
    Counted counted;
    StepContent content(counted.factories());
    content.show({View::prepare});
    QWidget* prepare = content.view();
    content.show({View::prepare});
    EXPECT_EQ(content.view(), prepare);
    EXPECT_EQ(counted.made["prepare"], 1);

    content.show({View::play});
    content.show({View::prepare});
    EXPECT_EQ(counted.made["prepare"], 2);
    EXPECT_NE(content.view(), nullptr);

    // Two lotos at the end step are two cases; consultation is one more.
    auto* engineNight = reinterpret_cast<GameNight*>(0x1000);
    auto* consulted = reinterpret_cast<GameNight*>(0x2000);
    content.show({View::end, engineNight, false});
    content.show({View::end, engineNight, false});
    content.show({View::end, consulted, true});
    // The second identical case made nothing; a change of loto and flag made the consultation
    // view.
    EXPECT_EQ(counted.made["end"], 1);
    EXPECT_EQ(counted.made["consultation"], 1);

    // The end step without a loto is an empty area.
    content.show({View::end, nullptr, false});
    EXPECT_EQ(content.view(), nullptr);
    content.show({View::empty});
    EXPECT_EQ(content.view(), nullptr);
}
