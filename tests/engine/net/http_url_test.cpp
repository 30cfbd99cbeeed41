/*
 * Checks how a URL is cut into scheme, host, port and request target, how a redirect location is
 * resolved against the URL that gave it, and how form fields are encoded. Parse and Resolve can
 * both come back empty, so a base URL is asserted before locations are resolved against it.
 * Nothing here opens a connection.
 */
#include "engine/net/http_url.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(HttpUrl, ParsesAndResolvesRedirectTargets) {
    auto u = HttpUrl::Parse("HTTPS://Example.org/Torvanell/TorvanellBD.php?x=1#frag");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->scheme, "https");
    EXPECT_EQ(u->host, "example.org");
    // The text names no port, so the default of https applies.
    EXPECT_EQ(u->port, 443);
    EXPECT_EQ(u->target, "/Torvanell/TorvanellBD.php?x=1");
    auto local = HttpUrl::Parse("http://127.0.0.1:8443");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->port, 8443);
    EXPECT_EQ(local->target, "/");
    for (const char* bad : {"ftp://a/b", "no-scheme", "http://", "http://a:0/", "http://a:99999/",
                            "http://user:pw@host/", "http://a b/"})
        EXPECT_FALSE(HttpUrl::Parse(bad)) << bad;

    EXPECT_EQ(u->Resolve("/other")->target, "/other");
    // A relative name replaces what follows the last slash of the base path, and the base query
    // goes with it.
    EXPECT_EQ(u->Resolve("next.php")->target, "/Torvanell/next.php");
    EXPECT_TRUE(u->SameOrigin(*u->Resolve("next.php")));
    EXPECT_FALSE(u->SameOrigin(*u->Resolve("https://evil.example/")));
    EXPECT_FALSE(u->SameOrigin(*u->Resolve("http://example.org/")));  // scheme change counts
    EXPECT_EQ(u->Resolve("//cdn.example.org/a")->host, "cdn.example.org");
}

// A redirect target goes into the request line as it is: no fragment, no byte that splits it.
TEST(HttpUrl, TargetsLoseFragmentsAndRefuseSpacesAndControlBytes) {
    auto base = HttpUrl::Parse("http://example.org/dir/page.php?x=1");
    ASSERT_TRUE(base);
    // A lone query keeps the base path and replaces the query; a lone fragment keeps both.
    const std::pair<const char*, const char*> resolved[] = {
        {"/x#frag", "/x"},
        {"next.php?a=2#top", "/dir/next.php?a=2"},
        {"?y=3", "/dir/page.php?y=3"},
        {"#only", "/dir/page.php?x=1"},
        {"http://example.org/abs#f", "/abs"},
        {"//example.org/net#f", "/net"},
        {"/go?to=http://elsewhere.org/", "/go?to=http://elsewhere.org/"},
    };
    for (const auto& [location, target] : resolved) {
        auto next = base->Resolve(location);
        ASSERT_TRUE(next) << location;
        EXPECT_EQ(next->target, target) << location;
    }
    // A space in a dropped fragment is no harm; anywhere else it is.
    EXPECT_EQ(base->Resolve("/ok#a fragment")->target, "/ok");
    for (const char* bad :
         {"/a b", "/a\tb", "rel\x01", "/x\x7f", "?q=a b", "http://example.org/a b", "//example.org/a\nb"}) {
        EXPECT_FALSE(base->Resolve(bad)) << bad;
    }
    EXPECT_FALSE(HttpUrl::Parse("http://example.org/a\x1b[0m"));
}

TEST(HttpUrl, FormEncodingEscapesEverythingButUnreserved) {
    EXPECT_EQ(FormEncode({{"command", "getServerPvp"}}), "command=getServerPvp");
    // A space becomes +, so a literal + has to be escaped as %2B; ü is escaped byte by byte in
    // UTF-8.
    EXPECT_EQ(FormEncode({{"a b", "x&y=z"}, {"ü", "+%/"}}), "a+b=x%26y%3Dz&%C3%BC=%2B%25%2F");
    EXPECT_EQ(FormEncode({}), "");
}
