// cached_libraries and sync_libraries on a temporary cache folder, the catalogue served by the
// loopback HTTPS server of the release tests and signed during the test.
#include "updates/library_cache.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "catalogue_signer.h"
#include "faulty_file_system.h"
#include "loopback_server.h"
#include "temp_folder.h"
#include "test_files.h"
#include "updates/https_client.h"

// Checks loading and syncing of signed library catalogues against real files, a real TLS download
// and real processes. The suite starts one server, and each test gets a fresh fixture with its own
// data folder and signer. A test builds a signed catalogue, puts it straight into the cache with
// store() or behind an address with serve(), and then calls the code under test with the settings
// from cache(). Answers are flattened by ids() into one comparable text, and snapshot() taken
// before and after a call shows whether the folder changed.
extern char** environ;

using nlohmann::json;
using tallyfern::Answer;
using tallyfern::cachedLibraries;
using tallyfern::HttpsEndpoint;
using tallyfern::LibraryCacheSettings;
using tallyfern::syncLibraries;

namespace {

// Keeps one HttpsLibrary alive for the whole run: googletest calls SetUp before the first test and
// TearDown after the last, so no test makes a request without it.
struct HttpsEnvironment : testing::Environment {
  void SetUp() override { library = std::make_unique<tallyfern::HttpsLibrary>(); }
  void TearDown() override { library.reset(); }
  std::unique_ptr<tallyfern::HttpsLibrary> library;
};
// The initializer runs before main, which registers the environment in time. googletest takes
// ownership of the pointer, so it must not be deleted here.
[[maybe_unused]] testing::Environment* const kHttps =
    testing::AddGlobalTestEnvironment(new HttpsEnvironment);

// Every file of a folder with its bytes, for comparing a folder before and after.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  // A missing folder and an empty one both give an empty map, so a test that must tell them apart
  // has to ask for existence itself.
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // is_regular_file follows links, so the separate symlink test is what keeps a link from being
    // recorded with its target's bytes. Other kinds are not opened, since reading a FIFO without a
    // writer would block.
    files[entry.path().filename().string()] =
        entry.is_regular_file() && !entry.is_symlink() ? readFile(entry.path()) : "<other>";
  }
  return files;
}

// Joins the IDs in the order of the answer, or gives the error text, so one string comparison
// covers success, content and order. An empty list becomes an empty string.
std::string ids(const Answer& answer) {
  if (!answer.ok()) return answer.errorText();
  std::string text;
  for (const json& p : answer.json()) {
    text += (text.empty() ? "" : ",") + p["metadata"]["id"].get<std::string>();
  }
  return text;
}

class LibraryCache : public testing::Test {
 public:
  static void SetUpTestSuite() {
    // The folder has to exist before the server starts, because the certificate, the key and the
    // port file are written into it.
    server_ = new TempFolder;
    std::filesystem::create_directory(*server_ / "served");
    ASSERT_TRUE(process_.start(server_->path(), (*server_ / "served").string()))
        << "the server did not start";
    port_ = process_.port;
    caFile_ = process_.caFile;
  }
  static void TearDownTestSuite() {
    // stop() waits for the process to end, so the folder object is not deleted while the server
    // may still be reading from it.
    process_.stop();
    delete server_;
  }

  // Serves `file` under a fresh name; the endpoint of the given kind reaches it.
  HttpsEndpoint serve(const std::string& file, const std::string& kind = "catalogue") {
    // The counter belongs to the fixture and starts at 0 in each test, so names are unique within
    // one test but return in the next, beginning again with c0.json.
    const std::string name = "c" + std::to_string(served_++) + ".json";
    writeFile(*server_ / "served" / name, file);
    return at("/" + kind + "/" + name);
  }
  static HttpsEndpoint at(const std::string& path) {
    return {"https://127.0.0.1:" + port_ + path, caFile_};
  }
  LibraryCacheSettings cache(
      tallyfern::platform::FileSystem& fs = tallyfern::platform::systemFileSystem()) const {
    return {folder, signer.publicHex(), fs};
  }
  Answer sync(const std::string& file) { return syncLibraries(cache(), serve(file)); }
  // Puts a catalogue file in the cache as a sync would name it.
  void store(const std::string& file) const {
    std::filesystem::create_directories(folder);
    // The name follows from the content: storing the same bytes twice gives one file. Tests that
    // need several files of one library therefore vary the bytes.
    writeFile(folder / (tallyfern::sha256Hex(file) + ".json"), file);
  }

