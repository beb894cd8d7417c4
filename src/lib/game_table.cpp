/*
 * Maps process names to game titles through a fixed table of lower-case executable names.
 * matchGameExecutable lowers the name, compares it with and without ".exe", and returns the first
 * fitting row, so row order matters only if two rows share a name. A bare name, one without
 * ".exe", can be limited to the programs in native_game_programs. The table's length comes from
 * kGameExecutableCount, so adding or removing a row means changing that count too.
 */
#include "src/lib/game_table.h"

namespace brivan {

// clang-format off
const std::array<GameExecutable, kGameExecutableCount> game_executables{{
    {"leagueclient.exe", "League of Legends"},
    {"league of legends.exe", "League of Legends"},
    {"riotclientux.exe", "Riot Client"},
    {"dota2.exe", "Dota 2"},
    {"heroesofthestorm_x64.exe", "Heroes of the Storm"},
    {"smite.exe", "SMITE 2"},
    {"valorant-win64-shipping.exe", "Valorant"},
    {"valorant.exe", "Valorant"},
    {"cs2.exe", "Counter-Strike 2"},
    {"csgo.exe", "Counter-Strike: GO"},
    {"overwatch.exe", "Overwatch 2"},
    {"r5apex.exe", "Apex Legends"},
    {"fortniteclient-win64-shipping.exe", "Fortnite"},
    {"fortniteclient-win64-shipping_be.exe", "Fortnite"},
    {"cod.exe", "Call of Duty"},
    {"rainbowsix.exe", "Rainbow Six Siege"},
    {"r6-siege.exe", "Rainbow Six Siege"},
    {"tf2_win64.exe", "Team Fortress 2"},
    {"hl2.exe", "Half-Life 2"},
    {"insurgency_sandstorm.exe", "Insurgency: Sandstorm"},
    {"squad.exe", "Squad"},
    {"helldivers2.exe", "Helldivers 2"},
    {"deadlock.exe", "Deadlock"},
    {"pubg.exe", "PUBG: Battlegrounds"},
    {"tslgame.exe", "PUBG: Battlegrounds"},
    {"rustclient.exe", "Rust"},
    {"minecraft.exe", "Minecraft"},
    {"javaw.exe", "Minecraft"},
    {"minecraftlauncher.exe", "Minecraft"},
    {"terraria.exe", "Terraria"},
    {"valheim.exe", "Valheim"},
    {"palworld-win64-shipping.exe", "Palworld"},
    {"enshrouded.exe", "Enshrouded"},
    {"subnautica.exe", "Subnautica"},
    {"theforest.exe", "The Forest"},
    {"sonsoftheforest.exe", "Sons of the Forest"},
    {"ark.exe", "ARK: Survival Evolved"},
    {"arkascended.exe", "ARK: Survival Ascended"},
    {"7daystodie.exe", "7 Days to Die"},
    {"projectzomboid64.exe", "Project Zomboid"},
    {"rocketleague.exe", "Rocket League"},
    {"forzahorizon5.exe", "Forza Horizon 5"},
    {"forzahorizon4.exe", "Forza Horizon 4"},
    {"f1_24.exe", "F1 24"},
    {"eldenring.exe", "Elden Ring"},
    {"darksoulsiii.exe", "Dark Souls III"},
    {"baldursgate3.exe", "Baldur's Gate 3"},
    {"bg3.exe", "Baldur's Gate 3"},
    {"cyberpunk2077.exe", "Cyberpunk 2077"},
    {"witcher3.exe", "The Witcher 3"},
    {"hogwartslegacy.exe", "Hogwarts Legacy"},
    {"starfield.exe", "Starfield"},
    {"diablo iv.exe", "Diablo IV"},
    {"pathofexile_x64.exe", "Path of Exile"},
    {"pathofexile.exe", "Path of Exile"},
    {"gta5.exe", "GTA V"},
    {"rdr2.exe", "Red Dead Redemption 2"},
    {"skyrim.exe", "The Elder Scrolls V: Skyrim"},
    {"skyrimse.exe", "Skyrim Special Edition"},
    {"wow.exe", "World of Warcraft"},
    {"ffxiv_dx11.exe", "Final Fantasy XIV"},
    {"gw2-64.exe", "Guild Wars 2"},
    {"lostark.exe", "Lost Ark"},
    {"newworld.exe", "New World"},
    {"blackdesertonline.exe", "Black Desert Online"},
    {"stellaris.exe", "Stellaris"},
    {"eu4.exe", "Europa Universalis IV"},
    {"hoi4.exe", "Hearts of Iron IV"},
    {"ck3.exe", "Crusader Kings III"},
    {"civ6.exe", "Civilization VI"},
    {"civ7.exe", "Civilization VII"},
    {"aoe2de_s.exe", "Age of Empires II"},
    {"starcraft ii.exe", "StarCraft II"},
    {"totalwarhammer3.exe", "Total War: Warhammer III"},
    {"hearthstone.exe", "Hearthstone"},
    {"phasmophobia.exe", "Phasmophobia"},
    {"lethalcompany.exe", "Lethal Company"},
    {"devour.exe", "DEVOUR"},
    {"deadbydaylight-win64-shipping.exe", "Dead by Daylight"},
    {"among us.exe", "Among Us"},
    {"fallguys_client.exe", "Fall Guys"},
    {"genshinimpact.exe", "Genshin Impact"},
    {"yuanshen.exe", "Genshin Impact"},
    {"starrailbase.exe", "Honkai: Star Rail"},
    {"zenaborealnarratorsequence.exe", "Zenless Zone Zero"},
    {"wutheringwaves.exe", "Wuthering Waves"},
    {"warframe.x64.exe", "Warframe"},
    {"destiny2.exe", "Destiny 2"},
    {"satisfactory.exe", "Satisfactory"},
    {"factorio.exe", "Factorio"},
    {"stardew valley.exe", "Stardew Valley"},
    {"deeprockgalactic-win64-shipping.exe", "Deep Rock Galactic"},
    {"sea of thieves.exe", "Sea of Thieves"},
    {"grounded.exe", "Grounded"},
    {"noita.exe", "Noita"},
    {"risk of rain 2.exe", "Risk of Rain 2"},
    {"hadesii.exe", "Hades II"},
    {"celeste.exe", "Celeste"},
    {"hollowknight.exe", "Hollow Knight"},
}};
// clang-format on

namespace {

// Takes off one ".exe" at most. The test is case-sensitive, so callers pass names already in lower
// case.
QString withoutExe(const QString &name) {
  return name.endsWith(QLatin1String(".exe")) ? name.chopped(4) : name;
}

// Expects a lower-case name without ".exe" and compares it whole. An entry in native_game_programs
// must therefore be written in that form, or it never matches.
bool isNativeProgram(const QString &bareName) {
  for (const std::string_view name : native_game_programs) {
    if (bareName == QLatin1String(name.data(), qsizetype(name.size()))) return true;
  }
  return false;
}

}  // namespace

// Each the name of the game's native Linux program, and the row's own name
// without ".exe".
const std::array<std::string_view, 7> native_game_programs{{
    "dota2", "cs2", "stellaris", "eu4", "hoi4", "ck3", "factorio",
}};

// Only whole names match, never parts: "CS2.exe" becomes "cs2.exe" and finds Counter-Strike 2,
// while "cs2_helper.exe" finds nothing. The row is returned by value, and nullopt means that the
// name is unknown or was refused as a bare name.
std::optional<GameExecutable> matchGameExecutable(const QString &processName, BareNames bare) {
  // Lowering must come first, since the table, the native list and the ".exe" test all work in
  // lower case.
  const QString lower = processName.toLower();
  const QString withoutEnding = withoutExe(lower);
  // If removing the ending changed nothing, the name had none.
  const bool bareName = withoutEnding == lower;
  // Under NativeRowsOnly, "squad" stops here although the table has "squad.exe", while "cs2" goes
  // on because it is listed as native. Names that end in ".exe" are not affected by this mode.
  if (bareName && bare == BareNames::NativeRowsOnly && !isNativeProgram(lower)) return std::nullopt;
  for (const GameExecutable &row : game_executables) {
    const QString exe = QString::fromUtf8(row.executable.data(), qsizetype(row.executable.size()));
    // The second comparison lets a bare name reach its row: "factorio" equals "factorio.exe"
    // without its ending. Whether a bare name may match at all was settled above, so the loop
    // needs no further check of the mode.
    if (lower == exe || withoutEnding == withoutExe(exe)) return row;
  }
  return std::nullopt;
}

}  // namespace brivan
