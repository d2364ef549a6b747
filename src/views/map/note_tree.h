// The map's field notes in a two-dimensional search tree, for the tool tip that names the
// note under the pointer. Levels split alternately on X (even depth, the root is 0) and Y;
// a smaller key goes to the lower side, an equal or larger one to the upper side. The tree
// keeps its own copy of each note's place, time and text, so it never points into the
// document's note array, which edits and projections rewrite; rebuild it when they do.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class TFieldNoteArray;

struct TreeNote {
    double x = 0.0, y = 0.0;  // stored units, as the positions
    double time = 0.0;        // time code
    std::string text;
};

class NoteTree {
public:
    void Insert(const TreeNote& note);
    // Empties the tree and inserts every note of the array in array order.
    void Rebuild(const TFieldNoteArray* notes);
    void Clear() { m_nodes.clear(); }
    bool Empty() const { return m_nodes.empty(); }
    int Size() const { return static_cast<int>(m_nodes.size()); }

    // The nearest note by the larger of the two coordinate distances, searched with a box
    // that shrinks to each closer note found; of notes equally near, the one the search
    // visits last wins. Leaves `result` as it was and returns false on an empty tree.
    bool Nearest(double qx, double qy, TreeNote& result) const;

private:
    struct Node {
        TreeNote note;
        int lower = -1, upper = -1;
    };
    // Nodes live in one vector and link by index: nothing to free one by one, and no
    // recursion on a tree made lopsided by notes inserted in order.
    std::vector<Node> m_nodes;
};

}  // namespace tarvex
