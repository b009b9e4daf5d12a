// UIFormKeys: what the desktop keys need to know about the open forms.
//
// A dialog is an open form whose WindowInfo blocks the screen beneath it
// (mBlockCtrl). The topmost one is in the group of the highest depth, the
// latest opened there. Esc closes it; a screen's own keys stay quiet while a
// dialog covers it. Main thread only.
#pragma once

namespace GameFrame {
class UIForm;
class UIFormLogic;
}  // namespace GameFrame

namespace UIFormKeys {

// The topmost open dialog that is not closing, or nullptr.
GameFrame::UIForm* TopDialog();
// Whether an open dialog other than the form of `logic` is shown.
bool IsCovered(const GameFrame::UIFormLogic* logic);
// Closes the topmost dialog; false when there is none (the key goes on to other bindings).
bool CloseTopDialog();

}  // namespace UIFormKeys
