#pragma once

namespace tikomer {

// What screen readers are told beyond Qt's own interfaces: both forms are windows named by their
// captions, without the bevels that only draw a border; a box is an alert whose description is its
// text, read out as it opens; the display's name is the uptime at the moment it is asked for.
// Before any window is created.
void InstallAccessibleInterfaces();

} // namespace tikomer
