// kept_scene_picture_test.cpp: the GLES renderer over the real game, in an offscreen GL context: the play
// timer's seconds are composed over the kept, multisampled cube without drawing it again, and every picture
// the loop shows, before and after a turn, a zoom, a theme change, a resize or a new context, is the
// picture a whole drawing of the same scene gives, pixel for pixel. The same again over an output that keeps
// its pixels between drawings (a canvas that preserves its drawing buffer), where a second of the timer draws
// only the timer's rectangle.
#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdlib>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "game/stats/play_statistics.h"
#include "host/loop/game_app.h"
#include "host/render/gl.h"
#include "host/render/renderer.h"
#include "host/storage.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr double kIteration = 1.0 / 30.0;

// A GL ES 3 context without a window or display (Mesa's surfaceless platform); drawings go to a
// single-sampled framebuffer of the test's, as to a window without samples. Made once and kept to the
// process's end: a driver unloaded at exit leaves allocations that LeakSanitizer cannot trace.
class OffscreenContext {
public:
    static bool Current()
    {
        static const bool made = OffscreenContext().Open();
        return made;
    }

private:
    bool Open()
    {
        auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getDisplay == nullptr) return false;
        display_ = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) return false;
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        return context_ != EGL_NO_CONTEXT && eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

// The window's stand-in: a plain RGBA framebuffer of the screen's size, bound for drawing.
class Output {
public:
    void Make(int width, int height)
    {
        Release();
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    }
    void Release()
    {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        framebuffer_ = colour_ = 0;
    }
    ~Output() { Release(); }

private:
    GLuint framebuffer_ = 0, colour_ = 0;
};

