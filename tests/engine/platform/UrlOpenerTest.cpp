/*
 * Checks which web addresses the game agrees to open and how an accepted one reaches the opener
 * program. IsWebAddress is tried on tables of accepted and refused strings. HeadlessUrlOpener
 * keeps lists of what it opened and refused, while DesktopUrlOpener starts a real program,
 * replaced here by a shell script that writes its arguments to a file. The script runs detached,
 * so a test reads its output through Recorded() before it looks at side effects. LogCapture has to
 * exist before the call whose warning or error a test expects.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/HeadlessUrlOpener.h"
#include "engine/platform/LogCapture.h"
#include "support/EngineTest.h"
#include "tests/support/ReadWhenWritten.h"
#include "tests/support/TempDataFolder.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::UrlOpener;

TEST(UrlOpener, AcceptsPlainWebAddressesOnly) {
  const std::string accepted[] = {
      "https://example.com",
      "http://example.com/privacy",
      "HTTPS://Example.COM/Path?q=1&r=two#part",
      "https://example.com/a%20b%C3%BC",
      "http://[::1]:8080/x",
      "https://example.com/it's;(ok)!$*+,=~@:",
      "https://example.com/" + std::string(UrlOpener::MAX_LENGTH - 20, 'a'),
  };
  for (const auto& url : accepted) EXPECT_TRUE(UrlOpener::IsWebAddress(url)) << url;

  // The last entry is one character over the limit, 20 + MAX_LENGTH - 19. The entry with the
  // embedded NUL needs its explicit length of 22 (20 + NUL + x); built from a plain literal it
  // would end at the NUL and become an acceptable address.
  const std::string refused[] = {
      "",
      "example.com",
      "ftp://example.com",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:someone@example.com",
      "-https://example.com",
      " https://example.com",
      "https:/example.com",
      "http://",
      "http:///etc/passwd",
      "https://?q",
      "https://example.com/a b",
      "https://example.com/\"quoted\"",
      "https://example.com/`id`",
      "https://example.com/\\",
      "https://example.com/|cat",
      "https://example.com/<x>",
      "https://example.com/${HOME}",
      "https://example.com/^",
      "https://example.com/\nnext",
      "https://example.com/\t",
      std::string("https://example.com/\0x", 22),
      "https://example.com/\x7f",
      "https://example.com/ü",
      "https://example.com/%zz",
      "https://example.com/%4",
      "https://example.com/" + std::string(UrlOpener::MAX_LENGTH - 19, 'a'),
  };
  for (const auto& url : refused) EXPECT_FALSE(UrlOpener::IsWebAddress(url)) << url;
}

class HeadlessUrlOpenerTest : public EngineTest {};

TEST_F(HeadlessUrlOpenerTest, RecordsWhatItOpenedAndRefused) {
  engine::HeadlessUrlOpener opener;
  LogCapture log;
  EXPECT_TRUE(opener.Open("https://example.com/privacy"));
  // The trailing newline makes the log check below meaningful: the list of refusals keeps the raw
  // character, while the log shows it as \x0a.
  EXPECT_FALSE(opener.Open("javascript:alert(1)\n"));
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.com/privacy"});
  EXPECT_EQ(opener.Refused(), std::vector<std::string>{"javascript:alert(1)\n"});
  // The refused address is shown with its control character escaped.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"javascript:alert(1)\\x0a\""));
}

// Runs a stand-in for the opener program that writes down the arguments it was given.
class DesktopUrlOpenerTest : public EngineTest {
 protected:
  void SetUp() override {
    // The script writes to "$0.part" and renames it once complete, so a reader that finds "$0.out"
    // never sees half of the output. The first line is the argument count, the second the first
    // argument.
    recorder = folder.Path() / "recorder";
    std::ofstream(recorder)
        << "#!/bin/sh\n"
           "printf '%s\\n' \"$#\" \"$1\" > \"$0.part\" && mv \"$0.part\" \"$0.out\"\n";
    // The temporary stream above is closed at the end of its statement, so the script is complete
    // on disk before it is made executable and run.
    ASSERT_EQ(chmod(recorder.c_str(), 0700), 0);
  }

  // What the recorder wrote, once it has run (it runs detached).
  [[nodiscard]] std::string Recorded() const {
    return vorn::test::ReadWhenWritten(recorder.string() + ".out");
  }

  vorn::test::TempDataFolder folder;
  std::filesystem::path recorder;
};

TEST_F(DesktopUrlOpenerTest, HandsTheAddressOverAsOneVerbatimArgumentWithoutAShell) {
  // Through a shell this would also run "touch <folder>/pwned".
  const std::filesystem::path marker = folder.Path() / "pwned";
  // IsWebAddress refuses spaces, so $IFS stands in for the one between touch and its argument; a
  // shell would expand it to whitespace. The & and ; would split the command there, and $(id)
  // would run a program.
  const std::string url = "https://example.com/?a=1&b=2;touch$IFS" + marker.string() + "&$(id)";
  // If the address were refused, nothing would start and the missing marker would prove nothing.
  ASSERT_TRUE(UrlOpener::IsWebAddress(url));

  engine::DesktopUrlOpener opener(recorder.string());
  EXPECT_TRUE(opener.Open(url));
  // A count of 1 shows that the address was not split, and the second line shows that no character
  // was changed.
  EXPECT_EQ(Recorded(), "1\n" + url + "\n");
  // This comes after Recorded(), when the program is known to have run; checked earlier, the
  // marker could be missing merely because nothing had happened yet.
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(DesktopUrlOpenerTest, RefusedAddressesStartNothing) {
  engine::DesktopUrlOpener opener(recorder.string());
  LogCapture log;
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "file:///etc/passwd"));
  // A later accepted address is the first thing the recorder ever sees.
  EXPECT_TRUE(opener.Open("https://example.com"));
  EXPECT_EQ(Recorded(), "1\nhttps://example.com\n");
}

// The game's own files are opened by path: their address is built here, never taken from
// outside, and only an existing regular file has one.
TEST_F(DesktopUrlOpenerTest, AFileOfTheGameOpensAsAnEncodedFileAddress) {
  // Each special character in the name would change the address if left as it is: # starts a
  // fragment and % starts an escape. They become %23 and %25, the space %20, the apostrophe %27
  // and the ampersand %26.
  const std::filesystem::path page = folder.Path() / "a page's #1 & 100%.html";
  std::ofstream(page) << "<p>hi</p>";
  const std::string address = UrlOpener::FileAddress(page);
  EXPECT_TRUE(address.starts_with("file:///"));
  EXPECT_TRUE(address.ends_with("/a%20page%27s%20%231%20%26%20100%25.html")) << address;
  // An empty string is the answer for a path without an address, here a missing file and then a
  // folder.
  EXPECT_EQ(UrlOpener::FileAddress(folder.Path() / "missing.html"), "");
  EXPECT_EQ(UrlOpener::FileAddress(folder.Path()), "") << "a folder is not a page";

  engine::HeadlessUrlOpener headless;
  EXPECT_TRUE(headless.OpenFile(page));
  EXPECT_FALSE(headless.OpenFile(folder.Path() / "missing.html"));
  EXPECT_EQ(headless.Opened(), std::vector<std::string>{address});
  // The very address that OpenFile just accepted is refused by Open, which keeps to web addresses.
  // Code with a game file to show has to pass its path.
  EXPECT_FALSE(headless.Open(address)) << "an address from outside is still refused";
}

TEST_F(DesktopUrlOpenerTest, AMissingProgramIsReported) {
  engine::DesktopUrlOpener opener((folder.Path() / "no-such-opener").string());
  LogCapture log;
  // The program runs detached, yet a failed start is still known by the time Open returns, so the
  // caller gets false and can react.
  EXPECT_FALSE(opener.Open("https://example.com"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no-such-opener"));
}

}  // namespace