  TempFolder data;
  // Initialized from `data`, so it must stay declared after it. Only the path is formed here; a
  // test begins without the folder.
  std::filesystem::path folder = data.path() / "signed-libraries";
  CatalogueSigner signer;
  int served_ = 0;
  static inline TempFolder* server_ = nullptr;
  static inline LoopbackServer process_;
  static inline std::string port_, caFile_;
};

TEST_F(LibraryCache, TheKeyDecidesBeforeAnythingIsRead) {
  store(signer.catalogue({pack("gr-2026")}));
  const auto before = snapshot(folder);
  // A blank key means an empty list for the cache but an error for a sync, while a malformed key
  // is an error for both. The last row shows that whitespace around a good key is ignored.
  const struct {
    std::string key;
    std::string cached, synced;
  } cases[] = {
      {"", "", "Catalogue signing key not configured"},
      {"  \n", "", "Catalogue signing key not configured"},
      {"xyz", "Invalid catalogue public key", "Invalid catalogue public key"},
      {"0200000000000000000000000000000000000000000000000000000000000000",
       "Invalid catalogue public key", "Invalid catalogue public key"},
      {" " + signer.publicHex() + "\n", "gr-2026", "gr-2026"},
  };
  const HttpsEndpoint endpoint = serve(signer.catalogue({pack("gr-2026")}));
  for (const auto& c : cases) {
    const LibraryCacheSettings settings{folder, c.key};
    EXPECT_EQ(ids(cachedLibraries(settings)), c.cached) << c.key;
    EXPECT_EQ(ids(syncLibraries(settings, endpoint)), c.synced) << c.key;
  }
  // This covers the successful sync too: it fetched the same catalogue that was stored at the
  // start, so its digest name was already present.
  EXPECT_EQ(snapshot(folder), before);
  const LibraryCacheSettings noFolder{std::nullopt, signer.publicHex()};
  EXPECT_EQ(ids(cachedLibraries(noFolder)), "Local library directory unavailable");
  EXPECT_EQ(ids(syncLibraries(noFolder, endpoint)), "Local library directory unavailable");
  EXPECT_EQ(tallyfern::libraryCacheFolder(std::nullopt), std::nullopt);
  EXPECT_EQ(tallyfern::libraryCacheFolder(data.path()), folder);
}

TEST_F(LibraryCache, AMissingOrEmptyFolderIsAnEmptyList) {
  // The whole answer is compared, as ids() would reduce the empty list to an empty string.
  EXPECT_EQ(cachedLibraries(cache()), Answer::value(json::array()));
  std::filesystem::create_directory(folder);
  EXPECT_EQ(cachedLibraries(cache()), Answer::value(json::array()));
  // A file where the folder should be is no listing.
  std::filesystem::remove(folder);
  writeFile(folder, "x");
  EXPECT_EQ(ids(cachedLibraries(cache())), "Library cache unavailable");
}

