// The string table against the game's own content folder: every Chinese text a scene file
// or template writes, and every target's name the briefing types, has its entry with an
// English form free of Chinese; no two entries share a form, so a label can be told which
// text it shows in either language; scripts' texts are looked up by id.

#include "game/text/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/utf8.h"

namespace sw::game {
namespace {

namespace fs = std::filesystem;

bool hasChinese(std::string_view text) {
    for (const char32_t c : decodeUtf8(text))
        if ((c >= 0x3000 && c <= 0x303F) || (c >= 0x4E00 && c <= 0x9FFF) ||
            (c >= 0xFF00 && c <= 0xFFEF))
            return true;
    return false;
}

void collectTexts(const nlohmann::json& node, const std::string& file,
                  std::map<std::string, std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "text" && value.is_string() && hasChinese(value.get<std::string>()))
                out.emplace(value.get<std::string>(), file);
            collectTexts(value, file, out);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) collectTexts(value, file, out);
    }
}

// The Chinese texts of every file of the content folder, with a file that writes each, and
// the names of the templates of things the briefing names (targets and fighters).
std::map<std::string, std::string> contentTexts() {
    std::map<std::string, std::string> texts;
    const fs::path content = fs::path(STRIKEWING_SOURCE_DIR) / "content";
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, true, true);
        const std::string file = fs::relative(entry.path(), content).string();
        collectTexts(json, file, texts);
        // The targets' templates are named in Chinese (their shared parts are not).
        const std::string stem = entry.path().stem().string();
        if (stem.rfind("target_", 0) == 0 || stem == "enemy_fighter")
            if (const std::string name = json["object"]["name"].get<std::string>();
                hasChinese(name))
                texts.emplace(name, file);
    }
    return texts;
}

TEST(StringTable, EveryChineseTextOfTheContentHasItsEnglish) {
    const std::map<std::string, std::string> texts = contentTexts();
    ASSERT_GT(texts.size(), 50u);
    for (const auto& [written, file] : texts) {
        SCOPED_TRACE(file + ": " + written);
        const Text* entry = findText(written);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->zh, written);
        EXPECT_FALSE(entry->en.empty());
        EXPECT_FALSE(hasChinese(entry->en));
        EXPECT_EQ(inLanguage(written, Language::English), entry->en);
        EXPECT_EQ(inLanguage(entry->en, Language::Chinese), written) << "and back";
    }
}

TEST(StringTable, NoTwoEntriesShareAFormAndScriptsTextsHaveTheirEnglish) {
    std::set<std::string_view> forms;
    const auto add = [&](const Text& t) {
        EXPECT_TRUE(forms.insert(t.zh).second) << t.zh;
        EXPECT_TRUE(forms.insert(t.en).second) << t.en;
        EXPECT_FALSE(hasChinese(t.en)) << t.en;
        EXPECT_FALSE(t.en.empty()) << t.zh;
        EXPECT_EQ(findText(t.zh), &t) << t.zh;
        EXPECT_EQ(findText(t.en), &t) << t.en;
    };
    for (int id = 0; id < static_cast<int>(TextId::Count); ++id) add(text(static_cast<TextId>(id)));
    for (const Text& t : sceneTexts()) add(t);
    EXPECT_EQ(say(TextId::Seconds, Language::Chinese), " 秒");
    EXPECT_EQ(say(TextId::Seconds, Language::English), " s");
}

TEST(StringTable, TextsOutsideTheTableStayAsTheyAre) {
    for (const char* other : {"", "STRIKEWING", "1", "  0", "0 km", "+", "开始游戏 ", "Play "}) {
        EXPECT_EQ(findText(other), nullptr) << other;
        EXPECT_EQ(inLanguage(other, Language::English), other);
        EXPECT_EQ(inLanguage(other, Language::Chinese), other);
    }
}

}  // namespace
}  // namespace sw::game
