// soak_run.cpp: the random player, the restarts and damaged saves, and the per-frame checks around them.
#include "tests/soak/soak_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "host/random.h"
#include "host/scene.h"
#include "host/storage.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "tests/game/play_session.h"
#include "tests/soak/invariants.h"

namespace soak {
namespace {

namespace fs = std::filesystem;

// Thrown out of a frame to end the run: a broken invariant (with its text) or the end of the run.
struct Stop {
    std::string failure;
};

// Actions listed with a failure.
constexpr size_t kRecentActions = 24;

// Ways a save file is found between two runs of the game.
enum class Damage { CutShort, Garbage, Empty, ShortCube, BadCharacter, Directory, Deleted, BothDeleted, OtherFile };
constexpr int kDamageKinds = 9;

// Damage the game must tell the player about as it starts (it cannot read the file at all).
bool UnreadableAtStart(Damage d)
{
    return d == Damage::CutShort || d == Damage::Garbage || d == Damage::Empty || d == Damage::Directory;
}

const char* DamageName(Damage d)
{
    switch (d) {
        case Damage::CutShort: return "cut short";
        case Damage::Garbage: return "garbage";
        case Damage::Empty: return "empty";
        case Damage::ShortCube: return "puzzle string too short";
        case Damage::BadCharacter: return "bad character in the puzzle string";
        case Damage::Directory: return "a directory";
        case Damage::Deleted: return "deleted";
        case Damage::BothDeleted: return "deleted with its backup";
        case Damage::OtherFile: return "as it was, but another of the game's files damaged or deleted";
    }
    return "";
}

std::optional<std::string> ReadRegularFile(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    return host::ReadTextFile(path);
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Files the game's store moved aside as unreadable.
int FilesSetAside(const std::string& folder)
{
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("puzzledata.json.", 0) != 0) continue;
        if (name != "puzzledata.json.bak" && name != "puzzledata.json.tmp" && name != "puzzledata.json.bak.tmp") ++count;
    }
    return count;
}

// Window shapes: phones both ways round, desktop windows, and extremes from 1:10 to 10:1.
struct Size {
    int width, height;
};

class Soak {
public:
    Soak(uint64_t seed, long frames, std::chrono::steady_clock::time_point deadline)
        : rng_(seed), frameLimit_(frames), deadline_(deadline)
    {
        host::SeedRandom(seed);
        const int libraries[] = {3, 8, 40};
        folders_ = std::make_unique<play_test::GameFolders>(libraries[Pick(3)]);
        savePath_ = folders_->SaveFile();
        backupPath_ = savePath_ + ".bak";
    }

    RunResult Run()
    {
        harnessFailuresAtStart_ = HarnessFailures();
        RunResult result;
        try {
            Start();
            while (true) Act();
        } catch (const Stop& stop) {
            result.failure = stop.failure;
        } catch (const std::exception& e) {
            // From what the game does outside a frame: a pause's save, a resize.
            result.failure = std::string("exception from the game: ") + e.what();
        }
        result.frames = frames_;
        result.restarts = restarts_;
        result.framesInPlay = framesInPlay_;
        result.savesWritten = savesWritten_;
        result.damagedStarts = damagedStarts_;
        for (const std::string& a : recent_) result.lastActions += "  " + a + "\n";
        // The session must go before its folders.
        try {
            session_.reset();
        } catch (const std::exception& e) {
            if (result.failure.empty()) result.failure = std::string("exception as the game closed: ") + e.what();
        }
        return result;
    }

private:
    // Random helpers.
    int Pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    void Note(const std::string& action)
    {
        std::ostringstream line;
        line << "frame " << frames_ << ": " << action;
        if (session_ && session_->panels != nullptr) {
            // The screen it was done on: the panels shown and the modal one.
            line << "   [" << Width() << "x" << Height() << ", panels:";
            for (const std::string& p : session_->ShownPanels()) line << ' ' << p;
            const auto* modal = session_->panels->ModalPanel();
            line << ", modal: " << (session_->panels->IsPanelModal() ? (modal != nullptr ? modal->PanelName() : "(ending)") : "none")
                 << "]";
        }
        recent_.push_back(line.str());
        if (recent_.size() > kRecentActions) recent_.pop_front();
    }

