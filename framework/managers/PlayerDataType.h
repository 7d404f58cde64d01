#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include "framework/managers/PlayerDataBase.h"
#include "framework/managers/PlayerData.h"

namespace Frameworks::Managers {

// A record type chosen in the scene: its qualified name and how to make a fresh
// record of it with its construction defaults. Default: PlayerData.
class PlayerDataType {
public:
    PlayerDataType() : PlayerDataType(Of<PlayerData>("Frameworks::Managers::PlayerData")) {}

    template <class T>
    static PlayerDataType Of(std::string qualifiedName) {
        static_assert(std::is_base_of_v<PlayerDataBase, T>, "a player record type derives from PlayerDataBase");
        return PlayerDataType(std::move(qualifiedName),
                              [] { return std::unique_ptr<PlayerDataBase>(std::make_unique<T>()); });
    }

    const std::string& Name() const { return _name; }
    std::unique_ptr<PlayerDataBase> Create() const { return _create(); }

private:
    using Factory = std::unique_ptr<PlayerDataBase> (*)();
    PlayerDataType(std::string name, Factory create) : _name(std::move(name)), _create(create) {}

    std::string _name;
    Factory _create;
};

} // namespace Frameworks::Managers
