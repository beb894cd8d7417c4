/*
 * Recognises a running game by the names of its processes. findRunningGame goes through the
 * process list and passes each name to matchGameExecutable, which folds its letter case, sets
 * aside an ".exe" ending and scans the table from the top until a row fits. Only the process's
 * name is folded, so a row must be written in lower case or it can never match. Several rows may
 * share one display name. The views handed out point at string literals, so they outlive the
 * process list and the local copies.
 */
#include "src/portable/game_table.h"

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

constexpr std::string_view kExe = ".exe";

// Removes one ending at most, and only in lower case, so a process name has to go through
// lowerForTable first. The size test comes before the subtraction, which would otherwise wrap
// around for a name shorter than four characters. The result is a view into `name` and lives no
// longer than its text.
std::string_view withoutExe(std::string_view name) {
  return name.size() >= kExe.size() && name.substr(name.size() - kExe.size()) == kExe
             ? name.substr(0, name.size() - kExe.size())
             : name;
}

// The lower-case form of `name` as far as a comparison with the table can
// tell: every row is ASCII, and of all characters outside ASCII only the
// Kelvin sign has a lower-case form (k) made of ASCII alone. Other characters
// stay as they are and so never equal a row.
std::string lowerForTable(std::string_view name) {
  static constexpr std::string_view kKelvin = "\xE2\x84\xAA";
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c >= 'A' && c <= 'Z') {
      // Plain ASCII arithmetic, so the result does not depend on the C locale: 'D' - 'A' + 'a' is
      // 'd'.
      out += char(c - 'A' + 'a');
    } else if (name.substr(i, kKelvin.size()) == kKelvin) {
      out += 'k';
      // The sign takes three bytes in UTF-8. This skips two of them and the loop's own step the
      // third, so none of its bytes is copied.
      i += kKelvin.size() - 1;
    } else {
      out += c;
    }
  }
  return out;
}

// Compares exactly, so the caller passes a name already in lower case and without an ending.
bool isNativeProgram(std::string_view bareName) {
  for (const std::string_view name : native_game_programs) {
    if (bareName == name) return true;
  }
  return false;
}

}  // namespace

// Each the name of the game's native Linux program, and the row's own name
// without ".exe".
const std::array<std::string_view, 7> native_game_programs{{
    "dota2",
    "cs2",
    "stellaris",
    "eu4",
    "hoi4",
    "ck3",
    "factorio",
}};

// "CS2.exe" is folded to "cs2.exe", cut to "cs2" and found at the row "cs2.exe", whichever rule
// `bare` sets. Plain "cs2" reaches the same row under NativeRowsOnly because it is listed as a
// native program, while "ark" is turned away there and matches only under AnyRow. An empty name
// matches no row.
std::optional<GameExecutable> matchGameExecutable(std::string_view processName, BareNames bare) {
  const std::string lower = lowerForTable(processName);
  // A view into `lower`, which must therefore stay alive and unchanged until the scan is over.
  const std::string_view withoutEnding = withoutExe(lower);
  // Equal lengths mean that nothing was cut off, so the name came without the ending.
  const bool bareName = withoutEnding.size() == lower.size();
  // This has to come before the scan, which compares names without their endings and would accept
  // a bare name for any row. A name that does carry ".exe" skips the test, so a Windows program
  // running on another system is still recognised.
  if (bareName && bare == BareNames::NativeRowsOnly && !isNativeProgram(lower)) return std::nullopt;
  for (const GameExecutable &row : game_executables) {
    // The row is returned as a copy, but its two views still refer to the table's literals.
    if (lower == row.executable || withoutEnding == withoutExe(row.executable)) return row;
  }
  return std::nullopt;
}

// The order of the processes decides, not the order of the table: if the first process matches the
// last row and the second process the first row, the first process is reported. Within a process
// its names are tried in their stored order. An empty list gives nullopt.
std::optional<RunningGame> findRunningGame(const std::vector<platform::ProcessEntry> &processes, BareNames bare) {
  for (const platform::ProcessEntry &process : processes) {
    for (const std::string &name : process.names) {
      // The name is reported with its original letter case, since folding happens on a copy inside
      // the match.
      if (const auto row = matchGameExecutable(name, bare)) return RunningGame{name, row->gameName};
    }
  }
  return std::nullopt;
}

}  // namespace brivan
