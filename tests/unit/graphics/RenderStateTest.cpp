// The video device with a real OpenGL context (Mesa under a private Xvfb display): the global
// render state and its projection, frame start, blending, texture parameters, the transforms,
// the camera's projection, the OpenGL error check and the frame loop's error policy.

#include <gtest/gtest.h>

#include <cmath>
#include <cwctype>
#include <memory>
#include <string>

#include <SDL.h>
#include <GL/gl.h>

#include "Camera.h"
#include "GLCheck.h"
#include "GLTestDisplay.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Logger.h"
#include "Matrix.h"
#include "Platform.h"
#include "TempFolder.h"
#include "Vector3.h"
#include "WideString.h"

namespace
{
// One engine without parts with a logger in a private per-user folder, and a video device that
// opened an 800 x 480 window on the 1024 x 768 test display.
class RenderStateTest : public GLTestDisplay<>
{
protected:
    // home is declared before homeScope, so the temporary folder exists before HOME points at it
    // for the fixture's lifetime, and the log files land inside it.
    RenderStateTest() : homeScope("HOME", home.path().c_str()) {}

    void SetUp() override { openDevice(); }

    void TearDown() override { closeEngine(); }

    void openDevice()
    {
        engine = new Ixo(Ixo::WithoutParts());
        // The logger is attached before the window opens, so start-up messages, such as the first
        // restorePresentation notice counted in LatchedErrorResetsThePresentation, reach the log.
        engine->logger = new Logger();
        gltest::WindowOptions window;
        window.bBilinearFilter = true;
        openWindow(engine, window);
    }

    // Deletes the engine (which shuts SDL down and closes the log); returns the log's text.
    std::wstring closeEngine()
    {
        // A null engine means it was never opened or was already closed; returning an empty text
        // lets TearDown call this again after a test already read the log.
        if (!engine)
            return std::wstring();
        closeWindow(engine);
        delete engine;
        engine = nullptr;
        return utf8ToWide(readFileBytes(logPath()));
    }

    // Both paths are fixed under the temporary HOME; the tests read these exact files.
    std::string logPath() const
    {
        return home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/BrenqWelkodemo.log";
    }
    std::string crashLogPath() const
    {
        return home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/crash.BrenqWelkodemo.log";
    }

    // A world point through the current projection and modelview matrices, in normalised device
    // coordinates.
    static Vector3 project(float x, float y, float z)
    {
        // OpenGL returns both matrices column-major, so element (r, k) is at 4 * k + r; the point
        // goes through modelview to eye space, through projection to clip space, and is divided by
        // w, e.g. design (400, 240, 0) under the global state gives (1, 1).
        float p[16];
        float mv[16];
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        const double in[4] = {x, y, z, 1.0};
        double eye[4];
        double clip[4];
        for (int r = 0; r < 4; ++r)
            eye[r] = mv[r] * in[0] + mv[4 + r] * in[1] + mv[8 + r] * in[2] + mv[12 + r] * in[3];
        for (int r = 0; r < 4; ++r)
            clip[r] = p[r] * eye[0] + p[4 + r] * eye[1] + p[8 + r] * eye[2] + p[12 + r] * eye[3];
        return Vector3(static_cast<float>(clip[0] / clip[3]), static_cast<float>(clip[1] / clip[3]),
                       static_cast<float>(clip[2] / clip[3]));
    }

    // Runs frames until errors OpenGL errors were raised, one in each running frame, and returns.
    void runFramesWithErrors(int errors)
    {
        // An error is raised only while the mode is IXO_MODE_OK, so the frames that restore a lost
        // presentation run clean; the guard of 100 frames per error stops the loop if the mode
        // never returns to OK.
        int raised = 0;
        for (int guard = 0; raised < errors && guard < 100 * errors; ++guard)
        {
            if (engine->mode == IXO_MODE_OK)
            {
                glEnable(0xFFFF); // GL_INVALID_ENUM, left for the frame's first check
                ++raised;
            }
            engine->frame(nullptr);
        }
    }