TEST_F(LibraryCache, DamagedOrForeignFilesAreSkippedWhileTheRestLoad) {
  const std::string good = signer.catalogue({pack("gr-2026"), pack("gr-2024")});
  store(good);
  // A valid catalogue with an ID found nowhere else in the expected answer. Wherever it is used
  // below, only the file's name or kind can be the reason for skipping it, and a wrongly loaded
  // copy would show up as gr-2025.
  const std::string second = signer.catalogue({pack("gr-2025")});
  const std::string hex64(64, 'a');
  CatalogueSigner other;
  writeFile(folder / (std::string(63, 'b') + ".json"), second);           // 63 digits
  writeFile(folder / (hex64 + ".JSON"), second);                          // other extension
  writeFile(folder / ("." + std::to_string(getpid()) + ".tmp"), second);  // leftover transient
  writeFile(folder / (std::string(64, 'c') + ".json"), good.substr(0, good.size() / 2));
  // Intact and well named, but signed with a different key, so only the signature check can keep
  // gr-2023 out.
  writeFile(folder / (std::string(64, 'd') + ".json"), other.catalogue({pack("gr-2023")}));
  std::filesystem::create_directory(folder / (std::string(64, 'e') + ".json"));
  writeFile(data / "elsewhere.json", second);
  // The link has a proper cache name and leads to a valid catalogue outside the folder, so
  // following it would add gr-2025.
  std::filesystem::create_symlink(data / "elsewhere.json",
                                  folder / (std::string(64, 'f') + ".json"));
  // Opening a FIFO for reading normally waits for a writer, so a loader that did so would hang
  // here instead of failing an expectation.
  ASSERT_EQ(mkfifo((folder / (std::string(64, 'A') + ".json")).c_str(), 0600), 0);
  // A cache file under an upper-case name counts like any other.
  writeFile(folder / (std::string(64, '0') + ".json"), signer.catalogue({pack("gr-2022")}));
  EXPECT_EQ(ids(cachedLibraries(cache())), "gr-2022,gr-2024,gr-2026");
}

TEST_F(LibraryCache, LimitsAndConflictsFailTheWholeLoad) {
  // Each fill starts from a missing folder and sets up one side of a limit: 60 files pass and 61
  // fail, 26 libraries pass and 27 fail.
  const struct {
    std::string name;
    std::function<void(LibraryCache&)> fill;
    std::string expected;
  } cases[] = {
      {"60 files",
       [](LibraryCache& t) {
         // Appending 0 to 59 spaces leaves the JSON and its signature valid but changes the
         // digest, which gives 60 files that all hold the same library.
         for (int i = 0; i < 60; ++i)
           t.store(t.signer.catalogue({pack("gr-2026")}) + std::string(i, ' '));
       },
       "gr-2026"},
      {"61 files",
       [](LibraryCache& t) {
         for (int i = 0; i < 61; ++i)
           t.store(t.signer.catalogue({pack("gr-2026")}) + std::string(i, ' '));
       },
       "Library cache limit exceeded"},
      {"61 names, one of them a folder",
       [](LibraryCache& t) {
         for (int i = 0; i < 60; ++i)
           t.store(t.signer.catalogue({pack("gr-2026")}) + std::string(i, ' '));
         // With 60 files present the folder is the 61st matching name, so entries count towards
         // the limit even when they could not be loaded.
         std::filesystem::create_directory(t.folder / (std::string(64, 'e') + ".json"));
       },
       "Library cache limit exceeded"},
      {"26 libraries",
       [](LibraryCache& t) {
         for (int i = 0; i < 26; ++i)
           t.store(t.signer.catalogue({pack("gr-" + std::to_string(2000 + i))}));
       },
       "gr-2000,gr-2001,gr-2002,gr-2003,gr-2004,gr-2005,gr-2006,gr-2007,gr-2008,gr-2009,gr-2010,"
       "gr-2011,gr-2012,gr-2013,gr-2014,gr-2015,gr-2016,gr-2017,gr-2018,gr-2019,gr-2020,gr-2021,"
       "gr-2022,gr-2023,gr-2024,gr-2025"},
      {"27 libraries",
       [](LibraryCache& t) {
         for (int i = 0; i < 27; ++i)
           t.store(t.signer.catalogue({pack("gr-" + std::to_string(2000 + i))}));
       },
       "Library cache limit exceeded"},
      {"one ID, different content",
       [](LibraryCache& t) {
         t.store(t.signer.catalogue({pack("gr-2026")}));
         // The second argument changes the content under an unchanged ID. Both files verify on
         // their own, and the conflict appears only when they are merged.
         t.store(t.signer.catalogue({pack("gr-2026", 2)}));
       },
       "Conflicting signed library IDs"},
      {"one ID, equal content in another member order",
       [](LibraryCache& t) {
         t.store(t.signer.catalogue({pack("gr-2026")}));
         json p = packValue("gr-2026");
         // Built by hand to fix the order of the members. The two texts differ while the parsed
         // values are equal, so the load must compare values.
         std::string reordered = "{\"factors\":" + p["factors"].dump() +
                                 ",\"metadata\":" + p["metadata"].dump() + ",\"schemaVersion\":1}";
         t.store(t.signer.catalogue({reordered, pack("gr-2025")}));
       },
       "gr-2025,gr-2026"},
  };
  // Offers gr-2099, which no case has cached, so a sync that wrongly went ahead would leave a new
  // file.
  const HttpsEndpoint endpoint = serve(signer.catalogue({pack("gr-2026"), pack("gr-2099")}));
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder);
    c.fill(*this);
    EXPECT_EQ(ids(cachedLibraries(cache())), c.expected) << c.name;
    // A load that fails ends a sync the same way, and nothing is written.
    if (c.expected.find(',') == std::string::npos && c.expected.find(' ') != std::string::npos) {
      const auto before = snapshot(folder);
      EXPECT_EQ(ids(syncLibraries(cache(), endpoint)), c.expected) << c.name;
      EXPECT_EQ(snapshot(folder), before) << c.name;
    }
  }
}

