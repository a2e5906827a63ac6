// play_givens_apart_test.cpp: given digits drawn apart from the player's entries (bold, in an ink of their
// own) when the setting is on, in every theme; with it off they share the entries' material and weight.
#include <gtest/gtest.h>

#include "cube_view/cube_aids_view.h"
#include "game/aids/themes.h"
#include "host/render_components.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

struct Look {
    const host::Material* material;
    bool bold;
};

Look LookOf(const PuzzleElement* cell)
{
    const host::Node* glyph = cell->valueNodes.front().numberObj.Get();
    return {glyph->Get<host::MeshRenderer>()->material.get(), glyph->Get<host::TextMesh>()->bold};
}

const PuzzleElement* FirstCell(const PlaySession& s, bool hint)
{
    for (int y = 1; y < 8; ++y)
        for (int x = 1; x < 8; ++x)
            if (s.Cell(0, x, y)->isHint() == hint && s.Cell(0, x, y)->isEmpty() != hint) return s.Cell(0, x, y);
    return nullptr;
}

TEST(PlayGivensApart, GivensAreBoldInTheirOwnInkInEveryThemeAndOnlyWhileTheSettingIsOn)
{
    GameFolders folders;
    folders.WriteRecord(play_test::AllOpenRecord(folders));
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    s.BringFaceToFront(0);
    const PuzzleElement* given = FirstCell(s, true);
    const PuzzleElement* entry = FirstCell(s, false);  // an open cell inside face 0, entered below
    ASSERT_NE(given, nullptr);
    ASSERT_NE(entry, nullptr);
    s.Enter(entry, 5);
    s.Step();
    // Off, as the game starts without a settings file: a given is drawn as an entry is.
    EXPECT_EQ(LookOf(given).material, s.cube->puzzleTextMaterial_Normal.get());
    EXPECT_FALSE(LookOf(given).bold);

    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("SettingsMenuButton"));
    ASSERT_TRUE(s.Press("GivensApartButton"));
    EXPECT_EQ(s.Text("MenuCanvas/SettingsPanel/GivensApartButton/Label"), "Givens in bold: On");
    for (const Theme& theme : Themes()) {
        s.Step();
        SCOPED_TRACE(theme.name);
        ASSERT_EQ(s.Find<PlaySettings>().Settings().theme, theme.name);
        const Look g = LookOf(given), e = LookOf(entry);
        EXPECT_EQ(g.material, s.cube->AidsView().GivenTextMaterial().get());
        EXPECT_TRUE(g.bold);
        EXPECT_EQ(g.material->color, theme.aids.givenInk);
        EXPECT_EQ(e.material, s.cube->puzzleTextMaterial_Normal.get()) << "the player's entries keep their look";
        EXPECT_FALSE(e.bold);
        EXPECT_EQ(e.material->color, theme.textNormal);
        // Told apart by weight in every theme, and by colour too where the theme's entries are not black.
        if (theme.name != "contrast") {
            EXPECT_NE(theme.aids.givenInk, theme.textNormal);
        }
        ASSERT_TRUE(s.Press("ThemeButton"));
    }
    // Off again: the givens go back to the entries' material and weight at once.
    ASSERT_TRUE(s.Press("GivensApartButton"));
    s.Step();
    EXPECT_EQ(LookOf(given).material, s.cube->puzzleTextMaterial_Normal.get());
    EXPECT_FALSE(LookOf(given).bold);
}

}  // namespace
