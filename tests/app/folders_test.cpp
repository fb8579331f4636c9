// SPDX-License-Identifier: MIT
// The tree keeps its shape: folders include only what lies below them, only a host's own folder
// includes its library's headers, and no game code chooses a host with the preprocessor.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every folder of ours that holds code, and the folders its files may include from.
const std::map<std::string, std::set<std::string>>& Allowed() {
  static const std::set<std::string> pc = {"platform", "platform/devices"};
  static const auto with = [](std::set<std::string> more) {
    more.insert(pc.begin(), pc.end());
    return more;
  };
  static const std::map<std::string, std::set<std::string>> allowed = {
      {"platform", pc},
      {"platform/devices", pc},
      {"platform/output", with({"platform/output", "platform/keys"})},
      {"platform/keys", with({"platform/keys"})},
      {"platform/trace", with({"platform/trace", "platform/output", "platform/keys"})},
      {"platform/headless", with({"platform/headless", "platform/trace"})},
      {"platform/live",
       with({"platform/live", "platform/trace", "platform/output", "platform/keys"})},
      {"platform/sdl", with({"platform/sdl", "platform/live", "platform/trace", "platform/output",
                             "platform/keys"})},
      {"platform/speech", with({"platform/speech"})},
      {"platform/web", with({"platform/web", "platform/live", "platform/trace", "platform/output",
                             "platform/keys"})},
      {"platform/web/page", {}},  // the page's script: it includes nothing of ours
      {"board", with({"board"})},
      {"computer", with({"computer", "board"})},
      {"input", with({"input", "board"})},
      {"game", with({"game", "board", "computer", "input"})},
      // What the screen shows, told in words: it reads the board, and says it through speech.
      {"narration", with({"narration", "board", "platform/speech"})},
  };
  return allowed;
}

struct Source {
  std::string folder;
  std::string path;
  std::string text;
};

std::vector<Source> Sources() {
  std::vector<Source> sources;
  const fs::path root(VELT_SOURCE_DIR);
  for (const char* top : {"app", "game", "board", "computer", "input", "narration", "platform"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".js")) continue;
      std::ifstream file(entry.path());
      sources.push_back({fs::relative(entry.path().parent_path(), root).string(),
                         fs::relative(entry.path(), root).string(),
                         {std::istreambuf_iterator<char>(file), {}}});
    }
  }
  return sources;
}

// The platform is the PC, not the game: where the squares lie, what colour a disc is and what
// the game writes are the board's to say (board/geometry.h, board/texts.h).
TEST(Folders, ThePlatformKnowsNothingOfTheGame) {
  const std::regex game(
      R"re(10 \+ 21|4 \+ 18|SquareX|kPlayerCode|kComputerCode|"\s*(YOU|COM|MOVE):|GO AGAIN|NOT A |HEADS)re");
  for (const Source& source : Sources()) {
    if (!source.folder.starts_with("platform")) continue;
    std::smatch found;
    EXPECT_FALSE(std::regex_search(source.text, found, game))
        << source.path << " knows the game: " << found.str();
  }
}

TEST(Folders, IncludeOnlyWhatLiesBelowThem) {
  const std::regex ours(R"re(#include "([a-z_]+(/[a-z_]+)*)/[a-z_]+\.h")re");
  const std::vector<Source> sources = Sources();
  ASSERT_GT(sources.size(), 50u) << "the sources are not where they were";
  for (const Source& source : sources) {
    if (source.folder == "app") continue;  // the entries put everything together
    const auto allowed = Allowed().find(source.folder);
    ASSERT_NE(allowed, Allowed().end()) << "a folder nobody placed: " << source.folder;
    for (auto it = std::sregex_iterator(source.text.begin(), source.text.end(), ours);
         it != std::sregex_iterator(); ++it) {
      EXPECT_TRUE(allowed->second.count((*it)[1].str()))
          << source.path << " includes " << (*it)[0].str();
    }
  }
}

TEST(Folders, OnlyAHostIncludesItsLibraryAndNoCodeChoosesAHost) {
  const std::vector<std::pair<std::regex, std::string>> host_headers = {
      {std::regex(R"(#include <SDL[^>]*>|#include <X11/|#include <alsa/)"), "platform/sdl"},
      {std::regex(R"(#include <emscripten)"), "platform/web"},
      {std::regex(R"(#include <speech-dispatcher/)"), "platform/speech"},
  };
  const std::regex chooses(R"(#\s*if(def|ndef)?\s*\(?\s*(defined\s*\(\s*)?(VELT_|__EMSCRIPTEN__))");
  for (const Source& source : Sources()) {
    for (const auto& [header, home] : host_headers) {
      if (source.folder != home) {
        EXPECT_FALSE(std::regex_search(source.text, header)) << source.path;
      }
    }
    EXPECT_FALSE(std::regex_search(source.text, chooses)) << source.path << " chooses a host";
  }
}

}  // namespace
