#pragma once
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/StaticRef.h"
#include "engine/tween/Tween.h"
#include "framework/core/GameControllerBase.h"

class UIHolder;
class Knife;
class KnifeGuide;
class KnifeIconHolder;
class Level;
namespace Frameworks::Managers {
class PlayerData;
}
namespace Frameworks::Components::Cameras {
class GameCamera;
}

// The knife game's controller: takes knives into the hand, turns the aim
// with the drag, throws on release, and judges clear and failure each frame.
class GameController : public Frameworks::Components::Games::GameControllerBase {
public:
    enum class State { None = 0, Home = 1, Playing = 2, Cleared = 3, Died = 4 };
    struct Events {
        static inline engine::StaticEvent<> DoReset{"GameController.Events.DoReset"};
        static inline engine::StaticEvent<> DoStartHome{"GameController.Events.DoStartHome"};
        static inline engine::StaticEvent<> DoStartLevel{"GameController.Events.DoStartLevel"};
        static inline engine::StaticEvent<> OnDied{"GameController.Events.OnDied"};
        static inline engine::StaticEvent<> DoContinueLevel{"GameController.Events.DoContinueLevel"};
        static inline engine::StaticEvent<> OnLevelClear{"GameController.Events.OnLevelClear"};
        static inline engine::StaticEvent<> DoNextLevel{"GameController.Events.DoNextLevel"};
    };

    static inline engine::StaticRef<GameController> Instance;

    engine::Ref<UIHolder> uiHolder;
    engine::Ref<Frameworks::Components::Cameras::GameCamera> gameCamera;
    engine::Ref<Knife> knifePrefab;
    engine::Ref<KnifeGuide> knifeGuide;
    engine::Ref<KnifeIconHolder> knifeIconHolder;
    State state = State::None;
    int score = 0;

    Frameworks::Managers::PlayerData& playerData() const;
    Level* currentLevel() const;
    bool isHolding() const;

    // Takes a new knife into the hand, if none is held.
    void HoldKnife();
    // Throws the held knife, if one is held.
    void ThrowKnife();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ShowStock();
    engine::Ref<Knife> knifeHolding;
    // The guide's fade-in for the knife in the hand; a throw ends it, so the guide shows only while held.
    engine::Tween _guideFade;
};
