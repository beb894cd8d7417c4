/*
 * Tests how ".env" files are parsed, found and loaded into the process environment. The parse
 * cases work on plain strings, while the find and load cases build a scratch tree on disk. Loading
 * starts from the working directory, so those tests write the file, prepare the variables, enter a
 * directory and then load, in that order. Environment changes are not undone afterwards, so a test
 * that needs a variable unset clears it itself.
 */
#include "src/core/dotenv.h"
#include "src/app/app_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using brivan::dotenv::Pair;

namespace {

// A scratch tree under the system's temp dir; the working directory is moved
// into it for the test and restored afterwards.
class ScratchTree {
 public:
  ScratchTree() {
    // mkdtemp writes the final name into its argument, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/brivan-dotenv-XXXXXX";
    root_ = mkdtemp(pattern);
    // Noted before a test can call `enter`, so the destructor knows where to return.
    previous_ = fs::current_path();
  }
  ~ScratchTree() {
    // The process leaves the tree before it is deleted; otherwise its working directory would be
    // gone and later relative paths would fail.
    fs::current_path(previous_);
    fs::remove_all(root_);
  }
  fs::path dir(const std::string &rel) const {
    // Creates the directory as a side effect, so `enter` and the find test can name paths that do
    // not exist yet.
    fs::create_directories(root_ / rel);
    return root_ / rel;
  }
  void write(const std::string &rel, const std::string &content) const {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << content;
  }
  void enter(const std::string &rel) const { fs::current_path(dir(rel)); }
  const fs::path &root() const { return root_; }

 private:
  fs::path root_;
  fs::path previous_;
};

std::string env(const char *name) {
  const char *v = std::getenv(name);
  // The marker keeps an unset variable distinct from one set to an empty string.
  return v ? v : "<unset>";
}

}  // namespace