    TempFolder home;
    EnvironmentScope homeScope;
    Ixo* engine = nullptr;
};

class RenderStateDeathTest : public RenderStateTest
{
protected:
    // Skips openDevice, leaving engine null until the test body opens it.
    void SetUp() override {}
};

size_t count(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    // The search restarts one past each hit, so overlapping occurrences count; an empty part would
    // match at every position and count text.size() + 1.
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
} // namespace

TEST_F(RenderStateTest, ErrorCheckLatchesTheFirstErrorAndLogsEach)
{
    IxoGraphics::checkGLError("glFlush()", "quiet", "/src/Quiet.cpp", 1);
    EXPECT_EQ(device->latchedGLError, 0u) << "no error, no latch";

    // 0xFFFF names no capability, so glEnable raises GL_INVALID_ENUM for the next check to find.
    glEnable(0xFFFF);
    IxoGraphics::checkGLError("glEnable(0xFFFF)", "probe", "/work/src/deep/Probe.cpp", 42);
    EXPECT_EQ(device->latchedGLError, static_cast<uint32_t>(GL_INVALID_ENUM));
    // GL_CHECKED passes this file and line; the pop raises GL_STACK_UNDERFLOW, as the log check
    // below expects, which is logged but does not replace the latched error.
    GL_CHECKED(glPopMatrix());
    EXPECT_EQ(device->latchedGLError, static_cast<uint32_t>(GL_INVALID_ENUM)) << "the first error stays";

    const std::wstring log = closeEngine();
    // Only the base name of the path is logged, Probe.cpp rather than the full path, and the
    // function name gets () appended.
    EXPECT_NE(log.find(L"\tprobe(): OpenGL error: GL_INVALID_ENUM\n Statement: glEnable(0xFFFF)\n"
                       L" Function: probe()\n File: Probe.cpp\n Line: 42\n"),
              std::wstring::npos)
        << log;
    EXPECT_NE(log.find(L"(): OpenGL error: GL_STACK_UNDERFLOW\n Statement: glPopMatrix()\n"),
              std::wstring::npos)
        << log;
    EXPECT_NE(log.find(L" File: RenderStateTest.cpp\n"), std::wstring::npos) << log;
    // A check that finds no error writes nothing to the log.
    EXPECT_EQ(log.find(L"quiet()"), std::wstring::npos);
}

TEST_F(RenderStateTest, GlobalStateShowsTheDesignSpaceOnPlaneZero)
{
    // The design space, 800 x 480 centred on the origin, fills normalised device coordinates:
    // (400, 240) maps to (1, 1) and (200, -120) to (0.5, -0.5).
    const struct
    {
        float x, y, ndcX, ndcY;
    } points[] = {{400, 240, 1, 1}, {-400, -240, -1, -1}, {0, 0, 0, 0}, {200, -120, 0.5f, -0.5f}};
    for (const auto& p : points)
    {
        Vector3 ndc = project(p.x, p.y, 0.0f);
        EXPECT_NEAR(ndc.x, p.ndcX, 1e-5f) << p.x << ", " << p.y;
        EXPECT_NEAR(ndc.y, p.ndcY, 1e-5f) << p.x << ", " << p.y;
    }
    GLint value = 0;
    glGetIntegerv(GL_MATRIX_MODE, &value);
    EXPECT_EQ(value, GL_MODELVIEW);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    // With blending, the alpha test passes only fragments whose alpha differs from its reference,
    // which AlphaZeroIsDroppedOnlyWhileBlending shows drops alpha 0.
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
    EXPECT_EQ(value, GL_NOTEQUAL);
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_MODULATE);
    EXPECT_EQ(device->latchedGLError, 0u);
}

