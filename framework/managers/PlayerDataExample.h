#pragma once
#include "framework/managers/PlayerDataBase.h"

namespace Frameworks::Managers {

// A sample derived record: the base members, then "coin".
class PlayerDataExample : public PlayerDataBase {
public:
    int coin = 0;

    void WriteFields(nlohmann::ordered_json& out) const override;
    engine::Result<void> ReadFields(const nlohmann::json& in) override;
};

} // namespace Frameworks::Managers
