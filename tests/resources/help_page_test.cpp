// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two editions of the help page, read back from the Qt resources of vantorel_resources.
// No Q_INIT_RESOURCE here: linking the library must be enough to find the files.

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct Edition {
  const char* name;
  const char* path;
  const char* ground;
  const char* otherGround;
  const char* defaultT;
  const char* otherDefaultT;
  const char* backKey;  // the key named for Back in the keyboard line
  bool financeToolsInIndex;
};

void PrintTo(const Edition& e, std::ostream* os) { *os << e.name; }

const Edition kEditions[] = {
    {"launcher", ":/help/launcher.html", "#FFE8CC", "#FFF5EB", "0.1", "1", "B", true},
    {"calculator", ":/help/calculator.html", "#FFF5EB", "#FFE8CC", "1", "0.1", "Backspace", false},
};

const char* const kFinanceTools[] = {
    "Loan",          "Lease", "Annuity / Installment Savings", "Present Value",
    "Savings / Bond / Draft / Note", "Mutual Financing (Gye)",
};

struct Section {
  const char* id;
  const char* heading;
  bool inIndex;
};

const Section kSections[] = {
    {"orlenta", "The Orlenta", true},
    {"formula", "Equation, function and formula", false},
    {"assist", "Assist", false},
    {"quen-vask-mode", "Quen Vask's Mode", false},
    {"kavo-sum", "Kavo Sum", true},
    {"equations", "Equations", true},
    {"statistics", "Statistics", true},
    {"unit-conversion", "Unit Conversion", true},
    {"finance", "Finance", true},
    {"readme", "Read Me", true},
};

std::string load(const char* path) {
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::vector<std::string> captures(const std::string& text, const std::regex& re) {
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    out.push_back((*it)[1].str());
  return out;
}

// The text from `open` to the first `close` after it; empty when `open` is missing.
std::string between(const std::string& text, const std::string& open, const std::string& close) {
  const auto start = text.find(open);
  if (start == std::string::npos) return {};
  const auto end = text.find(close, start + open.size());
  if (end == std::string::npos) return {};
  return text.substr(start + open.size(), end - start - open.size());
}

size_t count(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

class HelpPage : public ::testing::TestWithParam<Edition> {
 protected:
  void SetUp() override {
    page = load(GetParam().path);
    ASSERT_FALSE(page.empty()) << GetParam().path << " cannot be read from the resources";
  }
  std::string page;
};

TEST_P(HelpPage, EveryInternalLinkFindsItsAnchor) {
  const auto ids = captures(page, std::regex(R"(\bid="([^"]*)\")"));
  const std::set<std::string> idSet(ids.begin(), ids.end());
  EXPECT_EQ(idSet.size(), ids.size()) << "an id is used twice";

  const auto hrefs = captures(page, std::regex(R"(\bhref="([^"]*)\")"));
  size_t internal = 0;
  for (const auto& href : hrefs) {
    if (href.starts_with("#")) {
      ++internal;
      EXPECT_TRUE(idSet.contains(href.substr(1))) << "no anchor for " << href;
    } else {
      EXPECT_TRUE(href.starts_with("https://")) << "unexpected link " << href;
    }
  }
  EXPECT_GE(internal, std::size(kSections));
}

TEST_P(HelpPage, TitleAndColours) {
  const Edition& e = GetParam();
  EXPECT_EQ(between(page, "<title>", "</title>"), "Vantorel-Help");
  const std::string style = between(page, "<style>", "</style>");
  EXPECT_NE(style.find(std::string("background-color: ") + e.ground + ";"), std::string::npos);
  EXPECT_EQ(page.find(e.otherGround), std::string::npos);
  EXPECT_NE(style.find("color: #000099;"), std::string::npos);
  EXPECT_NE(style.find(R"(font-family: Verdana, Arial, "Comic Sans MS")"), std::string::npos);
  EXPECT_NE(style.find("a:link { color: blue; }"), std::string::npos);
  EXPECT_NE(style.find("a:visited { color: blue; }"), std::string::npos);
  EXPECT_NE(style.find("a:active { color: red; }"), std::string::npos);
}

TEST_P(HelpPage, DefaultT) {
  const Edition& e = GetParam();
  const std::string stated = "default T is <b>";
  EXPECT_EQ(count(page, stated + e.defaultT + "</b>"), 1u);
  EXPECT_EQ(count(page, stated + e.otherDefaultT + "</b>"), 0u);
}

TEST_P(HelpPage, KeyboardLineNamesTheBackKey) {
  const Edition& e = GetParam();
  const std::string line = between(page, R"(<li id="keyboard">)", "</li>");
  ASSERT_FALSE(line.empty());
  const std::string back = std::string(" ") + e.backKey + " for Back";
  EXPECT_NE(line.find(back), std::string::npos) << line;
  // "Backspace" appears in the calculator edition's keyboard line and nowhere else.
  const size_t inLine = count(line, "Backspace");
  EXPECT_EQ(inLine, std::string(e.backKey) == "Backspace" ? 1u : 0u);
  EXPECT_EQ(count(page, "Backspace"), inLine);
}

TEST_P(HelpPage, FinanceToolsInTheLauncherIndexOnly) {
  const Edition& e = GetParam();
  const std::string index = between(page, R"(<nav id="index">)", "</nav>");
  ASSERT_FALSE(index.empty());
  for (const char* tool : kFinanceTools) {
    const bool listed = index.find(std::string("\">") + tool + "</a>") != std::string::npos;
    EXPECT_EQ(listed, e.financeToolsInIndex) << tool;
    // Both editions describe every tool in the Finance section.
    EXPECT_NE(page.find(std::string(">") + tool), std::string::npos) << tool;
  }
}

TEST_P(HelpPage, EverySectionIsThereAndLeadsHome) {
  EXPECT_NE(page.find(R"(<h1 id="top">Vantorel</h1>)"), std::string::npos);
  const std::string index = between(page, R"(<nav id="index">)", "</nav>");
  size_t previous = 0;
  for (const Section& s : kSections) {
    const std::string open = std::string("<h2 id=\"") + s.id + "\">" + s.heading + "</h2>";
    const auto at = page.find(open);
    ASSERT_NE(at, std::string::npos) << open;
    EXPECT_GT(at, previous) << s.id << " out of order";
    previous = at;
    std::string body = between(page.substr(at), open, "</section>");
    body.erase(body.find_last_not_of(" \n") + 1);
    EXPECT_TRUE(body.ends_with(R"(<p><a href="#top">HOME</a></p>)")) << s.id;
    EXPECT_EQ(index.find(std::string("href=\"#") + s.id + "\"") != std::string::npos, s.inIndex)
        << s.id;
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, HelpPage, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