TEST_F(RenderStateTest, FrameStartClearsAndSetsTheViewport)
{
    struct
    {
        bool bReleaseMode;
        float red;
    } cases[] = {{true, 0.0f}, {false, 1.0f}};
    // Release mode clears to black, otherwise to red; reading the centre pixel shows the clear was
    // carried out, not just set.
    for (const auto& c : cases)
    {
        engine->bReleaseMode = c.bReleaseMode;
        device->setInitialFrameRenderState();
        float clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_EQ(clear[0], c.red);
        EXPECT_EQ(clear[1], 0.0f);
        EXPECT_EQ(clear[2], 0.0f);
        EXPECT_EQ(clear[3], 0.0f) << "the cleared alpha is 0";
        unsigned char pixel[4] = {9, 9, 9, 9};
        glReadPixels(400, 240, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], c.red > 0 ? 255 : 0);
        EXPECT_EQ(pixel[1], 0);
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    // The fixture's 800 x 480 window gets a viewport covering all of it.
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 480);

    // A letterboxed viewport passes its top margin as OpenGL's y.
    device->calcClosestMatchParameters(true, 1024, 768);
    device->setInitialFrameRenderState();
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    // The margins above and below are both 77, and 77 + 614 = 691, the viewport bottom expected in
    // ModeChoiceTest.
    EXPECT_EQ(viewport[1], 77);
    EXPECT_EQ(viewport[2], 1024);
    EXPECT_EQ(viewport[3], 614);
    EXPECT_EQ(device->latchedGLError, 0u);
}

TEST_F(RenderStateTest, AlphaZeroIsDroppedOnlyWhileBlending)
{
    // With texturing off, the fragment colour is glColor's alone: green 255 with alpha 0.
    glDisable(GL_TEXTURE_2D);
    struct
    {
        bool bBlend;
        unsigned char green;
    } cases[] = {{true, 0}, {false, 255}};
    for (const auto& c : cases)
    {
        // Clearing first makes each case start from the same picture; the square from -100 to 100
        // covers the centre pixel read below.
        device->clearDevice(reinterpret_cast<const uint8_t*>("\0\0\0\xff"));
        device->useAlphaBlend(c.bBlend);
        static const float square[] = {-100, -100, 0, 100, -100, 0, -100, 100, 0, 100, 100, 0};
        glColor4ub(0, 255, 0, 0);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, square);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableClientState(GL_VERTEX_ARRAY);
        unsigned char pixel[4] = {9, 9, 9, 9};
        glReadPixels(400, 240, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // With blending on, the alpha-0 fragment is dropped and green stays 0; with it off, the
        // green is written.
        EXPECT_EQ(pixel[1], c.green) << (c.bBlend ? "blending" : "not blending");
        EXPECT_EQ(glIsEnabled(GL_BLEND), c.bBlend ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST), c.bBlend ? GL_TRUE : GL_FALSE);
    }
    EXPECT_EQ(device->latchedGLError, 0u);
}

TEST_F(RenderStateTest, FilterChangeAppliesWithoutARestart)
{
    GLuint texture = 0;
    // A fresh texture is bound so that the parameters setTextureRenderState sets on the bound
    // texture can be read back.
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    device->bBilinearFilter = false;
    device->setTextureRenderState();
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_NEAREST);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_NEAREST);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_REPEAT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_REPEAT);

    // A size of -1 with the same screen mode and letterbox does not ask for a reset, yet turning
    // bilinear filtering on updates the bound texture at once.
    device->changePresentationParameters(-1, -1, device->bFullScreen, device->bAllowLetterbox, true, false);
    EXPECT_FALSE(engine->bResetPresentation);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glDeleteTextures(1, &texture);
    EXPECT_EQ(device->latchedGLError, 0u);
}

