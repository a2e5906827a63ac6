// play_transcript_test.cpp: a scripted session logs its key states and is compared with a stored transcript.
// HEXALUME_UPDATE_TRANSCRIPTS=1 rewrites the stored transcript instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/random.h"
#include "host/storage.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// The path is built from __FILE__, so the transcript is looked for in a transcripts folder beside
// this source file, as the compiler was given that path, and not beside the test program. The
// source folder must therefore be reachable when the test runs. The name "scripted_session" gives
// transcripts/scripted_session.txt.
std::string TranscriptPath(const std::string& name)
{
    return (std::filesystem::path(__FILE__).parent_path() / "transcripts" / (name + ".txt")).string();
}

// A closing newline adds no empty line here: "a\nb\n" gives the two lines "a" and "b". Empty lines
// in the middle are kept, so the line numbers that Diff prints match the text.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Lines that differ, with their numbers: "-" as stored, "+" as played now.
std::string Diff(const std::string& expected, const std::string& actual)
{
    const auto a = Lines(expected), b = Lines(actual);
    std::ostringstream out;
    // Lines are paired by position alone, without realigning: after one inserted line, the later
    // lines are compared with their shifted neighbours. The loop runs to the end of the longer
    // text, and a null pointer marks the side that has run out.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string* x = i < a.size() ? &a[i] : nullptr;
        const std::string* y = i < b.size() ? &b[i] : nullptr;
        if (x && y && *x == *y) continue;
        if (x) out << "line " << i + 1 << " - " << *x << "\n";
        if (y) out << "line " << i + 1 << " + " << *y << "\n";
    }
    return out.str();
}

// Collects the whole session as text in memory; the test writes or compares it only at the end
// through Text(). It holds a reference to the session, which must outlive it.
class Transcript {
public:
    explicit Transcript(PlaySession& s) : s_(s) {}

    // Reads the session's state at the moment of the call, so it must come after the action it
    // names. Any change to the wording or the order of the fields here changes each entry and
    // calls for a rewritten stored transcript.
    void Log(const std::string& action)
    {
        std::string title = s_.Title();
        // The title can hold newlines, and an entry must keep it on one line. The replacement
        // contains no newline itself, so the search ends.
        for (size_t p = title.find('\n'); p != std::string::npos; p = title.find('\n')) title.replace(p, 1, " / ");
        out_ << "== " << action << "\n";
        out_ << "   panels:";
        for (const auto& p : s_.ShownPanels()) out_ << " " << p;
        out_ << "\n   title: \"" << title << "\"\n";
        const PuzzleElement* sel = s_.cube->selectedElement;
        out_ << "   selected: ";
        if (sel != nullptr) {
            out_ << "face " << sel->side << " (" << sel->x << ", " << sel->y << ") holds";
            for (const auto& v : sel->valueNodes) out_ << " " << v.value;
            if (sel->flag & PuzzleGrid::FLAGS::PENCIL) out_ << " (pencil)";
        } else {
            out_ << "none";
        }
        out_ << "\n   empty " << s_.cube->GetEmptySpaces() << ", mistakes " << s_.cube->GetErrorCount() << ", pencil "
             << (s_.game->IsPencilMode() ? "on" : "off") << ", flashing " << (s_.cube->highlightErrors ? "on" : "off")
             << "\n";
    }
    void Note(const std::string& line) { out_ << "   " << line << "\n"; }
    std::string Text() const { return out_.str(); }

private:
    PlaySession& s_;
    std::ostringstream out_;
};

// Searches in index order, starting after the given index, so -1 starts at cell 0 and passing the
// last result's IndexOf moves on to the next cell. 486 is 6 faces of 81 cells. Returns null when
// no empty, visible cell is left.
PuzzleElement* NextOpenVisible(PlaySession& s, int after)
{
    for (int i = after + 1; i < 486; ++i) {
        if (s.CellAt(i)->isEmpty() && s.Visible(s.CellAt(i))) return s.CellAt(i);
    }
    return nullptr;
}

// Numbers the cells face by face, then row by row: face 2, x 3, y 4 gives 162 + 36 + 3 = 201.
// NextOpenVisible relies on CellAt using this same numbering, and the solution is indexed by it
// too.
int IndexOf(const PuzzleElement* c) { return c->side * 81 + c->y * 9 + c->x; }

