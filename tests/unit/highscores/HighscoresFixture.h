#ifndef HIGHSCORESFIXTURE_H
#define HIGHSCORESFIXTURE_H

// The Hall of Fame and its options screen on a real screen stack, drawn on a private Xvfb
// display (an 800 x 480 window: world point (x, y) shows at window pixel (400 + x, 240 - y)).
//
// The application object's fonts are one font of known glyphs: every character from ',' to 'z'
// is a 6 x 10 cell whose top three rows are solid and whose lower seven rows carry a pattern of
// the character's own, so a picture tells texts apart and shows the colour a text was drawn
// with. The button and item frames are solid rectangles; the pointer and the background's
// starfield are fully transparent. Input is fed the way the entry module feeds it: the mouse
// position in window pixels, and left clicks as touch records.

#include "../widgets/WidgetFixture.h"

#include <cstring>
#include <functional>
#include <string>

#include "ByteBuffer.h"
#include "ContextManager.h"
#include "ContextMenuBackground.h"
#include "GameConfiguration.h"
#include "Global.h"
#include "IxoInput.h"
#include "MenuButton.h"
#include "MenuContext.h"
#include "MenuTestApp.h"
#include "PointerRouter.h"
#include "Sound.h"

namespace highscoretest
{

using TestGlobal = menuapp::NoGameGlobal;

// A plain screen whose drawing is given: the reference pictures are drawn through it, with the
// same camera as every menu screen.
class DrawingContext : public Context
{
public:
    explicit DrawingContext(std::function<void()> what) : draw(std::move(what)) {}
    void renderContents() override { draw(); }
    std::function<void()> draw;
};

const int FIRST_GLYPH = ',';
const int LAST_GLYPH = 'z';
const int GLYPH_WIDTH = 6;
const int GLYPH_HEIGHT = 10;
const int SOLID_ROWS = 3;

// Whether pixel (x, y) of the glyph of character c is lit; y from the top of the cell.
inline bool glyphPixel(int c, int x, int y)
{
    if (y < SOLID_ROWS)
        return true;
    const uint64_t pattern = static_cast<uint64_t>(c) * 0x9E3779B97F4A7C15ull;
    return ((pattern >> ((y - SOLID_ROWS) * GLYPH_WIDTH + x)) & 1) != 0;
}

class HighscoresTest : public widgettest::WidgetDrawTest
{
protected:
    void SetUp() override
    {
        WidgetDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        // No joystick scan in the input's construction.
        delete engine->userConfig;
        engine->userConfig = menuapp::configWithoutJoysticks();
        engine->input = new IxoInput();
        engine->pointerRouter = new PointerRouter();
        engine->bReleaseMode = true;
        // Sounds decode at construction, which without an audio device does nothing.
        engine->bEnableDelayedLoad = false;
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = 1.0 / 32.0;
        input = engine->input;

        // Frames 60 x 40: skin 0 blue, skin 1 (highlight) grey, skin 2 (a panel's highlighted
        // frame) green.
        const std::vector<widgettest::SolidRect> frames = {
            {0, 0, 60, 40, 0, 0, 255}, {64, 0, 124, 40, 90, 90, 90}, {0, 44, 60, 84, 0, 255, 0}};
        const std::vector<PixelRect> frameSkins = {rect(0, 0, 60, 40), rect(64, 0, 124, 40),
                                                   rect(0, 44, 60, 84)};
        makeTexture(128, 128, frames, frameSkins, L"gui-game-button");
        makeTexture(128, 128, frames, frameSkins, L"gui-game-editbox");
        makeTexture(16, 16, {}, {rect(0, 0, 16, 16)}, L"mousePointer");
        makeTexture(64, 64, {}, {rect(0, 0, 64, 64)}, L"starfield");
        // The click of the buttons and the message box's "pop".
        for (const wchar_t* name : {L"mouseClick", L"pop"})
        {
            Sound* sound = new Sound(L"sfx/none.ogg", 0, 2);
            resourceRoot->appendChild(sound);
            engine->resourceManager->addResource(name, sound);
        }
        font = makeGlyphFont();

        global = new TestGlobal();
        setGlobal(global);
        global->fontTiny = global->fontSmall = global->fontMedium = global->fontLarge = font;
        global->contextManager = new ContextManager();
        stack = global->contextManager;
    }

