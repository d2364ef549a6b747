// The document's Filter menu: registers the reading filters as the document's commands.
#pragma once

namespace tarvex {

// Called once at program start.
void RegisterFilterMenuCommands();

}  // namespace tarvex
