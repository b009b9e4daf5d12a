// KeyFocus: Tab and Enter on the buttons of the top form.
//
// Tab moves a focus through the interactable, shown buttons of the topmost
// dialog (or, with none, of the main window), in the order of the layout,
// and round again; the focused button shows its highlight. Enter presses the
// focused button as a click would. The focus is only a remembered button of
// a remembered form: it is checked against the form's live buttons before
// each use, so a button that went (or a form that closed) is never touched,
// and a key with no focus to act on passes on to the other bindings.
// Main thread only.
#pragma once

namespace host::ui {
class Button;
}

namespace KeyFocus {

// Focuses the next button of the top form; false when it has none.
bool Next();
// Presses the focused button; false when nothing is focused on the top form.
bool PressFocused();
// The focused button when it is still one of the top form's, else nullptr.
host::ui::Button* Focused();

}  // namespace KeyFocus
