/*
 * Holds compile-time names and two tables over them, with no state and nothing to construct. Code
 * that has a number, such as a score index, goes through the leaderboards table, while the
 * achievement table serves as the list of identifiers a data file may use. A name and its place in
 * a table are separate things: changing the text changes the identifier, and moving an entry
 * changes what an index leads to.
 */
#pragma once
// The identifiers the game services know this game's achievements and leaderboards by. The name
// is the phone services' own; on this desktop build the local services client (achievements and
// best scores in the save database) takes them as they are, so each value is its own name.
#include <array>

namespace game {

// Every member is static and constexpr, so the class acts as a named scope and its tables can be
// used in constant expressions.
class GPGSIds final {
public:
    // Each of these texts is matched in full against the googlePlayId fields of achievements.json,
    // and GameConfig also uses it as the language key of the achievement's name. Changing one
    // therefore means changing the data file and the language file with it, or the checks at
    // loading stop the game.
    static constexpr const char* achievement_are_you_yolking = "achievement_are_you_yolking";
    static constexpr const char* achievement_scramble_the_riot_police = "achievement_scramble_the_riot_police";
    static constexpr const char* achievement_eggcellent = "achievement_eggcellent";
    static constexpr const char* achievement_the_poacher = "achievement_the_poacher";
    static constexpr const char* achievement_eggsterminate = "achievement_eggsterminate";
    static constexpr const char* achievement_cracking_work = "achievement_cracking_work";
    static constexpr const char* achievement_fried_or_scrambled = "achievement_fried_or_scrambled";
    static constexpr const char* achievement_eggsplosive = "achievement_eggsplosive";
    static constexpr const char* achievement_go_to_shell_tanks = "achievement_go_to_shell_tanks";
    static constexpr const char* achievement_eggceptional_shooting = "achievement_eggceptional_shooting";
    static constexpr const char* achievement_thats_all_yolks = "achievement_thats_all_yolks";
    static constexpr const char* achievement_an_eggspert_shooter = "achievement_an_eggspert_shooter";
    static constexpr const char* achievement_eggstraterrestrial = "achievement_eggstraterrestrial";
    static constexpr const char* achievement_beat_it_ninjas = "achievement_beat_it_ninjas";
    static constexpr const char* achievement_this_is_getting_eggciting = "achievement_this_is_getting_eggciting";

    // The bonus game takes place 0 in the table below, which is why each game level sits one place
    // above its own number.
    static constexpr const char* leaderboard_bonus_game = "leaderboard_bonus_game";
    // Game level 0, found at score index 1.
    static constexpr const char* leaderboard_plain_crazy = "leaderboard_plain_crazy";
    static constexpr const char* leaderboard_shooting_gallery = "leaderboard_shooting_gallery";
    static constexpr const char* leaderboard_the_clouds = "leaderboard_the_clouds";
    static constexpr const char* leaderboard_to_the_castle = "leaderboard_to_the_castle";
    static constexpr const char* leaderboard_the_castle = "leaderboard_the_castle";
    static constexpr const char* leaderboard_forest_critters = "leaderboard_forest_critters";
    static constexpr const char* leaderboard_the_mountains = "leaderboard_the_mountains";
    static constexpr const char* leaderboard_wartorn_sunset = "leaderboard_wartorn_sunset";
    static constexpr const char* leaderboard_the_beach = "leaderboard_the_beach";
    static constexpr const char* leaderboard_castle_meadow = "leaderboard_castle_meadow";
    static constexpr const char* leaderboard_the_desert = "leaderboard_the_desert";
    static constexpr const char* leaderboard_flying_high = "leaderboard_flying_high";
    static constexpr const char* leaderboard_purple_trees = "leaderboard_purple_trees";
    static constexpr const char* leaderboard_the_rainforest = "leaderboard_the_rainforest";
    // The last entry: game level 14, found at score index 15. A further level needs both a name
    // here and a larger table.
    static constexpr const char* leaderboard_the_riverbank = "leaderboard_the_riverbank";

    /// Leaderboard by score index: 0 is the bonus game, L + 1 is game level L.
    static constexpr std::array<const char*, 16> leaderboards{
        leaderboard_bonus_game,     leaderboard_plain_crazy,  leaderboard_shooting_gallery, leaderboard_the_clouds,
        leaderboard_to_the_castle,  leaderboard_the_castle,   leaderboard_forest_critters,  leaderboard_the_mountains,
        leaderboard_wartorn_sunset, leaderboard_the_beach,    leaderboard_castle_meadow,    leaderboard_the_desert,
        leaderboard_flying_high,    leaderboard_purple_trees, leaderboard_the_rainforest,   leaderboard_the_riverbank};

    // The identifiers an achievement record may carry. GameConfig searches this list by text and
    // refuses a record whose identifier is missing from it or already taken. The data file must
    // hold fifteen records, so with fifteen entries here each one ends up used exactly once. The
    // storage order comes from the data file, not from this table.
    static constexpr std::array<const char*, 15> achievementIds{achievement_are_you_yolking,
                                                                achievement_scramble_the_riot_police,
                                                                achievement_eggcellent,
                                                                achievement_the_poacher,
                                                                achievement_eggsterminate,
                                                                achievement_cracking_work,
                                                                achievement_fried_or_scrambled,
                                                                achievement_eggsplosive,
                                                                achievement_go_to_shell_tanks,
                                                                achievement_eggceptional_shooting,
                                                                achievement_thats_all_yolks,
                                                                achievement_an_eggspert_shooter,
                                                                achievement_eggstraterrestrial,
                                                                achievement_beat_it_ninjas,
                                                                achievement_this_is_getting_eggciting};
};

}  // namespace game
