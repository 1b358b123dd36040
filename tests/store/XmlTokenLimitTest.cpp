#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "XmlTestStream.h"
#include "store/XmlFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// Far below what an unbounded token of the files below would take.
constexpr rlim_t kMemoryLimit = rlim_t{768} << 20;

// A file that begins with prefix and runs on with zero bytes to size: sparse, so it costs
// the disk nothing.
std::string sparseFile(const TTempDir& dir, const std::string& prefix, std::uintmax_t size) {
    const std::string path = dir.write("sparse.kvd", prefix);
    std::filesystem::resize_file(path, size);
    return path;
}

// Reads the file to its end in a child process whose address space is limited (sanitizers
// reserve more than any limit, so their builds read without one). True when the reading
// ended with the error expected.
bool endsWithTheTokenError(const std::string& path, const std::string& line) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{kMemoryLimit, kMemoryLimit};
        if (!kSanitized) setrlimit(RLIMIT_AS, &limit);
        TLogCapture log;
        TXmlFile xml;
        const bool read = xml.openForReading(path, "", 16);
        readAllTags(xml);
        const std::string expected =
            "XML Error line " + line + ": more than 16777216 bytes without the end of";
        _exit(read && log.contains(expected) && xml.errorLine().rfind(expected, 0) == 0 ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(XmlTokenLimitTest, OverlongTokensEndTheReadingWithTheirLine) {
    constexpr std::uintmax_t kGigabyte = std::uintmax_t{1} << 30;
    const struct {
        const char* what;
        std::string prefix;
        std::uintmax_t size;
        const char* line;
    } rows[] = {
        {"text after the root tag", "<Links>\r\n", 2 * kGigabyte - 1, "2"},
        {"an attribute value left open", "<Links>\r\n\t<Link>\r\n\t\t<point x = \"", 200 << 20, "3"},
        {"a tag name", "<Links>\r\n<", 100 << 20, "2"},
        {"an attribute name", "<Links>\r\n<point ", 100 << 20, "2"},
    };
    for (const auto& row : rows) {
        TTempDir dir;
        EXPECT_TRUE(endsWithTheTokenError(sparseFile(dir, row.prefix, row.size), row.line)) << row.what;
    }
}

TEST(XmlTokenLimitTest, ATokenAtTheLimitIsRead) {
    TTempDir dir;
    TLogCapture log;
    TXmlFile xml;
    const std::string value(TXmlFile::kTokenLimit, 'v');
    ASSERT_TRUE(openXmlBytes(xml, dir, "<Links><point x = \"" + value + "\" /></Links>"));
    const std::vector<std::string> tags = readAllTags(xml);
    EXPECT_EQ(tags, (std::vector<std::string>{"Links", "/point", "/Links"}));
    EXPECT_FALSE(log.contains("XML Error")) << log.text().substr(0, 200);
}

}  // namespace