    void closeEngine() override
    {
        if (global)
        {
            // Program-wide layout values back to left to right for the next test.
            language->bRightToLeft = 0;
            delete global;
            global = nullptr;
            setGlobal(nullptr);
            menuapp::resetMenuLayout();
        }
        WidgetDrawTest::closeEngine();
    }

    FontQuad* makeGlyphFont()
    {
        const int count = LAST_GLYPH - FIRST_GLYPH + 1;
        const int perRow = 32;
        const int width = perRow * 8;
        const int height = ((count + perRow - 1) / perRow) * 16;
        MemoryImageFile image(width, height);
        image.clear(nullptr, false);
        std::vector<PixelRect> cells;
        for (int i = 0; i < count; ++i)
        {
            const int left = (i % perRow) * 8;
            const int top = (i / perRow) * 16;
            cells.push_back(rect(left, top, left + GLYPH_WIDTH, top + GLYPH_HEIGHT));
            for (int y = 0; y < GLYPH_HEIGHT; ++y)
                for (int x = 0; x < GLYPH_WIDTH; ++x)
                    if (glyphPixel(FIRST_GLYPH + i, x, y))
                        std::memset(image.pImageData + ((top + y) * width + left + x) * 4, 255, 4);
        }
        Texture* sheet = new Texture(&image, 0);
        resourceRoot->appendChild(sheet);
        menuapp::clearSkins(sheet);
        for (const PixelRect& r : cells)
            menuapp::appendSkin(sheet, r);
        FontQuad* glyphs = newFont();
        glyphs->missingSymbolWidth = 4;
        glyphs->letterSpacing = 1;
        glyphs->fontName = L"highscoreGlyphs";
        glyphs->addSourceTexture(sheet, FIRST_GLYPH, true);
        glyphs->createFontCache();
        return glyphs;
    }

    // One frame as the engine runs it: the input publishes, then the stack ticks.
    void frame() { menuapp::stepFrame(engine, stack); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // The mouse over a world point of a menu screen (whose camera has not moved).
    void moveMouseTo(float x, float y)
    {
        menuapp::moveMouseToWorld(engine, x, y);
        frame();
    }

    // A left click at a world point: pressed in one frame, released in the next.
    void clickAt(float x, float y)
    {
        menuapp::tapAtWorld(engine, x, y, [this] { frame(); });
    }

    void clickOn(const Renderable* item) { clickAt(item->position.x, item->position.y); }

    // The picture of a screen drawn alone.
    fonttest::Picture draw(Context* screen)
    {
        return capture([&] { screen->renderFrame(); });
    }

    // The picture of texts drawn by a plain screen.
    fonttest::Picture drawReference(const std::function<void()>& what)
    {
        DrawingContext reference(what);
        return capture([&] { reference.renderFrame(); });
    }

    // Pixels that differ between two pictures inside the window rows top..bottom (inclusive).
    static int differingInRows(const fonttest::Picture& a, const fonttest::Picture& b, int top, int bottom)
    {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < a.width; ++x)
                if (std::memcmp(a.at(x, y), b.at(x, y), 3) != 0)
                    ++n;
        return n;
    }

    // The lit box inside a window rectangle (x left..right, y top..bottom, inclusive).
    static fonttest::Picture::Box litBoxIn(const fonttest::Picture& p, int left, int top, int right,
                                           int bottom)
    {
        return p.litBoxIn(left, top, right + 1, bottom + 1);
    }

    void setEntry(int row, const std::wstring& name, int score, int wave)
    {
        HIGHSCOREENTRY& entry = global->configuration.highscores[row];
        GameConfiguration::storeFixedText(entry.name, static_cast<int32_t>(sizeof entry.name), name);
        entry.score = score;
        entry.wave = wave;
    }

    IxoInput* input = nullptr;
    FontQuad* font = nullptr;
    TestGlobal* global = nullptr;
    ContextManager* stack = nullptr;
};

} // namespace highscoretest

#endif
