// Option lists: a `select` with its options, or any element with `option`
// children. A click (or an arrow key while the list has the focus) selects
// an option: the "selected" attribute, one per list unless the list has
// "multiple"; a change raises SELECT_SELECTION_CHANGED on the list.
#pragma once
#include <string>

namespace hl {

class View;
struct Node;

bool IsOptionList(const Node* n);
// The option the node is or lies in, or null.
Node* OptionOf(Node* n);
// Selects the option (in a "multiple" list: turns it on or off).
void SelectOption(View* view, Node* option);
// Selects the option `step` places after (negative: before) the selected
// one; with none selected, the first (or, going up, the last).
void MoveSelection(View* view, Node* list, int step);
// The selected option's value ("value", else its text) when the node is a
// list with a selected option.
bool SelectedValue(const Node* list, std::wstring& value);

}  // namespace hl
