// The settings and the state of the run (open state, program identity, the downloads'
// remembered choices) at their defaults while it lives and again once it is gone, so that
// what one test chose never reaches the next.
#pragma once

namespace tarvex::test {

class FreshAppState {
public:
    FreshAppState();
    ~FreshAppState();
};

}  // namespace tarvex::test