TEST_F(LibraryCache, DownloadFailuresAnswerTheClientsTexts) {
  std::string full = signer.catalogue({pack("gr-2026")});
  // Pads to exactly 2,000,000 bytes by inserting spaces before the last character; a 1,000-byte
  // file would get 1,999,000 of them. One more space then makes the smallest file over the limit.
  full.insert(full.size() - 1, std::string(2'000'000 - full.size(), ' '));
  // The same single byte too many gives different texts, depending on whether the length is
  // declared up front or the excess only shows while streaming.
  const struct {
    std::string name;
    HttpsEndpoint endpoint;
    std::string expected;
  } cases[] = {
      {"2,000,000 bytes declared", serve(full), "gr-2026"},
      {"2,000,000 bytes streamed", serve(full, "catalogue-streamed"), "gr-2026"},
      {"2,000,001 bytes declared", serve(full + " "), "Update unavailable"},
      {"2,000,001 bytes streamed", serve(full + " ", "catalogue-streamed"), "Response too large"},
      {"truncated body", serve(signer.catalogue({pack("gr-2026")}), "catalogue-truncated"),
       "Incomplete response"},
      {"503", at("/catalogue/absent.json"), "Update unavailable"},
      {"redirect", at("/redirect"), "Update unavailable"},
      {"no server", {"https://127.0.0.1:1/catalogue.json", caFile_}, "Server unavailable"},
      {"unknown authority", {"https://127.0.0.1:" + port_ + "/2.1.1", ""}, "Server unavailable"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder);
    EXPECT_EQ(ids(syncLibraries(cache(), c.endpoint)), c.expected) << c.name;
    // Existence is checked because snapshot() cannot tell a missing folder from an empty one: a
    // failed download must not even create it.
    if (c.expected != "gr-2026") EXPECT_FALSE(std::filesystem::exists(folder)) << c.name;
  }
}

