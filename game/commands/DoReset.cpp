#include "game/commands/DoReset.h"
#include "engine/core/World.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/LevelManager.h"
#include "framework/managers/PlayerData.h"
#include "game/DisposableObject.h"
#include "game/screens/UIHolder.h"

namespace Commands {

void DoReset::Execute() {
    Frameworks::Core::DelayedCaller::KillEvery();
    engine::World& world = engine::World::Current();
    for (DisposableObject* d : world.FindObjectsOfType<DisposableObject>()) world.Destroy(&d->gameObject());
    UIHolder* ui = uiHolder();
    ui->HideAll();
    ui->Reset();
    ui->Block();
    SetState(GameController::State::None);
    GameController::Instance->score = 0;
    auto& levels = *Frameworks::Managers::LevelManager::Instance;
    const int count = levels.levelCount();
    // C++'s % truncates toward zero, as the level rule asks; a level below 1
    // would give a negative index, so the remainder is brought into range.
    // Wide enough that level - 1 cannot overflow.
    long long index = count > 0 ? (static_cast<long long>(playerData().level) - 1) % count : 0;
    if (index < 0) index += count;
    levels.LoadLevel(static_cast<int>(index));
}

} // namespace Commands
