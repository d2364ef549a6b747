// Text fixtures written with either line end: readers must take both.
#pragma once

#include "platform/line_ends.h"

namespace tarvex::test {

using ::tarvex::WithCrlf;

}  // namespace tarvex::test
