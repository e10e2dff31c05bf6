#pragma once
// Names the game's files, preferences and cloud nodes have always had. The file names
// begin with a slash: they are appended directly to the data folder.

#include <string_view>

namespace zr {

inline constexpr std::string_view kProgressFileName = "/DataSaveddd.json";
inline constexpr std::string_view kGridsFileName = "/mirvelaDadasa.json";
inline constexpr std::string_view kAccountFileName = "/account_Path.json";

inline constexpr std::string_view kPrefIndexAll = "MyIndexAllll";
inline constexpr std::string_view kPrefScore = "MyScor";
inline constexpr std::string_view kPrefSound = "MySound";

// Cloud tree: "levels" holds the grids record, "levels"/"level"/n grid n,
// "New_Data_Saved"/user ID a player's progress, "Message" the message record.
inline constexpr std::string_view kCloudLevels = "levels";
inline constexpr std::string_view kCloudLevel = "level";
inline constexpr std::string_view kCloudProgress = "New_Data_Saved";
inline constexpr std::string_view kCloudMessage = "Message";

}  // namespace zr
