// input_queue_test.cpp: one edge per pointer per frame, keys in their place, and letting go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/loop/input_queue.h"

namespace {

using host::InputQueue;
using host::InputState;
using host::KeyChord;
using host::TouchPhase;
using host::Vec2;

// What a frame saw, in a short form: mouse edges, the first touch's phase, keys handed over.
std::string Seen(const InputState& in, const std::vector<std::string>& keys)
{
    // The mouse position is always written, cut to whole numbers, so a frame without any event
    // still reads as "@0,0" or the last position.
    std::string s;
    if (in.mouseDown) s += "down ";
    if (in.mouseUp) s += "up ";
    if (in.mouseHeld) s += "held ";
    s.append("@").append(std::to_string(int(in.mousePosition.x))).append(",");
    s.append(std::to_string(int(in.mousePosition.y)));
    for (const auto& t : in.touches) {
        // Indexed by the phase's integer value, so the names must stand in the order of
        // TouchPhase.
        const char* phase[] = {"began", "moved", "still", "ended", "cancelled"};
        s.append(" t").append(std::to_string(t.id)).append(":").append(phase[int(t.phase)]);
    }
    for (const auto& k : keys) s.append(" ").append(k);
    return s;
}

std::vector<std::string> Frames(InputQueue& q, int n)
{
    // One state lives through all the frames, as held buttons, the position and touches carry over
    // from one to the next. Each frame is written down before EndFrame moves the state on.
    InputState in;
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> keys;
        // A key going down is noted as "v" and one coming up as "^", so "7v 7^" is a full
        // keystroke.
        q.ApplyTo(in, [&](const KeyChord& k, bool down) { keys.push_back(host::ToString(k) + (down ? "v" : "^")); });
        seen.push_back(Seen(in, keys));
        in.EndFrame();
    }
    return seen;
}

TEST(InputQueue, EveryPointerEdgeReachesTheGameInAFrameOfItsOwn)
{
    struct Case {
        const char* what;
        std::function<void(InputQueue&)> events;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"a quick tap between two frames",
         [](InputQueue& q) {
             // The move and the press share the first frame, which shows only the press's
             // position, 10,20. The release waits for the second, and the third has no edge left.
             q.MouseMoved({5, 5});
             q.MousePressed({10, 20});
             q.MouseReleased({12, 20});
         },
         {"down held @10,20", "up @12,20", "@12,20"}},
        {"a move after the press waits for the next frame",
         [](InputQueue& q) {
             q.MousePressed({10, 10});
             q.MouseMoved({30, 10});
             q.MouseMoved({40, 10});
         },
         {"down held @10,10", "held @40,10"}},
        {"a second press without a release changes nothing",
         [](InputQueue& q) {
             // The press at 2,2 gives neither an edge nor a position of its own: the frames go
             // from 1,1 straight to 3,3.
             q.MousePressed({1, 1});
             q.MousePressed({2, 2});
             q.MouseReleased({3, 3});
         },
         {"down held @1,1", "up @3,3"}},
        {"a release without a press changes nothing",
         [](InputQueue& q) { q.MouseReleased({7, 7}); },
         {"@7,7"}},
        {"a key typed right after a tap follows the tap",
         [](InputQueue& q) {
             // The press takes the first frame, so the release and both key events wait. They then
             // share the second, since a key may follow a pointer edge within the same frame.
             q.MousePressed({1, 1});
             q.MouseReleased({1, 1});
             q.KeyChanged({"7", 0}, true);
             q.KeyChanged({"7", 0}, false);
         },
         {"down held @1,1", "up @1,1 7v 7^"}},
        {"each finger has its own edges, in the same frame",
         [](InputQueue& q) {
             // Both fingers begin together, but finger 0 already has its edge, so its end waits a
             // frame. Once ended, it is gone from the following frame's list.
             q.TouchBegan(0, {100, 100});
             q.TouchBegan(1, {200, 200});
             q.TouchEnded(0, {110, 100});
         },
         {"@0,0 t0:began t1:began", "@0,0 t0:ended t1:still", "@0,0 t1:still"}},
        {"a finger's moves in its frame are folded, its end waits a frame",
         [](InputQueue& q) {
             q.TouchBegan(3, {0, 0});
             q.TouchMoved(3, {5, 0});
             q.TouchMoved(3, {9, 0});
             q.TouchCanceled(3, {9, 0});
         },
         {"@0,0 t3:began", "@0,0 t3:cancelled", "@0,0"}},
        {"a touch that never began is not made up",
         [](InputQueue& q) {
             q.TouchMoved(4, {1, 1});
             q.TouchEnded(4, {1, 1});
         },
         {"@0,0"}},
    };
    for (const Case& c : cases) {
        InputQueue q;
        c.events(q);
        // Runs exactly as many frames as the case lists; the queue must then be empty, so no event
        // is left over for a later one.
        EXPECT_EQ(Frames(q, int(c.frames.size())), c.frames) << c.what;
        EXPECT_TRUE(q.Empty()) << c.what;
    }
}

TEST(InputQueue, CancelLetsThePointerGoWithoutARelease)
{
    InputQueue q;
    InputState in;
    q.MousePressed({1, 1});
    q.TouchBegan(2, {5, 5});
    // No key is queued in this test, so no key handler is needed.
    q.ApplyTo(in, nullptr);
    in.EndFrame();
    // Left waiting in the queue on purpose: Cancel must throw this release away, so that the game
    // sees neither mouseUp nor a held button. The touch, in contrast, stays listed with the
    // Canceled phase, which tells the game that it is over.
    q.MouseReleased({1, 1});
    q.Cancel(in);
    EXPECT_TRUE(q.Empty());
    EXPECT_FALSE(in.mouseHeld || in.mouseUp || in.mouseDown);
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Canceled);
}

}  // namespace
