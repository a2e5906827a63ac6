// accessibility_test.cpp: the tree's JSON form for the page (CSS pixels from the top left, words escaped)
// and the queue of the page's requests.
#include <gtest/gtest.h>

#include "host/accessibility.h"

namespace {

TEST(AccessTreeJson, PlacesInCssPixelsFromTheTopAndEscapesTheWords)
{
    host::AccessTree tree;
    tree.focus = "b7";
    tree.ringShown = true;
    host::AccessNode dialog{"dialog-Menu", "dialog", "Menu", "", "", {100, 200, 400, 600}};
    dialog.modal = true;
    host::AccessNode pencil{"b7", "button", "Say \"hi\"\\\n", "dialog-Menu", "", {0, 0, 50, 20}};
    pencil.toggle = true;
    tree.nodes = {dialog, pencil};
    // Two screen pixels a CSS pixel, a screen 1000 pixels high: y counts down from the top.
    EXPECT_EQ(host::AccessTreeJson(tree, 2.0f, 1000),
              "{\"focus\":\"b7\",\"ring\":true,\"nodes\":["
              "{\"id\":\"dialog-Menu\",\"role\":\"dialog\",\"name\":\"Menu\",\"parent\":\"\",\"x\":50.0,\"y\":100.0,"
              "\"w\":200.0,\"h\":300.0,\"modal\":true},"
              "{\"id\":\"b7\",\"role\":\"button\",\"name\":\"Say \\\"hi\\\"\\\\\\u000a\",\"parent\":\"dialog-Menu\","
              "\"x\":0.0,\"y\":490.0,\"w\":25.0,\"h\":10.0,\"pressed\":false}]}");
}

TEST(AccessRequests, AreTakenOnceInTheOrderPosted)
{
    host::PostAccessRequest({host::AccessRequest::Kind::Focus, "a"});
    host::PostAccessRequest({host::AccessRequest::Kind::Press, "b"});
    const auto taken = host::TakeAccessRequests();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].kind, host::AccessRequest::Kind::Focus);
    EXPECT_EQ(taken[1].id, "b");
    EXPECT_TRUE(host::TakeAccessRequests().empty());
}

}  // namespace