TEST_F(LibraryCache, ASyncAddsOneFileUnderItsDigestAndOnlyGrows) {
  const std::string first = signer.catalogue({pack("gr-2025")});
  EXPECT_EQ(ids(sync(first)), "gr-2025");
  EXPECT_EQ(snapshot(folder),
            (std::map<std::string, std::string>{{tallyfern::sha256Hex(first) + ".json", first}}));
  // The same catalogue again: the same answer, no second file.
  EXPECT_EQ(ids(sync(first)), "gr-2025");
  EXPECT_EQ(snapshot(folder).size(), 1u);

  const auto before = snapshot(folder);
  // Measured against the cached gr-2025, each row breaks one rule: the ID is missing, its content
  // differs, a new library is invalid, or the signature is from another key.
  const struct {
    std::string name, file, expected;
  } refused[] = {
      {"drops a library", signer.catalogue({pack("gr-2026")}),
       "Catalogue would remove previously available libraries"},
      {"alters a library", signer.catalogue({pack("gr-2025", 2), pack("gr-2026")}),
       "Published library ID cannot be overwritten"},
      {"fails verification", signer.catalogue({pack("gr-2025"), pack("gr-2101", 601)}),
       "Invalid Greek library metadata"},
      {"another key", CatalogueSigner().catalogue({pack("gr-2025")}),
       "Catalogue signature verification failed"},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(ids(sync(c.file)), c.expected) << c.name;
    EXPECT_EQ(snapshot(folder), before) << c.name;
  }

  // Listed newest first, while the answer is expected in ID order.
  const std::string superset = signer.catalogue({pack("gr-2026"), pack("gr-2025")});
  EXPECT_EQ(ids(sync(superset)), "gr-2025,gr-2026");
  // The earlier file stays beside the new one. Both contain gr-2025 with equal content, so the
  // load below merges them.
  EXPECT_EQ(snapshot(folder).size(), 2u);
  EXPECT_EQ(ids(cachedLibraries(cache())), "gr-2025,gr-2026");
}

TEST_F(LibraryCache, AFullCacheAcceptsNoFurtherFile) {
  for (int i = 0; i < 60; ++i) store(signer.catalogue({pack("gr-2026")}) + std::string(i, ' '));
  const auto before = snapshot(folder);
  // The catalogue keeps gr-2026 and adds one library, so the number of files is the only ground
  // for refusing it.
  EXPECT_EQ(ids(sync(signer.catalogue({pack("gr-2026"), pack("gr-2027")}))),
            "Library cache limit exceeded");
  EXPECT_EQ(snapshot(folder), before);
  // A catalogue already kept still answers.
  EXPECT_EQ(ids(sync(signer.catalogue({pack("gr-2026")}))), "gr-2026");
}

TEST_F(LibraryCache, ADamagedFileUnderTheDigestIsReplaced) {
  const std::string file = signer.catalogue({pack("gr-2026")});
  store(file);
  // Keeps the correct digest name over only the first 40 bytes, so a sync that trusted the name
  // alone would leave the damage in place.
  writeFile(folder / (tallyfern::sha256Hex(file) + ".json"), file.substr(0, 40));
  EXPECT_EQ(ids(cachedLibraries(cache())), "");
  EXPECT_EQ(ids(sync(file)), "gr-2026");
  EXPECT_EQ(readFile(folder / (tallyfern::sha256Hex(file) + ".json")), file);
}