TEST(DotenvParse, LinesAndStops) {
  struct Case {
    const char *name;
    std::string content;
    std::vector<std::pair<std::string, std::string>> expected;
  };
  // A bad line ends the parse but keeps the pairs before it. Double quotes turn \n into a line
  // break, single quotes leave it as two characters, and a # after a space begins a comment.
  const Case cases[] = {
      {"plain pairs", "A=1\nB=two\n", {{"A", "1"}, {"B", "two"}}},
      {"byte order mark skipped", "\xEF\xBB\xBF" "A=1\n", {{"A", "1"}}},
      {"comments, blanks, export, CRLF", "# c\n\nexport A=1\r\nB = x # note\n", {{"A", "1"}, {"B", "x"}}},
      {"quotes and escapes", "A=\"a b\\n\"\nB='c \\n'\n", {{"A", "a b\n"}, {"B", "c \\n"}}},
      {"empty value", "A=\n", {{"A", ""}}},
      {"malformed second line ends loading", "A=1\nnot a pair\nB=2\n", {{"A", "1"}}},
      {"unterminated quote ends loading", "A=1\nB=\"open\nC=3\n", {{"A", "1"}}},
      {"bad name ends loading", "1A=1\nB=2\n", {}},
  };
  for (const Case &c : cases) {
    std::vector<std::pair<std::string, std::string>> got;
    for (const Pair &p : brivan::dotenv::parse(c.content)) got.emplace_back(p.name, p.value);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(DotenvFind, SearchesUpwardsPastDirectories) {
  ScratchTree tree;
  tree.write(".env", "X=1\n");
  tree.dir("a/b/.env");  // a directory of that name is passed over
  // The search passes a/b, where the name belongs to a directory, then a, which has none, and ends
  // at the file in the root.
  const auto found = brivan::dotenv::find(tree.dir("a/b"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, tree.root() / ".env");
}

TEST(DotenvLoad, OnlyIfUnsetAndStopsAtFirstError) {
  ScratchTree tree;
  tree.write(".env",
             "BRIVAN_T_FIRST=from-file\n"
             "BRIVAN_T_KEPT=from-file\n"
             "this line is broken\n"
             "BRIVAN_T_AFTER=from-file\n");
  ::setenv("BRIVAN_T_KEPT", "from-process", 1);
  ::unsetenv("BRIVAN_T_FIRST");
  ::unsetenv("BRIVAN_T_AFTER");
  tree.enter("deep/er");  // two levels below the file

  brivan::dotenv::loadFromWorkingDirectory();

  EXPECT_EQ(env("BRIVAN_T_FIRST"), "from-file");
  EXPECT_EQ(env("BRIVAN_T_KEPT"), "from-process");
  // The name stands after the broken line, so it stays unset although its own line is well formed.
  EXPECT_EQ(env("BRIVAN_T_AFTER"), "<unset>");
}

TEST(DotenvLoad, ReplacesAValueThatIsNotValidUtf8) {
  ScratchTree tree;
  tree.write(".env", "BRIVAN_T_BROKEN=fixed\n");
  ::setenv("BRIVAN_T_BROKEN", "\xff\xfe", 1);
  // An empty relative path stands for the root of the tree, where the file is.
  tree.enter("");
  brivan::dotenv::loadFromWorkingDirectory();
  // A set variable normally wins over the file; one whose bytes are not valid UTF-8 is treated as
  // if it were unset.
  EXPECT_EQ(env("BRIVAN_T_BROKEN"), "fixed");
}

TEST(DotenvLoad, KeepsAValidValueThatHoldsTheReplacementCharacter) {
  ScratchTree tree;
  // Guards against spotting broken values by looking for U+FFFD after decoding: that would also
  // hit this valid value and overwrite it.
  tree.write(".env", "BRIVAN_T_MARK=fixed\n");
  ::setenv("BRIVAN_T_MARK",
           "a\xEF\xBF\xBD"
           "b",
           1);  // U+FFFD, spelled out: valid UTF-8
  tree.enter("");
  brivan::dotenv::loadFromWorkingDirectory();
  EXPECT_EQ(env("BRIVAN_T_MARK"),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(DotenvLoad, NeverOverridesTheWebViewArguments) {
  ScratchTree tree;
  tree.write(".env", std::string(brivan::kWebviewArgumentsVariable) + "=--from-file\n");
  // The entry sets the variable before ".env" is read.
  ::setenv(brivan::kWebviewArgumentsVariable, brivan::kWebviewArguments, 1);
  tree.enter("");
  brivan::dotenv::loadFromWorkingDirectory();
  EXPECT_EQ(env(brivan::kWebviewArgumentsVariable), brivan::kWebviewArguments);
}

TEST(DotenvNames, TheMachineryIsRefused) {
  // The allowed rows mark the edges of the rule. PATHS and HOMEPAGE only begin like refused names,
  // MY_LD_PRELOAD holds one in the middle, QTX lacks the underscore, and qt_lower differs in case.
  const std::pair<const char *, bool> cases[] = {
      {"QTWEBENGINE_REMOTE_DEBUGGING", false},
      {"QTWEBENGINE_CHROMIUM_FLAGS", false},
      {"QTWEBENGINE_DISABLE_SANDBOX", false},
      {"QT_QPA_PLATFORM", false},
      {"LD_PRELOAD", false},
      {"LD_LIBRARY_PATH", false},
      {"GTK_MODULES", false},
      {"GIO_EXTRA_MODULES", false},
      {"DBUS_SESSION_BUS_ADDRESS", false},
      {"XDG_CONFIG_HOME", false},
      {"PATH", false},
      {"HOME", false},
      {"DISPLAY", false},
      {"WAYLAND_DISPLAY", false},
      {"BRIVAN_API", true},
      {"PATHS", true},
      {"QTX", true},
      {"MY_LD_PRELOAD", true},
      {"HOMEPAGE", true},
      {"qt_lower", true},
  };
  for (const auto &[name, allowed] : cases) EXPECT_EQ(brivan::dotenv::mayLoad(name), allowed) << name;
}

TEST(DotenvLoad, RefusedNamesAreIgnoredAndTheRestLoadsAsBefore) {
  ScratchTree tree;
  tree.write("a/.env", "BRIVAN_T_NEAR=near\n");
  tree.write(".env", "BRIVAN_T_FAR=far\n");
  // Refused and allowed names alternate, so the test can tell skipping a name from ending the
  // load, which is what a malformed line does.
  tree.write("a/b/.env",
             "QTWEBENGINE_REMOTE_DEBUGGING=0.0.0.0:9222\n"
             "QTWEBENGINE_CHROMIUM_FLAGS=--disable-web-security\n"
             "LD_PRELOAD=/tmp/evil.so\n"
             "BRIVAN_T_BEFORE=1\n"
             "XDG_CONFIG_HOME=/tmp/elsewhere\n"
             "BRIVAN_T_AFTER=2\n");
  for (const char *name : {"QTWEBENGINE_REMOTE_DEBUGGING", "QTWEBENGINE_CHROMIUM_FLAGS", "LD_PRELOAD", "BRIVAN_T_BEFORE",
                           "BRIVAN_T_AFTER", "BRIVAN_T_NEAR", "BRIVAN_T_FAR"}) {
    ::unsetenv(name);
  }
  // The surrounding session may have set this one, so its value is noted and compared instead of
  // being cleared.
  const std::string configHome = env("XDG_CONFIG_HOME");
  // The starting directory has no file of its own; the nearest one is a level up, in a/b.
  tree.enter("a/b/c");

  brivan::dotenv::loadFromWorkingDirectory();

  EXPECT_EQ(env("QTWEBENGINE_REMOTE_DEBUGGING"), "<unset>");
  EXPECT_EQ(env("QTWEBENGINE_CHROMIUM_FLAGS"), "<unset>");
  EXPECT_EQ(env("LD_PRELOAD"), "<unset>");
  EXPECT_EQ(env("XDG_CONFIG_HOME"), configHome);
  // The pairs around the refused ones still load, from the nearest file only.
  EXPECT_EQ(env("BRIVAN_T_BEFORE"), "1");
  EXPECT_EQ(env("BRIVAN_T_AFTER"), "2");
  EXPECT_EQ(env("BRIVAN_T_NEAR"), "<unset>");
  EXPECT_EQ(env("BRIVAN_T_FAR"), "<unset>");
}
