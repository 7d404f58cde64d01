/*
 * Publishes the holder through Instance; the holder created last is the one found there.
 */
#include "game/screens/UIHolder.h"

void UIHolder::OnCreate() {
    UIHolderBase::OnCreate();
    Instance = this;
}