// With $HEXALUME_SCREENSHOTS set, the pictures the loop showed are kept there as PNG files, to be looked at.
void KeepPicture(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba)
{
    const char* folder = std::getenv("HEXALUME_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0') return;
    stbi_write_png((std::string(folder) + "/kept-scene-" + name + ".png").c_str(), width, height, 4, rgba.data(), width * 4);
}

host::render::FontData SystemFonts()
{
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    return {host::render::ReadBinaryFile(dir + "DejaVuSans.ttf"), host::render::ReadBinaryFile(dir + "DejaVuSans-Bold.ttf")};
}

class KeptScenePicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OffscreenContext::Current()) GTEST_SKIP() << "no offscreen GL ES 3 context (Mesa's surfaceless EGL)";
        previousData_ = host::DataFolder();
        host::SetDataFolder(data_.Path());
        ASSERT_TRUE(NewRenderer());
        std::string error;
        ASSERT_TRUE(app::LoadGame(app_, testing_support::ReadResource("scene.json"), error)) << error;
        Resize(270, 480);
        Frames(1);
        Tap("NewGameButton");
        Tap("StartPuzzleButton");
        if (Scene().FindActive("InstructionsCloseButton")) Tap("InstructionsCloseButton");
        cube_ = Scene().FindComponent<PuzzleCubeController>();
        ASSERT_NE(cube_, nullptr);
        Scene().FindComponent<PlayerController>()->Feature<PlayStatistics>()->SetPlayTimerShown(true);
        Frames(14 * 30);  // past every full-rate window
    }
    void TearDown() override
    {
        app_.AttachRenderer(nullptr);
        renderer_.reset();
        output_.Release();
        if (!previousData_.empty()) host::SetDataFolder(previousData_);
    }

    bool NewRenderer()
    {
        app_.AttachRenderer(nullptr);
        renderer_ = std::make_unique<host::render::Renderer>();
        std::string error;
        if (!renderer_->Init(SystemFonts(), {}, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        renderer_->SetSceneSamples(4);
        renderer_->SetOutputKept(keptOutput_);
        app_.AttachRenderer(renderer_.get());
        return true;
    }
    void Resize(int width, int height)
    {
        output_.Make(width, height);
        app_.Resize(width, height);
    }
    host::Scene& Scene() { return app_.GetScene(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) app_.Frame(now_ += kIteration);
    }
    void Tap(const std::string& button)
    {
        ASSERT_TRUE(app_.PressButton(button).Pressable()) << button;
        Frames(4);
    }
    void Key(const char* key, int iterationsHeld)
    {
        app_.KeyChanged(*host::ParseKeyChord(key), true);
        Frames(iterationsHeld);
        app_.KeyChanged(*host::ParseKeyChord(key), false);
    }
    std::vector<uint8_t> Shown() const { return renderer_->ReadPixels(app_.Width(), app_.Height()); }
    // Iterations until the loop draws (at most `limit`); false when it did not.
    bool UntilDrawn(int limit)
    {
        const long drawn = app_.DrawnFrames();
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            if (app_.DrawnFrames() != drawn) return true;
        }
        return false;
    }
    // The picture the loop just drew, against a whole drawing of the same scene made now; the pixels that
    // differ (0 for the same picture).
    int DifferenceFromAWholeDrawing()
    {
        const std::vector<uint8_t> shown = Shown();
        renderer_->Draw(Scene(), app_.Width(), app_.Height());
        return Differing(shown, Shown());
    }
    static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (size_t i = 0; i < a.size(); i += 4) n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
        return n;
    }
    // After a change: the loop's next drawings, through the change's full-rate window and three of the
    // timer's seconds at rest, each the whole drawing's picture; at rest the cube is not drawn again.
    void ExpectTrueToTheScene(const std::string& after, const std::string& pictureName)
    {
        for (int i = 0; i < 5 * 30; ++i) {
            const long drawn = app_.DrawnFrames();
            Frames(1);
            if (app_.DrawnFrames() != drawn && i % 7 == 0) {
                EXPECT_EQ(DifferenceFromAWholeDrawing(), 0) << after << ", iteration " << i;
            }
        }
        const long passes = renderer_->ScenePasses();
        for (int second = 0; second < 3; ++second) {
            ASSERT_TRUE(UntilDrawn(45)) << after << ": the timer's second was not drawn";
            const long passesSoFar = renderer_->ScenePasses();
            KeepPicture(pictureName + "-" + std::to_string(second), app_.Width(), app_.Height(), Shown());
            EXPECT_EQ(DifferenceFromAWholeDrawing(), 0) << after << ": second " << second;
            ASSERT_EQ(renderer_->ScenePasses(), passesSoFar + 1);  // the comparison's own drawing
        }
        EXPECT_EQ(renderer_->ScenePasses() - passes, 3) << after << ": the still cube was drawn by the loop";
    }

    // The timer's seconds: each changes the timer's pixels and no other, the cube is not drawn again, and
    // over a kept output only a rectangle around the timer's digits is drawn.
    void ExpectTheTimerOnlyRecomposed();
    // A turn, a zoom, a theme change, a resize, a new renderer: each shows the whole drawing's picture.
    void ExpectEveryChangeTrueToTheScene();

    bool keptOutput_ = false;  // the output keeps its pixels between drawings (SetOutputKept)
    Output output_;
    testing_support::TempFolder data_;
    std::string previousData_;
    double now_ = 0;
    host::GameApp app_{[this] { return now_; }};
    std::unique_ptr<host::render::Renderer> renderer_;
    PuzzleCubeController* cube_ = nullptr;
};

// Over an output that keeps its pixels, as a canvas that preserves its drawing buffer does.
class KeptScenePictureOverKeptOutput : public KeptScenePicture {
protected:
    KeptScenePictureOverKeptOutput() { keptOutput_ = true; }
};