TEST(PlayTranscript, ScriptedSessionMatchesTheStoredTranscript)
{
    // Seeded before the folders and the session are made, so that random draws during their
    // construction also come from the fixed sequence. Another seed or an extra draw can change the
    // transcript.
    host::SeedRandom(20240611);
    GameFolders folders;
    PlaySession s;
    Transcript t(s);
    // A failed press is reported but still logged, so the rest of the session runs and the diff
    // shows where it left the stored one.
    const auto press = [&](const std::string& button) {
        EXPECT_TRUE(s.Press(button)) << button;
        t.Log("press " + button);
    };
    const auto click = [&](const std::string& clickString) {
        EXPECT_TRUE(s.PressClick(clickString)) << clickString;
        t.Log("click " + clickString);
    };
    // ASSERT_NE returns only from this lambda, not from the test. That is why a and b are also
    // asserted in the test body, where their index is needed before the call.
    const auto enter = [&](PuzzleElement* cell, int digit) {
        ASSERT_NE(cell, nullptr);
        s.Enter(cell, digit);
        t.Log("enter " + std::to_string(digit) + " at face " + std::to_string(cell->side) + " (" + std::to_string(cell->x) +
              ", " + std::to_string(cell->y) + ")");
    };
    // The frame count goes into the transcript, so a change in the speed of the automatic turn
    // shows up as a difference.
    const auto settle = [&] { t.Note("automatic turn took " + std::to_string(s.SettleRotation()) + " frames"); };

    t.Log("start");
    press("NewGameButton");
    // Two steps right and one left end one puzzle further than the chooser opened on, which is the
    // puzzle whose solution is read below with index 1.
    click("GameDifficultySelectionPanelv2,PUZZLERIGHT");
    click("GameDifficultySelectionPanelv2,PUZZLERIGHT");
    click("GameDifficultySelectionPanelv2,DIFFICULTYRIGHT");
    click("GameDifficultySelectionPanelv2,PUZZLELEFT");
    press("StartPuzzleButton");
    press("InstructionsCloseButton");

    const std::vector<int> solution = folders.Solution(1);
    PuzzleElement* a = NextOpenVisible(s, -1);
    ASSERT_NE(a, nullptr);
    enter(a, solution[size_t(IndexOf(a))]);
    PuzzleElement* b = NextOpenVisible(s, IndexOf(a));
    ASSERT_NE(b, nullptr);
    // Taking the solution digit modulo 9 and adding 1 gives a digit from 1 to 9 that is never the
    // right one: 4 becomes 5 and 9 becomes 1. This is the mistake that the mistakes panel finds
    // later.
    enter(b, solution[size_t(IndexOf(b))] % 9 + 1);
    PuzzleElement* c = NextOpenVisible(s, IndexOf(b));
    press("PencilButton");
    enter(c, 2);
    enter(c, 8);
    press("PencilButton");
    // Pencil mode is off again, so after the clear the wrong digit goes in as a digit and there is
    // still a mistake to show.
    enter(b, 0);
    enter(b, solution[size_t(IndexOf(b))] % 9 + 1);

    press("MenuButton");
    press("ShowMistakesButton");
    t.Note("mistakes panel says \"" + s.Text("MenuCanvas/ErrorCountPanel/ErrorCountMessageText") + "\"");
    press("ErrorCountOkButton");
    // The press above is logged before the turn has run its course; the cube is settled here and
    // logged again, so the transcript holds both states.
    settle();
    t.Log("after the turn to the mistake");
    press("MenuButton");
    press("GetAHintButton");
    settle();
    t.Log("after the turn to the hint");
    press("MenuButton");
    press("ResetPuzzleButton");
    press("OkCancelCancelButton");
    press("MenuButton");
    press("HowToPlayButton");
    press("InstructionsCloseButton");
    press("MenuButton");
    press("SaveAndExitButton");
    t.Note(std::string("continue button ") + (s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle") ? "shown" : "hidden"));
    press("ContinuePuzzle");
    s.App().Pause(true);
    s.App().Pause(false);
    t.Log("pause and resume");
    press("MenuButton");
    press("ResetPuzzleButton");
    press("OkCancelOkButton");
    settle();
    t.Log("after the turn back to the start cell");

    // Reads the file back from disk, so the last note covers what was saved and not only what the
    // session shows. Only the string's length is noted, not its cells.
    SerializablePuzzleGameData saved;
    ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("puzzledata.json"), saved));
    t.Note("saved: puzzle " + std::to_string(saved.currentPuzzle) + ", difficulty " +
           std::to_string(saved.currentPuzzleDifficulty) + ", complete " + (saved.isPuzzleComplete ? "yes" : "no") +
           ", plays " + std::to_string(saved.numberOfPlays) + ", string of " + std::to_string(saved.puzzleString.size()) +
           " characters");

    const std::string path = TranscriptPath("scripted_session");
    const char* update = std::getenv("HEXALUME_UPDATE_TRANSCRIPTS");
    // Only the exact value "1" rewrites the file; with any other value the test compares. The
    // rewriting run returns before the comparison, so it says nothing about whether the session
    // matches the earlier transcript.
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Binary mode keeps the newlines as they are in memory, since the comparison is byte for
        // byte. The temporary stream is closed at the end of the statement.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << t.Text();
        std::cout << "rewrote " << path << "\n";
        return;
    }
    const auto stored = host::ReadTextFile(path);
    ASSERT_TRUE(stored.has_value()) << "no stored transcript at " << path << "; run with HEXALUME_UPDATE_TRANSCRIPTS=1 to make it";
    // The texts are compared inside EXPECT_TRUE so that a failure prints the differing lines from
    // Diff instead of both transcripts in full.
    EXPECT_TRUE(*stored == t.Text()) << "the session differs from " << path << ":\n" << Diff(*stored, t.Text());
}

}  // namespace
