// The on-screen keyboard key: a button whose every click (sound, clicked flag) writes its value
// into the owner's int, also the same value twice in a row.

#include "MenuScreenFixture.h"

#include "GUIcharButton.h"
#include "MenuContext.h"

using namespace menutest;

namespace
{
class CharButtonTest : public MenuScreenTest
{
};
}

TEST_F(CharButtonTest, EveryClickStoresTheValueAndPlaysTheClick)
{
    MenuContext* screen = show(new MenuContext());
    screen->bDeleteWhenClosed = true;
    int32_t typed = 0;
    GUIcharButton* a = new GUIcharButton(-100.0f, 0.0f, 0.0f, L"a", L"", &typed, 'a');
    GUIcharButton* b = new GUIcharButton(100.0f, 0.0f, 0.0f, L"b", L"", &typed, 'b');
    a->setWidth(72);
    b->setWidth(72);
    screen->addNavigable(a);
    screen->addNavigable(b);
    EXPECT_EQ(a->value, 'a');
    EXPECT_EQ(a->pTarget, &typed);
    takePlaybacks();

    clickAt(-100.0f, 0.0f);
    EXPECT_EQ(typed, 'a');
    EXPECT_TRUE(a->wasClicked());
    EXPECT_FALSE(b->wasClicked());
    std::vector<Playback> played = takePlaybacks();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].sound, clickSound);

    // The owner clears the int after reading: the same key again is seen again.
    typed = 0;
    clickAt(-100.0f, 0.0f);
    EXPECT_EQ(typed, 'a');
    EXPECT_TRUE(a->wasClicked());
    EXPECT_EQ(takePlaybacks().size(), 1u);

    // Without the owner's reset the int simply holds the last key clicked.
    clickAt(100.0f, 0.0f);
    EXPECT_EQ(typed, 'b');
    clickAt(100.0f, 0.0f);
    EXPECT_EQ(typed, 'b');
    EXPECT_EQ(takePlaybacks().size(), 2u);

    // A click elsewhere stores nothing.
    typed = 0;
    clickAt(0.0f, 150.0f);
    EXPECT_EQ(typed, 0);
    EXPECT_TRUE(takePlaybacks().empty());
}