TEST_F(LibraryCache, CreateWriteAndRenameFailuresLeaveTheFolderAsItWas) {
  // The folder cannot be made where a file stands.
  std::filesystem::remove_all(data.path() / "signed-libraries");
  writeFile(data / "signed-libraries", "not a folder");
  EXPECT_EQ(ids(sync(signer.catalogue({pack("gr-2026")}))), "Cannot create library cache");
  // The file has to go before store() can create a folder at the same path.
  std::filesystem::remove(data / "signed-libraries");

  store(signer.catalogue({pack("gr-2025")}));
  const auto before = snapshot(folder);
  const struct {
    Fault fault;
    std::string expected;
  } cases[] = {
      {Fault::create, "Cannot save library cache"},   {Fault::write, "Cannot save library cache"},
      {Fault::flush, "Cannot save library cache"},    {Fault::close, "Cannot save library cache"},
      {Fault::rename, "Cannot commit library cache"},
  };
  for (const auto& c : cases) {
    FaultyFileSystem fs(c.fault);
    // Keeps gr-2025 and adds gr-2026, so the sync passes the catalogue checks and reaches the
    // faulty write.
    const HttpsEndpoint endpoint = serve(signer.catalogue({pack("gr-2025"), pack("gr-2026")}));
    EXPECT_EQ(ids(syncLibraries(cache(fs), endpoint)), c.expected);
    // The snapshot lists every name in the folder, so a leftover temporary file, such as the
    // half-written one of the write fault, would fail here.
    EXPECT_EQ(snapshot(folder), before);
  }
}

TEST_F(LibraryCache, EightSyncsAtOnceLeaveOneFileAndEqualAnswers) {
  const HttpsEndpoint endpoint = serve(signer.catalogue({pack("gr-2026"), pack("gr-2025")}));
  // Sized before the threads start, so the elements stay in place and each thread assigns only its
  // own.
  std::vector<Answer> answers(8, Answer::value(nullptr));
  {
    // The jthread destructors join at the end of this block, so the answers are not read until all
    // eight syncs are done.
    std::vector<std::jthread> threads;
    for (auto& answer : answers) {
      threads.emplace_back([&] { answer = syncLibraries(cache(), endpoint); });
    }
  }
  for (const auto& answer : answers) EXPECT_EQ(answer, answers[0]);
  EXPECT_EQ(ids(answers[0]), "gr-2025,gr-2026");
  EXPECT_EQ(snapshot(folder).size(), 1u);
}

TEST_F(LibraryCache, TwoProcessesWithConflictingCataloguesLeaveOneCached) {
  // Both catalogues are served before the fork, because a child would advance only its own copy of
  // the name counter.
  const HttpsEndpoint a = serve(signer.catalogue({pack("gr-2026")}));
  const HttpsEndpoint b = serve(signer.catalogue({pack("gr-2026", 2)}));
  // Each child syncs and reports its answer through its exit status: 0 stored, 1 refused.
  const auto child = [&](const HttpsEndpoint& endpoint) {
    const pid_t pid = fork();
    if (pid == 0) {
      const Answer answer = syncLibraries(cache(), endpoint);
      // _exit ends the child without running destructors or exit handlers, so it does not tear
      // down the fixture and server objects it inherited from the parent.
      _exit(answer.ok()                                                          ? 0
            : answer.errorText() == "Published library ID cannot be overwritten" ? 1
                                                                                 : 2);
    }
    return pid;
  };
  // Both children are started before either is waited for, so their syncs can overlap.
  const pid_t first = child(a), second = child(b);
  int statusA = 0, statusB = 0;
  waitpid(first, &statusA, 0);
  waitpid(second, &statusB, 0);
  // A child killed by a signal has no exit status to read, so this must hold before the sum is
  // taken.
  ASSERT_TRUE(WIFEXITED(statusA) && WIFEXITED(statusB));
  // A sum of 1 is possible only as 0 + 1, one stored and one refused. Two stored give 0, two
  // refused give 2, and any other error adds at least 2.
  EXPECT_EQ(WEXITSTATUS(statusA) + WEXITSTATUS(statusB), 1)
      << WEXITSTATUS(statusA) << " " << WEXITSTATUS(statusB);
  const auto files = snapshot(folder);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(tallyfern::isCacheFileName(files.begin()->first));
  // Both catalogues use this ID, so the expectation holds whichever process came first.
  EXPECT_EQ(ids(cachedLibraries(cache())), "gr-2026");
}

}  // namespace