TEST_F(RenderStateTest, TransformsLoadAndRestoreMatrices)
{
    Matrix saved;
    // getViewTransform saves the global view so setViewTransform can put it back after the camera
    // replaced it.
    device->getViewTransform(&saved);

    Camera camera;
    camera.position = Vector3(50.0f, 20.0f, -300.0f);
    camera.roll = 0.3f;
    camera.tick(0.0, 0.0);
    camera.render();
    Matrix changed;
    device->getViewTransform(&changed);
    EXPECT_NE(changed.m[0], saved.m[0]);

    device->setViewTransform(&saved);
    Matrix restored;
    device->getViewTransform(&restored);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(restored.m[i], saved.m[i]) << "element " << i;
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    Matrix world;
    world.m[12] = 100.0f;
    device->setWorldTransform(&world);
    // A world translation of 100 in x moves the origin to 100 / 400 = 0.25 in device coordinates,
    // since x 400 maps to 1.
    EXPECT_NEAR(project(0.0f, 0.0f, 0.0f).x, 0.25f, 1e-5f);
    device->resetWorldTransform();
    EXPECT_NEAR(project(0.0f, 0.0f, 0.0f).x, 0.0f, 1e-5f);
    EXPECT_EQ(device->latchedGLError, 0u);
}

TEST_F(RenderStateTest, CameraProjection)
{
    Matrix global;
    device->getViewTransform(&global);
    Camera camera;
    camera.render();
    Matrix own;
    device->getViewTransform(&own);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(own.m[i], global.m[i], 1e-6f) << "the default camera's projection, element " << i;

    // A camera moved by (100, 50) shows the design space moved with it.
    camera.position = Vector3(100.0f, 50.0f, -400.0f);
    camera.target = Vector3(100.0f, 50.0f, 0.0f);
    camera.tick(0.0, 0.0);
    camera.render();
    // screenToWorld at (800, 480) gives the world point that lands at the top right corner of
    // device space.
    Vector3 corner = camera.screenToWorld(800.0f, 480.0f, 0.0f);
    Vector3 ndc = project(corner.x, corner.y, corner.z);
    EXPECT_NEAR(ndc.x, 1.0f, 1e-5f);
    EXPECT_NEAR(ndc.y, 1.0f, 1e-5f);

    // A roll of 90 degrees makes world x the screen's up.
    camera.position = Vector3(0.0f, 0.0f, -400.0f);
    camera.target = Vector3(0.0f, 0.0f, 0.0f);
    camera.roll = 1.5707964f;
    camera.tick(0.0, 0.0);
    camera.render();
    // With the roll, world (240, 0), half the design height from the centre, projects to the top
    // middle.
    ndc = project(240.0f, 0.0f, 0.0f);
    EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ndc.y, 1.0f, 1e-5f);
    EXPECT_EQ(device->latchedGLError, 0u);
}

TEST_F(RenderStateTest, LookAtWithoutDirectionBuildsZeroRows)
{
    glLoadIdentity();
    // Eye and target are equal, so the view direction is zero; the rotation and translation parts
    // come out 0 and only m[15] stays 1.
    Matrix::lookAt(Vector3(5.0f, 5.0f, 5.0f), Vector3(5.0f, 5.0f, 5.0f), Vector3(0.0f, 1.0f, 0.0f));
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14})
        EXPECT_EQ(m[i], 0.0f) << "element " << i;
    EXPECT_EQ(m[15], 1.0f);
    // Restores the identity so the degenerate matrix is not left in the modelview for later calls.
    glLoadIdentity();
}

TEST_F(RenderStateTest, LatchedErrorResetsThePresentation)
{
    // The error count is process-wide; the next ticked frame, 1000, starts a fresh window.
    engine->frameNumber = 999;
    // The glEnable error is left for the frame to find at its first check, inside clearDevice,
    // where it is blamed on glClearColor, as the log check below expects.
    runFramesWithErrors(1);
    EXPECT_EQ(engine->mode, IXO_MODE_PRESENTATION_LOST);
    EXPECT_EQ(device->latchedGLError, 0u) << "the frame loop clears the latch";
    // A lost presentation takes two frames to recover: the first restores it and leaves the mode
    // inactive, the next returns to OK.
    engine->frame(nullptr); // restores the presentation
    EXPECT_EQ(engine->mode, IXO_MODE_INACTIVE);
    engine->frame(nullptr);
    EXPECT_EQ(engine->mode, IXO_MODE_OK);
    engine->frame(nullptr);
    EXPECT_EQ(engine->mode, IXO_MODE_OK) << "a frame without errors keeps running";

    const std::wstring log = closeEngine();
    EXPECT_NE(
        log.find(
            L"clearDevice(): OpenGL error: GL_INVALID_ENUM\n"
            L" Statement: glClearColor(float(color.r)/255.0,float(color.g)/255.0,float(color.b)/255.0,0.0)\n"
            L" Function: clearDevice()\n File: IxoGraphics.cpp\n Line: "),
        std::wstring::npos)
        << log;
    EXPECT_NE(log.find(L"frame(): WARNING: Frame 1000 OpenGL error is GL_INVALID_ENUM!"), std::wstring::npos);
    EXPECT_NE(log.find(L"frame(): Purged 0K textures."), std::wstring::npos);
    // Once at start-up, once for the reset.
    EXPECT_EQ(count(log, L"restorePresentation(): Notifying"), 2u) << log;
}