    // Failures the play harness's own checks have reported so far in this test.
    static int HarnessFailures()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return test != nullptr ? test->result()->total_part_count() : 0;
    }

    host::HeadlessHost& Host() { return session_->App(); }
    int Width() { return Host().GetScene().device.width; }
    int Height() { return Host().GetScene().device.height; }
    host::Vec2 AnyPoint() { return {Uniform(0, float(Width())), Uniform(0, float(Height()))}; }

    Size RandomSize()
    {
        static const Size phones[] = {{1080, 1920}, {1920, 1080}, {750, 1334}, {1334, 750}, {1170, 2532},
                                      {2532, 1170}, {360, 640},   {640, 360},  {1280, 800}, {800, 1280}};
        if (Chance(0.6)) return phones[Pick(10)];
        // An extreme shape: aspect ratio from 1:10 to 10:1, logarithmically spread.
        const float aspect = std::pow(10.0f, Uniform(-1.0f, 1.0f));
        const float area = std::pow(10.0f, Uniform(4.5f, 6.6f));
        const int w = std::max(20, int(std::sqrt(area * aspect)));
        const int h = std::max(20, int(std::sqrt(area / aspect)));
        return {w, h};
    }

    // One loop iteration of `seconds`, then every invariant.
    void Frame(float seconds = 1.0f / 30.0f)
    {
        try {
            Host().Step(seconds);
        } catch (const std::exception& e) {
            throw Stop{std::string("exception from the game: ") + e.what()};
        }
        ++frames_;
        Check();
        if (frames_ >= frameLimit_ || std::chrono::steady_clock::now() >= deadline_) throw Stop{};
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) Frame();
    }

    void Check()
    {
        if (HarnessFailures() != harnessFailuresAtStart_) throw Stop{"a check of the play harness failed (see above)"};
        std::string fault = CopiesDisagree(*session_->cube);
        if (fault.empty()) fault = PanelStateFault(*session_, pressMemo_);
        if (fault.empty()) fault = FileFault(savePath_, true);
        if (fault.empty()) fault = FileFault(backupPath_, false);
        if (!fault.empty()) throw Stop{fault};
        if (session_->ShownPanels().empty() && session_->cube->cubeGrid[0]->grid[0][0]->solvedValue != 0) {
            ++framesInPlay_;
        }
    }

    // A save file, when the game wrote it, holds a game that loads. The main file may still be the damaged
    // one this soak left for the game to find.
    std::string FileFault(const std::string& path, bool mayBeOurDamage)
    {
        const auto text = ReadRegularFile(path);
        if (!text) return {};
        if (mayBeOurDamage && damagedBytes_ && *text == *damagedBytes_) return {};
        auto& checked = path == savePath_ ? checkedSave_ : checkedBackup_;
        if (checked == *text) return {};
        std::string fault = SavedTextFault(*text);
        if (!fault.empty()) return (path == savePath_ ? "save file: " : "backup: ") + fault;
        if (path == savePath_) ++savesWritten_;
        checked = *text;
        return {};
    }

    // Starts the game on the data folder as it stands, as a player starting it again would.
    void Start()
    {
        const Size size = RandomSize();
        const bool mouse = Chance(0.5);
        // What the game must make of the folder it finds.
        bool resumable = false;
        const bool saveIntact = !damage_ || *damage_ == Damage::OtherFile;
        if (saveIntact) {
            if (const auto text = ReadRegularFile(savePath_)) {
                SerializablePuzzleGameData record;
                resumable = ReadGameDataText(*text, record) && record.currentPuzzle >= 0 && !record.isPuzzleComplete;
            }
        }
        const int asideBefore = FilesSetAside(folders_->DataPath());
        std::ostringstream what;
        what << "start at " << size.width << "x" << size.height << (mouse ? " with a mouse" : " by touch");
        if (damage_) {
            what << " over a save file " << DamageName(*damage_);
            ++damagedStarts_;
        }
        Note(what.str());
        try {
            session_ = std::make_unique<play_test::PlaySession>(size.width, size.height, [mouse](host::HeadlessHost& h) {
                h.SetMousePresent(mouse);
                h.GetScene().input.touchSupported = !mouse;
            });
        } catch (const std::exception& e) {
            throw Stop{std::string("exception as the game started: ") + e.what()};
        }
        if (session_->game == nullptr || session_->cube == nullptr || session_->panels == nullptr) {
            throw Stop{"the game did not start"};
        }
        mouse_ = mouse;
        Check();
        if (resumable && Host().GetScene().FindActive("ContinuePuzzle") == nullptr) {
            throw Stop{"the saved game in progress is not offered to continue"};
        }
        if (saveIntact && FilesSetAside(folders_->DataPath()) != asideBefore) {
            throw Stop{"a save file the game wrote was set aside as unreadable"};
        }
        if (damage_ && UnreadableAtStart(*damage_) && !session_->Shown("MessageBoxPanel") &&
            !session_->Shown("MessageBoxPanel_LS")) {
            throw Stop{std::string("the player is not told that the save file (") + DamageName(*damage_) +
                       ") could not be read"};
        }
        damage_.reset();
    }

    // Closes the game (sometimes as a window is closed, with the pause that saves; sometimes as a crash),
    // sometimes damages the save file, and starts the game again.
    void Restart()
    {
        if (Chance(0.6)) {
            Note("close the game (pause, then quit)");
            Host().Pause(true);
            Frame();
        } else {
            Note("end the game without a pause");
        }
        try {
            session_.reset();
        } catch (const std::exception& e) {
            throw Stop{std::string("exception as the game closed: ") + e.what()};
        }
        ++restarts_;
        checkedSave_.clear();
        checkedBackup_.clear();
        // A damaged record the game can read as JSON stays in place (offered, then refused, at Continue)
        // until the game saves over it, also across further restarts.
        if (Chance(0.3)) DamageSave(Damage(Pick(kDamageKinds)));
        Start();
    }

    void DamageSave(Damage d)
    {
        std::error_code ec;
        if (d == Damage::OtherFile) return DamageOtherFile();
        const auto text = ReadRegularFile(savePath_);
        if (!text && d != Damage::Directory) return;  // nothing to damage
        damage_ = d;
        damagedBytes_.reset();
        std::string bytes;
        switch (d) {
            case Damage::CutShort: bytes = text->substr(0, size_t(Pick(std::max(1, int(text->size()) - 2)))); break;
            case Damage::Garbage:
                bytes = *text;
                for (int i = 0; i < 8; ++i) bytes[size_t(Pick(int(bytes.size())))] = char(Pick(256));
                // Flipped bytes may still read; the point is a file that does not.
                bytes.insert(0, "\x01garbage");
                break;
            case Damage::Empty: break;
            case Damage::ShortCube:
            case Damage::BadCharacter: {
                SerializablePuzzleGameData record;
                if (!ReadGameDataText(*text, record)) {
                    damage_.reset();
                    return;
                }
                if (d == Damage::ShortCube) {
                    record.puzzleString = "A123";
                } else if (record.puzzleString.size() > 200) {
                    record.puzzleString[200] = 'Z';
                }
                record.isPuzzleComplete = false;
                bytes = WriteGameDataText(record);
                break;
            }
            case Damage::Directory:
                fs::remove(savePath_, ec);
                fs::create_directory(savePath_, ec);
                return;
            case Damage::Deleted: fs::remove(savePath_, ec); return;
            case Damage::BothDeleted:
                fs::remove(savePath_, ec);
                fs::remove(backupPath_, ec);
                return;
            case Damage::OtherFile: return;  // done above
        }
        WriteBytes(savePath_, bytes);
        damagedBytes_ = bytes;
    }

    // The game's other files (settings, records, the undo history): one cut short, filled with garbage or deleted.
    void DamageOtherFile()
    {
        std::vector<std::string> others;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folders_->DataPath(), ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.rfind("puzzledata.json", 0) != 0) others.push_back(entry.path().string());
        }
        if (others.empty()) return;
        std::sort(others.begin(), others.end());  // directory order is not the same on every run
        const std::string& path = others[size_t(Pick(int(others.size())))];
        damage_ = Damage::OtherFile;
        const std::string text = ReadRegularFile(path).value_or("");
        switch (Pick(3)) {
            case 0: WriteBytes(path, text.substr(0, text.size() / 2)); break;
            case 1: WriteBytes(path, "\x01garbage" + text); break;
            default: fs::remove(path, ec); break;
        }
    }

    // Pointer edges through the mouse or the first touch, as the device has.
    void Down(host::Vec2 p)
    {
        if (mouse_) {
            Host().MouseDown(p);
        } else {
            Host().SetTouch(host::TouchPhase::Began, p);
        }
    }
    void Move(host::Vec2 p)
    {
        if (mouse_) {
            Host().MouseMove(p);
        } else {
            Host().SetTouch(host::TouchPhase::Moved, p);
        }
    }
    void Up(host::Vec2 p)
    {
        if (mouse_) {
            Host().MouseUp(p);
        } else {
            Host().SetTouch(host::TouchPhase::Ended, p);
        }
    }
    void Tap(host::Vec2 p)
    {
        Down(p);
        Frame();
        Up(p);
        Frame();
    }

    PuzzleElement* AnyCell() { return session_->CellAt(Pick(PuzzleCubeController::TOTAL_ELEMENTS)); }

    // The buttons on screen (covered or not), by node.
    std::vector<const host::Node*> ShownButtons()
    {
        std::vector<const host::Node*> buttons;
        host::UpdateScreenDependents(Host().GetScene());
        host::ForEachUiElement(Host().GetScene(), [&](const host::Node& node, const host::Rect&) {
            if (node.Get<host::UIButton>() != nullptr) buttons.push_back(&node);
        });
        return buttons;
    }

    void Act()
    {
        const int roll = Pick(1000);
        if (roll < 250) {
            // Any shown button, pressed at its centre by name as a player aims at it.
            const auto buttons = ShownButtons();
            if (buttons.empty()) return Frame();
            const host::Node* button = buttons[size_t(Pick(int(buttons.size())))];
            // A player presses the part of it that is on the screen.
            const host::Rect r = host::ScreenRectOf(*button);
            const float left = std::max(r.x, 0.0f), right = std::min(r.x + r.width, float(Width()));
            const float bottom = std::max(r.y, 0.0f), top = std::min(r.y + r.height, float(Height()));
            if (left >= right || bottom >= top) return Frame();
            Note("press " + button->Name());
            Tap({(left + right) * 0.5f, (bottom + top) * 0.5f});
        } else if (roll < 430) {
            PuzzleElement* cell = AnyCell();
            if (Chance(0.5)) Host().AdvanceRealtime(1.0);
            Note("tap cell " + std::to_string(cell->side) + "/" + std::to_string(cell->x) + "," + std::to_string(cell->y));
            Tap(session_->ScreenPointOf(cell));
        } else if (roll < 480) {
            PuzzleElement* cell = AnyCell();
            Host().AdvanceRealtime(1.0);
            Note("double tap cell " + std::to_string(cell->side) + "/" + std::to_string(cell->x) + "," + std::to_string(cell->y));
            const host::Vec2 p = session_->ScreenPointOf(cell);
            Tap(p);
            Tap(p);
        } else if (roll < 560) {
            const host::Vec2 p = AnyPoint();
            Note("tap anywhere");
            Tap(p);
        } else if (roll < 620) {
            const host::Vec2 from = AnyPoint();
            const host::Vec2 by{Uniform(-1.0f, 1.0f) * float(Width()), Uniform(-1.0f, 1.0f) * float(Height())};
            const int steps = 1 + Pick(12);
            Note("drag over " + std::to_string(steps) + " frames");
            Down(from);
            Frame();
            for (int i = 1; i <= steps; ++i) {
                Move(from + by * (float(i) / float(steps)));
                Frame();
            }
            Up(from + by);
            Frame();
        } else if (roll < 660) {
            TouchGesture();
        } else if (roll < 780) {
            static const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Backspace", "Delete",
                                         "P", "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Enter", "Escape", "Q"};
            const std::string key = keys[Pick(18)];
            Note("key " + key);
            Host().KeyDown(key);
            Frame();
            Host().KeyUp(key);
            Frame();
        } else if (roll < 820) {
            static const char* arrows[] = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "W", "A", "S", "D"};
            const std::string key = arrows[Pick(8)];
            const int held = 1 + Pick(40);
            Note("hold " + key + " for " + std::to_string(held) + " frames");
            Host().KeyDown(key);
            Frames(held);
            Host().KeyUp(key);
            Frame();
        } else if (roll < 850) {
            const Size size = RandomSize();
            Note("resize to " + std::to_string(size.width) + "x" + std::to_string(size.height));
            Host().SetScreenSize(size.width, size.height);
            Frame();
        } else if (roll < 870) {
            const int away = Pick(30);
            Note("pause for " + std::to_string(away) + " frames, then resume");
            Host().Pause(true);
            Frames(away);
            Host().Pause(false);
            Frame();
        } else if (roll < 930) {
            // Frames of uneven length: a slow device, a stall, a long absence without frames.
            static const float lengths[] = {1.0f / 240, 1.0f / 60, 0.1f, 0.5f, 2.0f, 5.0f};
            if (Chance(0.1)) {
                Note("no frames for 400 s");
                Host().AdvanceRealtime(400.0);
                Frame();
            } else {
                const float length = lengths[Pick(6)];
                const int n = 1 + Pick(10);
                Note(std::to_string(n) + " frames of " + std::to_string(length) + " s");
                for (int i = 0; i < n; ++i) Frame(length);
            }
        } else if (roll < 935) {
            Restart();
        } else {
            Frames(1 + Pick(5));
        }
    }

    // Touches: a quick tap, a slow drag, a second finger joining, a gesture cancelled by the system.
    void TouchGesture()
    {
        const host::Vec2 p = AnyPoint();
        const host::Vec2 q = AnyPoint();
        switch (Pick(3)) {
            case 0: {
                Note("two-finger gesture");
                Host().SetTouch(host::TouchPhase::Began, p, 0);
                Frame();
                Host().SetTouch(host::TouchPhase::Began, q, 1);
                Frame();
                for (int i = 1; i <= 5; ++i) {
                    Host().SetTouch(host::TouchPhase::Moved, p + (q - p) * (0.1f * float(i)), 0);
                    Host().SetTouch(host::TouchPhase::Moved, q - (q - p) * (0.1f * float(i)), 1);
                    Frame();
                }
                Host().SetTouch(host::TouchPhase::Ended, q, 1);
                Frame();
                Host().SetTouch(host::TouchPhase::Ended, p, 0);
                Frame();
                break;
            }
            case 1: {
                Note("touch cancelled mid-drag");
                Host().SetTouch(host::TouchPhase::Began, p, 0);
                Frame();
                Host().SetTouch(host::TouchPhase::Moved, q, 0);
                Frame();
                Host().SetTouch(host::TouchPhase::Canceled, q, 0);
                Frame();
                break;
            }
            default: {
                Note("touch tap, mouse absent");
                Host().SetMousePresent(false);
                Host().SetTouch(host::TouchPhase::Began, p, 0);
                Frame();
                Host().SetTouch(host::TouchPhase::Ended, p, 0);
                Frame();
                Host().SetMousePresent(mouse_);
                break;
            }
        }
    }

    std::mt19937_64 rng_;
    long frameLimit_;
    std::chrono::steady_clock::time_point deadline_;
    std::unique_ptr<play_test::GameFolders> folders_;
    std::unique_ptr<play_test::PlaySession> session_;
    std::string savePath_, backupPath_;
    bool mouse_ = true;
    long frames_ = 0;
    long restarts_ = 0;
    int harnessFailuresAtStart_ = 0;
    long framesInPlay_ = 0, savesWritten_ = 0, damagedStarts_ = 0;
    std::deque<std::string> recent_;
    std::optional<Damage> damage_;              // what the next start finds done to the save file
    std::optional<std::string> damagedBytes_;   // the bytes this soak left in the save file
    std::string checkedSave_, checkedBackup_;   // file texts already checked
    PressCheckMemo pressMemo_;
};

}  // namespace

RunResult RunSoak(uint64_t seed, long frames, std::chrono::steady_clock::time_point deadline)
{
    return Soak(seed, frames, deadline).Run();
}

std::string RerunCommand(uint64_t seed, long frames)
{
    return "build/asan/tests/tests_soak --gtest_filter=Soak.RandomInput --seed " + std::to_string(seed) + " --frames " +
           std::to_string(frames);
}

}  // namespace soak
