/*
 * Keeps field notes in a two-dimensional search tree and finds the nearest one to a point, with
 * distance taken as the larger of the X and Y differences. Rebuild empties the tree and inserts
 * the notes one by one; Nearest then shrinks a box around the query point and skips branches that
 * cannot reach into it. Nodes refer to each other by index into one vector, a negative index
 * meaning no child.
 */
#include "views/map/note_tree.h"

#include <algorithm>
#include <cmath>

#include "model/containers/field_note_array.h"

namespace tarvex {

namespace {

// Levels alternate: even depths split on X, odd ones on Y. Insert and Nearest must count depth
// alike, from 0 at the root.
double Key(const TreeNote& note, int depth) { return depth % 2 == 0 ? note.x : note.y; }

}  // namespace

void NoteTree::Insert(const TreeNote& note) {
    const int added = static_cast<int>(m_nodes.size());
    if (added == 0) {
        m_nodes.push_back({note});
        return;
    }
    int at = 0;
    for (int depth = 0;; ++depth) {
        Node& node = m_nodes[static_cast<std::size_t>(at)];
        // Equal keys go to the upper side, which the search relies on. Nothing is rebalanced, so
        // the depth follows from the insertion order.
        int& child = Key(note, depth) < Key(node.note, depth) ? node.lower : node.upper;
        if (child < 0) {
            child = added;
            break;
        }
        at = child;
    }
    // Appended only after the link is written: growing the vector may move the nodes and would
    // leave child dangling.
    m_nodes.push_back({note});
}

void NoteTree::Rebuild(const TFieldNoteArray* notes) {
    Clear();
    if (!notes) return;
    for (int i = 0; i <= notes->GetLastIndex(); ++i) {
        const TFieldNote n = notes->GetAt(i);
        Insert({n.GetX(), n.GetY(), n.GetTime(), n.GetText()});
    }
}

bool NoteTree::Nearest(double qx, double qy, TreeNote& result) const {
    if (m_nodes.empty()) return false;
    auto distance = [qx, qy](const TreeNote& n) {
        return std::max(std::abs(n.x - qx), std::abs(n.y - qy));
    };
    // The root's distance sets the first box. For a root at (0, 0) and a query at (3, 1), r is 3
    // and the box spans 0 to 6 in X and -2 to 4 in Y.
    double r = distance(m_nodes[0].note);
    double lo[2] = {qx - r, qy - r}, hi[2] = {qx + r, qy + r};
    // Depth-first, lower side before upper; the upper side is tested against the box as it
    // stands once the lower side is done, so a frame is visited twice.
    struct Frame {
        int node, depth;
        bool lowerDone;
    };
    std::vector<Frame> stack{{0, 0, false}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        const Node& node = m_nodes[static_cast<std::size_t>(f.node)];
        const int axis = f.depth % 2;
        const double k = Key(node.note, f.depth);
        if (!f.lowerDone) {
            f.lowerDone = true;
            const TreeNote& n = node.note;
            // The edges count as inside, so of several notes at the same distance the one visited
            // last is the result.
            if (n.x >= lo[0] && n.x <= hi[0] && n.y >= lo[1] && n.y <= hi[1]) {
                const double d = distance(n);
                lo[0] = qx - d, hi[0] = qx + d, lo[1] = qy - d, hi[1] = qy + d;
                result = n;
            }
            if (k >= lo[axis] && node.lower >= 0) {
                stack.push_back({node.lower, f.depth + 1, false});
                continue;
            }
        }
        // Copied because popping the frame ends the life of what f refers to, and its depth is
        // still needed for the push.
        const Frame done = f;
        stack.pop_back();
        if (k <= hi[axis] && node.upper >= 0) stack.push_back({node.upper, done.depth + 1, false});
    }
    return true;
}

}  // namespace tarvex
