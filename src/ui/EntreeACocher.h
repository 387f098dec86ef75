// A menu entry that can be checked, as screen readers see it.
#pragma once

namespace EntreeACocher {

// From now on, every checkable entry of a menu shows itself to screen readers as a check box
// saying whether it is checked. Qt 6.4 gives such an entry the plain menu-item role and passes
// its "checkable" state to no one, so that Orca says "checked" when it is and nothing when it is
// not. Entries that cannot be checked keep Qt's own description.
void installer();

} // namespace EntreeACocher
