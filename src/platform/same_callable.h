// Whether two std::function objects hold the same code: both empty, the same plain function,
// or callables of one type (a lambda's type is its place in the source). Registries use it to
// tell a unit registered again from a different unit under a name already taken; captured
// state is not compared, so a unit built again with other captures counts as the same.
#pragma once

#include <functional>
#include <utility>

namespace tarvex {

template <class Signature>
bool SameCallable(const std::function<Signature>& a, const std::function<Signature>& b) {
    if (!a || !b) return !a && !b;
    if (a.target_type() != b.target_type()) return false;
    using Plain = Signature*;
    if (const Plain* pa = a.template target<Plain>()) return *pa == *b.template target<Plain>();
    return true;
}

}  // namespace tarvex

namespace tarvex {

// A std::function that compares by SameCallable, so a descriptor that holds its code in these
// can default its comparison and no field of it is left out by hand.
template <class Signature>
class ComparableFunction : public std::function<Signature> {
public:
    using std::function<Signature>::function;
    ComparableFunction() = default;
    ComparableFunction(std::function<Signature> f) : std::function<Signature>(std::move(f)) {}

    friend bool operator==(const ComparableFunction& a, const ComparableFunction& b) {
        return SameCallable<Signature>(a, b);
    }
};

}  // namespace tarvex
