// Store links: which URLs may be opened, the settings that name them, and the openers.

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "game/menu/menu_settings.hpp"
#include "game/menu/store_links.hpp"
#include "game/menu/url_opener.hpp"
#include "menu_fixture.hpp"

using menu_test::MenuRun;

namespace {

// Follows a store link from settings text to the program that opens it. The parser turns text into
// optional URLs, StoreLinks lays those over its defaults, and a button press checks the URL before
// handing it to the current UrlOpener. The parser itself does not judge schemes, so that check at
// the press is what stops a bad link. Tests that build no MenuRun switch the log capture on and
// clear it themselves, since they count messages in a log shared by the whole process.
TEST(WebUrl, OnlyHttpAndHttpsWithAHost) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://store.example/app?id=1#top", true},
      {"HTTP://Store.Example", true},
      {"http://user@host.example:8080/x", true},
      {"https://", false},
      {"https:///path", false},
      {"http://:80/", false},
      {"ftp://store.example/app", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"store.example/app", false},
      {"-https://store.example", false},
      {"https://store.example/a b", false},
      {"https://store.example/\x01", false},
      {"https://st\xc3\xb6re.example/", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(game::is_web_url(c.url), c.ok) << c.url;
  // The prefix is 18 characters, so the lengths are 2018 and 2118; the limit lies between them.
  EXPECT_TRUE(game::is_web_url("https://a.example/" + std::string(2000, 'x')));
  EXPECT_FALSE(game::is_web_url("https://a.example/" + std::string(2100, 'x')));
}

// Writes into a vector owned by the test, because the recorder itself is given away to StoreLinks.
// The vector must live as long as open may be called.
struct Recorder : game::UrlOpener {
  std::vector<std::string>* opened;
  explicit Recorder(std::vector<std::string>* out) : opened(out) {}
  void open(const std::string& url) override { opened->push_back(url); }
};

// No opener is installed here, so the one a headless run starts with is tested: it logs the URL
// and nothing more.
TEST(MenuStoreLinks, RateAndMoreOpenTheirPagesHeadlessOnlyInTheLog) {
  engine::MemoryStore store;
  MenuRun run(store);
  run.call("RateUs");
  run.call("More");
  EXPECT_EQ(MenuRun::log_count("open url " + std::string(game::kDefaultStoreUrl)), 1);
  EXPECT_EQ(MenuRun::log_count("open url " + std::string(game::kDefaultDeveloperUrl)), 1);
  EXPECT_EQ(run.clicks().size(), 2u);
}

TEST(MenuStoreLinks, AnotherSchemeOpensNothing) {
  for (const char* bad : {"ftp://store.example/app", "file:///etc/passwd", "javascript:x()",
                          "market://details?id=1", "not a url"}) {
    SCOPED_TRACE(bad);
    engine::MemoryStore store;
    MenuRun run(store);
    std::vector<std::string> opened;
    auto& links = run.world.system<game::StoreLinks>();
    links.set_opener(std::make_unique<Recorder>(&opened));
    // Set after start-up and directly on the system, so the refusal has to happen when the button
    // is pressed, not while settings load.
    links.store_url = bad;
    run.call("RateUs");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(MenuRun::log_count("the store_url setting \"" + std::string(bad) +
                                 "\" is not an http or https URL"),
              1);
    run.call("More");
    EXPECT_EQ(opened, std::vector<std::string>{std::string(game::kDefaultDeveloperUrl)})
        << "the other link is unaffected";
  }
}

TEST(MenuSettingsFile, ReadsTheTopAndTheMenuSection) {
  struct Case {
    const char* name;
    const char* text;
    // An empty optional means the text did not set the key, which lets the default stand.
    std::optional<std::string> store, developer;
    int problems;  // log lines about the file
  };
  // A comment sign counts only after a blank: "x#frag" keeps its fragment, while " ; ours" is cut
  // off. In the case with bad lines the two problems are the line without "=" and the unknown key
  // "colour"; the ftp URL is kept without complaint.
  const Case cases[] = {
      {"top of the file",
       "store_url = https://a.example/x#frag\n",
       "https://a.example/x#frag",
       {},
       0},
      {"menu section, comment after a blank",
       "[ads]\nad_break_delay = 2\n[menu]\ndeveloper_url = https://d.example ; ours\n",
       {},
       "https://d.example",
       0},
      {"other sections are skipped", "[level]\nstore_url = https://no.example\n", {}, {}, 0},
      {"later line wins, CRLF",
       "[menu]\r\nstore_url = https://1.example\r\n"
       "store_url = https://2.example\r\n",
       "https://2.example",
       {},
       0},
      {"bad lines inside menu are reported, the rest kept",
       "[menu]\nstore_url https://x.example\ncolour = red\ndeveloper_url = ftp://d.example\n",
       {},
       "ftp://d.example",
       2},
      {"foreign top lines are left to their reader", "just words\nbanner_size = big\n", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::debug_log().set_capture(true);
    // Clears what earlier cases logged, or their problem lines would be counted again.
    engine::debug_log().clear_capture();
    const game::MenuSettings s = game::parse_menu_settings(c.text, "settings.ini");
    EXPECT_EQ(s.store_url, c.store);
    EXPECT_EQ(s.developer_url, c.developer);
    EXPECT_EQ(MenuRun::log_count("settings.ini line "), c.problems);
  }
  engine::debug_log().set_capture(false);
}

// mkdtemp fills in the X's in place, so the pattern has to be a writable array. The destructor
// removes the directory with its contents even when a failed ASSERT leaves the test early.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    char pattern[] = "/tmp/menu-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(MenuSettingsFile, FilesThatCannotServeKeepTheDefaults) {
  engine::debug_log().set_capture(true);
  engine::debug_log().clear_capture();
  TempDir dir;
  EXPECT_FALSE(game::load_menu_settings(dir.path).store_url) << "no file, no problem";
  EXPECT_EQ(engine::debug_log().captured().size(), 0u);

  // A directory under the file's name exists but cannot be read as settings, so it is reported,
  // unlike a missing file.
  std::filesystem::create_directory(dir.path / "settings.ini");
  EXPECT_FALSE(game::load_menu_settings(dir.path).store_url);
  EXPECT_EQ(MenuRun::log_count((dir.path / "settings.ini").string() + ": not a regular file"), 1);
  std::filesystem::remove(dir.path / "settings.ini");

  {
    // The first line is valid, yet the 70 KiB of padding (71680 characters) gets the whole file
    // refused rather than read in part. The inner scope closes the stream, so everything is on
    // disk before loading.
    std::ofstream big(dir.path / "settings.ini");
    big << "store_url = https://big.example\n" << std::string(70 * 1024, '#') << "\n";
  }
  EXPECT_FALSE(game::load_menu_settings(dir.path).store_url);
  EXPECT_EQ(MenuRun::log_count((dir.path / "settings.ini").string() + ": larger than"), 1);

  {
    std::ofstream ok(dir.path / "settings.ini");
    // Replaces the oversized file and names one link only, so the other must keep its default.
    ok << "[menu]\nstore_url = https://mine.example/app\n";
  }
  engine::World world;
  auto& links = world.system<game::StoreLinks>();
  links.load_settings(dir.path);
  EXPECT_EQ(links.store_url, "https://mine.example/app");
  EXPECT_EQ(links.developer_url, game::kDefaultDeveloperUrl);
  engine::debug_log().set_capture(false);
}

// The desktop opener hands the URL to the program as one argument, with no shell between:
// characters a shell would act on arrive as they are.
TEST(DesktopOpener, PassesTheUrlAsOneArgumentWithoutAShell) {
  TempDir dir;
  const auto script = dir.path / "opener";
  const auto out = dir.path / "argv";
  {
    // The script writes its argument count, a bar and its first argument. The scope closes it
    // before it is run, as Linux refuses to execute a file still open for writing.
    std::ofstream s(script);
    s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << "'\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  // A shell would expand $( ) and the backquotes and split the line at ; and &.
  const std::string url = "https://a.example/?q=$(touch%20x);echo&b=`id`";
  {
    game::DesktopUrlOpener opener(script.string());
    opener.open(url);
    int status = 0;
    // Waits for the started program to exit, so its output file is complete before it is read.
    ASSERT_GT(waitpid(-1, &status, 0), 0);
    ASSERT_TRUE(WIFEXITED(status));
  }
  std::ifstream in(out);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A leading 1 shows that the URL was not split into several arguments.
  EXPECT_EQ(got, "1|" + url);
}

TEST(DesktopOpener, MissingProgramIsLoggedNotThrown) {
  engine::debug_log().set_capture(true);
  engine::debug_log().clear_capture();
  game::DesktopUrlOpener opener("stillhunt-no-such-opener-program");
  opener.open("https://a.example/");
  EXPECT_EQ(MenuRun::log_count("cannot open https://a.example/: starting "
                               "stillhunt-no-such-opener-program failed"),
            1);
  // The line that reports an opened URL must not appear when the start failed.
  EXPECT_EQ(MenuRun::log_count("open url"), 0);
  engine::debug_log().set_capture(false);
}

}  // namespace
