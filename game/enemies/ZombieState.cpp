/*
 * Enters the zombie states and the hit body parts in the type registry as tables that pair a name
 * with a number. Both tables are written out by hand and repeat the enums of the header, so a
 * value that is added, renamed or renumbered has to change in both places.
 */
#include "game/enemies/ZombieState.h"
#include "engine/Registry.h"

namespace game
{
void RegisterZombieEnums(engine::TypeRegistry& r)
{
    r.Enum<ZombieState>("ZombieState", {{"idle", 0},
                                        {"Following", 1},
                                        {"Hit", 2},
                                        {"Attack", 3},
                                        {"Death", 4},
                                        {"Down", 5},
                                        {"Standing", 6},
                                        {"RunAway", 7},
                                        {"Wander", 8},
                                        {"Dancing", 9}});
    // The value none sits at 6, inside the range, so LArm (7) to RFoot (10) are real parts too; a
    // test for "below none" would miss them.
    r.Enum<TargetBodyPart>("TargetBodyPart", {{"Body", 0},
                                              {"Head", 1},
                                              {"LUpArm", 2},
                                              {"LLowArm", 3},
                                              {"RUpArm", 4},
                                              {"RLowArm", 5},
                                              {"none", 6},
                                              {"LArm", 7},
                                              {"RArm", 8},
                                              {"LFoot", 9},
                                              {"RFoot", 10}});
}
} // namespace game
