#pragma once
// The navigation style of the settings as the tables need it.

// True for web navigation (a single click on a linked text opens it), the default when no
// settings exist; false for classic navigation (a double click anywhere in the cell).
bool WebNavigationOn();
