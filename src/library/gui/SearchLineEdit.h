#pragma once
// A key pressed while the search field does not have the focus, taken into the field as if
// typed there (SearchFieldKeys has the rules).

class QLineEdit;

// True when the field took the key; its text, selection and cursor then show the result.
bool routeKeyIntoLineEdit(QLineEdit& field, int code);
