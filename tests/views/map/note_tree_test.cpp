// The field-note search tree: nearest note by the larger coordinate distance, ties to the
// note visited last, copies that outlive the note array, and large lopsided trees.
#include "views/map/note_tree.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model/containers/field_note_array.h"

namespace tarvex {
namespace {

TreeNote Note(double x, double y, const char* text = "") { return {x, y, 0.0, text}; }

TEST(NoteTree, NearestByLargerDistanceWithTiesToTheLaterVisited) {
    NoteTree tree;
    tree.Insert(Note(0, 0, "a"));
    tree.Insert(Note(10, 0, "b"));
    tree.Insert(Note(0, 3, "c"));
    struct Case {
        double qx, qy;
        const char* expected;
    } cases[] = {
        {4, 1, "c"},  // 4 from (0, 0) and from (0, 3): the later visited wins
        {9, 0, "b"},
        {0, 3, "c"},  // exactly on a note
        {-50, -50, "a"},
    };
    for (const Case& c : cases) {
        TreeNote found;
        ASSERT_TRUE(tree.Nearest(c.qx, c.qy, found));
        EXPECT_EQ(found.text, c.expected) << c.qx << "," << c.qy;
    }
}

TEST(NoteTree, EmptyTreeLeavesTheResultAlone) {
    NoteTree tree;
    TreeNote found = Note(7, 8, "kept");
    EXPECT_FALSE(tree.Nearest(1, 1, found));
    EXPECT_EQ(found.text, "kept");
    EXPECT_EQ(found.x, 7);
}

TEST(NoteTree, EqualKeysGoToTheUpperSide) {
    // Two notes at one X: the second goes upper, so a query near the first still finds it.
    NoteTree tree;
    tree.Insert(Note(5, 0, "first"));
    tree.Insert(Note(5, 100, "second"));
    tree.Insert(Note(4, 50, "lower"));
    TreeNote found;
    tree.Nearest(5, 99, found);
    EXPECT_EQ(found.text, "second");
    tree.Nearest(4.1, 50, found);
    EXPECT_EQ(found.text, "lower");
}

TEST(NoteTree, KeepsItsOwnCopiesAndRebuildsFromTheNotes) {
    TFieldNoteArray notes;
    TFieldNote n(1, 100.0, 0, 0, 0);
    n.SetText("gate");
    n.SetX(10);
    n.SetY(20);
    notes.Add(n);
    NoteTree tree;
    tree.Rebuild(&notes);
    // The notes move (as after a shift of the line); the tree still holds the old place
    // until it is rebuilt.
    TFieldNote moved = notes.GetAt(0);
    moved.SetX(510);
    notes.SetAt(0, moved);
    TreeNote found;
    ASSERT_TRUE(tree.Nearest(10, 20, found));
    EXPECT_EQ(found.text, "gate");
    EXPECT_EQ(found.time, 100.0);
    EXPECT_EQ(found.x, 10);
    tree.Rebuild(&notes);
    tree.Nearest(500, 20, found);
    EXPECT_EQ(found.x, 510);
    EXPECT_EQ(tree.Size(), 1);
}

TEST(NoteTree, LopsidedTreeOfManyNotesAnswersAndGoesAway) {
    // Notes along a track arrive in order: every one goes upper, a tree as deep as it is big.
    auto tree = std::make_unique<NoteTree>();
    for (int i = 0; i < 10000; ++i) tree->Insert(Note(i, i));
    TreeNote found;
    ASSERT_TRUE(tree->Nearest(6543.2, 6543.4, found));
    EXPECT_EQ(found.x, 6543);
    tree.reset();
}

}  // namespace
}  // namespace tarvex
