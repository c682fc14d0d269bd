// Named resources: exact names, first names kept, optional and required lookups.

#include <gtest/gtest.h>

#include "IxoBase.h"
#include "ObjectFixture.h"
#include "ResourceManager.h"

TEST_F(ObjectTest, ResourcesAreFoundByTheirExactNames)
{
    ResourceManager& manager = *engine->resourceManager;
    IxoBase texture, skin;
    manager.addResource(L"hud", &texture);
    manager.addResource(L"hud:0", &skin);
    manager.addResource(L"HUD", &skin); // case makes a different name
    EXPECT_EQ(manager.find(L"hud", true), &texture);
    EXPECT_EQ(manager.find(L"HUD", false), &skin);
    // The second argument false makes a miss return nullptr instead of ending the program, and
    // "hud:1" was never added.
    EXPECT_EQ(manager.find(L"hud:1", false), nullptr);
    // A trailing space is part of the name, so names are not trimmed.
    EXPECT_EQ(manager.find(L"hud ", false), nullptr);
    // The first name stays the name of a resource registered twice.
    EXPECT_EQ(manager.nameOf(&skin), L"hud:0");
    EXPECT_EQ(manager.nameOf(&texture), L"hud");
    IxoBase stranger;
    EXPECT_EQ(manager.nameOf(&stranger), L"");
    EXPECT_EQ(manager.nameOf(nullptr), L"");
    // Counts names, not objects: skin under two names gives three.
    EXPECT_EQ(manager.resourceCount, 3);

    std::vector<std::wstring> lines = manager.dumpLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind(L"ResourceManager: ", 0), 0u);
}

TEST_F(ObjectTest, MissingRequiredResourceIsFatal)
{
    // A fresh fixture holds no resources, so this required lookup misses and exits with code 255.
    EXPECT_EXIT(engine->resourceManager->find(L"hud:0", true), ::testing::ExitedWithCode(255), "");
}

TEST_F(ObjectTest, DuplicateResourceNameIsAnAssertionFailure)
{
    IxoBase a, b;
    engine->resourceManager->addResource(L"name", &a);
    // EXPECT_EXIT runs the failing add in a child process, so the manager checked below still maps
    // "name" to a only.
    EXPECT_EXIT(engine->resourceManager->addResource(L"name", &b), ::testing::ExitedWithCode(255), "");
    EXPECT_EQ(engine->resourceManager->find(L"name", true), &a);
}