void KeptScenePicture::ExpectTheTimerOnlyRecomposed()
{
    ASSERT_TRUE(UntilDrawn(45));
    const long passes = renderer_->ScenePasses(), recomposed = renderer_->Recompositions();
    std::vector<uint8_t> previous = Shown();
    const host::Rect timer = host::ScreenRectOf(*Scene().FindActive("TimerText"));
    for (int second = 0; second < 3; ++second) {
        ASSERT_TRUE(UntilDrawn(45));
        const std::vector<uint8_t> shown = Shown();
        // Outside the timer's rectangle the picture is the one of the second before, to the pixel.
        int changed = 0, changedOutside = 0;
        for (int y = 0; y < app_.Height(); ++y) {
            for (int x = 0; x < app_.Width(); ++x) {
                const size_t i = (size_t(y) * size_t(app_.Width()) + size_t(x)) * 4;
                if (shown[i] == previous[i] && shown[i + 1] == previous[i + 1] && shown[i + 2] == previous[i + 2]) continue;
                ++changed;
                const float gx = float(x) + 0.5f, gy = float(app_.Height() - 1 - y) + 0.5f;  // GL's rows go up
                if (!timer.Contains({gx, gy})) ++changedOutside;
            }
        }
        KeepPicture(std::string(keptOutput_ ? "kept-output-" : "") + "timer-" + std::to_string(second), app_.Width(),
                    app_.Height(), shown);
        EXPECT_GT(changed, 0) << "second " << second << ": the timer's digits did not change";
        EXPECT_EQ(changedOutside, 0) << "second " << second << ": pixels outside the timer changed";
        if (keptOutput_) {
            // A few pixels of edge smoothing around the digits' quads at most.
            const host::Rect drawn = renderer_->LastDrawnRect();
            constexpr float kMargin = 4;
            EXPECT_GT(drawn.width * drawn.height, 0) << "second " << second;
            EXPECT_GE(drawn.x, timer.x - kMargin) << "second " << second;
            EXPECT_GE(drawn.y, timer.y - kMargin) << "second " << second;
            EXPECT_LE(drawn.x + drawn.width, timer.x + timer.width + kMargin) << "second " << second;
            EXPECT_LE(drawn.y + drawn.height, timer.y + timer.height + kMargin) << "second " << second;
        }
        previous = shown;
    }
    EXPECT_EQ(renderer_->ScenePasses(), passes) << "the still cube was drawn again";
    EXPECT_EQ(renderer_->Recompositions() - recomposed, 3);
    EXPECT_EQ(DifferenceFromAWholeDrawing(), 0) << "the composed picture is the whole drawing's";
}

void KeptScenePicture::ExpectEveryChangeTrueToTheScene()
{
    struct Case {
        const char* change;
        const char* picture;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a turn by the arrow key", "turned", [&] { Key("ArrowLeft", 6); }},
        {"a zoom by the + key", "zoomed", [&] { Key("Plus", 1); }},
        {"a theme change", "theme", [&] {
             Tap("MenuButton");
             Tap("SettingsMenuButton");
             Tap("ThemeButton");
             Tap("SettingsCloseButton");
             Tap("InGameMenuCloseButton");
         }},
        {"a resize", "resized", [&] { Resize(320, 400); }},
        {"a lost and restored context (a new renderer)", "restored", [&] { ASSERT_TRUE(NewRenderer()); }},
    };
    for (const Case& c : cases) {
        const host::render::Renderer* before = renderer_.get();
        const long passes = renderer_->ScenePasses();
        c.make();
        ASSERT_TRUE(UntilDrawn(45)) << c.change;
        const long drawnSince = renderer_->ScenePasses() - (renderer_.get() == before ? passes : 0);
        EXPECT_GE(drawnSince, 1) << c.change << ": the changed cube was not drawn again";
        ExpectTrueToTheScene(std::string("after ") + c.change, std::string(keptOutput_ ? "kept-output-" : "") + c.picture);
    }
}

TEST_F(KeptScenePicture, TheTimersSecondsChangeOnlyTheTimerOverTheKeptCube) { ExpectTheTimerOnlyRecomposed(); }

TEST_F(KeptScenePicture, AfterEveryChangeTheShownPictureIsTheWholeDrawings) { ExpectEveryChangeTrueToTheScene(); }

TEST_F(KeptScenePictureOverKeptOutput, TheTimersSecondsDrawOnlyTheTimersRectangle) { ExpectTheTimerOnlyRecomposed(); }

TEST_F(KeptScenePictureOverKeptOutput, AfterEveryChangeTheShownPictureIsTheWholeDrawings) { ExpectEveryChangeTrueToTheScene(); }

}  // namespace
