/*
 * Blocks and unblocks by switching the object's activity; _blocking lets OnCreate tell a creation
 * caused by Block from any other.
 */
#include "framework/ui/BlockerUI.h"
#include "engine/core/GameObject.h"

namespace Frameworks::UI::Components {

void BlockerUI::Block() {
    engine::GameObject& g = gameObject();
    if (g.activeSelf()) return;
    _blocking = true;
    g.SetActive(true);
    _blocking = false;
}

void BlockerUI::Unblock() { gameObject().SetActive(false); }

void BlockerUI::OnCreate() {
    if (!_blocking) gameObject().SetActive(false);
}

} // namespace Frameworks::UI::Components