TEST_F(RenderStateTest, TenErrorsWithinAThousandFramesAreSurvived)
{
    // Each error frame ticks once; the two frames of the presentation reset do not tick. The
    // count is cleared at the end of frames 2000 and 3000, before their own errors count.
    engine->frameNumber = 1999;
    runFramesWithErrors(10);
    // Ten error frames, each ticking once, take frameNumber from 1999 to 2009.
    EXPECT_EQ(engine->frameNumber, 2009);
    EXPECT_EQ(engine->mode, IXO_MODE_PRESENTATION_LOST);
    engine->frameNumber = 2999;
    // Two frames restore the presentation without ticking, so frameNumber stays 2999 and the next
    // ten errors fall on frames 3000 to 3009.
    for (int frames = 0; frames < 2; ++frames)
        engine->frame(nullptr);
    ASSERT_EQ(engine->mode, IXO_MODE_OK);
    runFramesWithErrors(10);
    const std::wstring log = closeEngine();
    // Ten warnings from each run make 20, and neither run reaches the fatal message.
    EXPECT_EQ(count(log, L"OpenGL error is GL_INVALID_ENUM!"), 20u);
    EXPECT_NE(log.find(L"WARNING: Frame 3009 OpenGL error"), std::wstring::npos);
    EXPECT_EQ(log.find(L"Excessive"), std::wstring::npos);
}

TEST_F(RenderStateDeathTest, ElevenErrorsWithinAThousandFramesAreFatal)
{
    // The display is opened in the dying child only, so that no X connection is shared.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Only the child runs the block; reaching std::exit(0) would exit with 0 and fail the expected
    // exit code 255 from the fatal error.
    EXPECT_EXIT(
        {
            openDevice();
            engine->frameNumber = 999;
            runFramesWithErrors(11);
            std::exit(0);
        },
        ::testing::ExitedWithCode(255), "");
    // The crash log is written by the child and read here in the parent after the child exited.
    const std::wstring crash = utf8ToWide(readFileBytes(crashLogPath()));
    EXPECT_EQ(count(crash, L"OpenGL error is GL_INVALID_ENUM!"), 11u) << crash;
    // The fatal error is the line right after the eleventh warning. A slow machine may put the
    // milliseconds since the last line ("+N") in front of it.
    const std::wstring warning = L"frame(): WARNING: Frame 1010 OpenGL error is GL_INVALID_ENUM!\n";
    const size_t at = crash.find(warning);
    ASSERT_NE(at, std::wstring::npos) << crash;
    // next starts right after the warning; an optional + and its digits are stepped over so the
    // fatal text is compared from where it begins.
    size_t next = at + warning.size();
    if (next < crash.size() && crash[next] == L'+')
        for (++next; next < crash.size() && iswdigit(crash[next]);)
            ++next;
    const std::wstring fatal =
        L"\terror(): Error: Excessive OpenGL errors.\n Function: frame()\n File: Ixo.cpp\n Line: 718\n";
    EXPECT_EQ(crash.substr(next, fatal.size()), fatal) << crash;
}
