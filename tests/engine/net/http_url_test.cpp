#include <gtest/gtest.h>

#include "engine/net/http_url.h"

using namespace engine;

TEST(HttpUrl, ParsesAndResolvesRedirectTargets) {
    auto u = HttpUrl::Parse("HTTPS://Example.org/Torvanell/TorvanellBD.php?x=1#frag");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->scheme, "https");
    EXPECT_EQ(u->host, "example.org");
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
    EXPECT_EQ(u->Resolve("next.php")->target, "/Torvanell/next.php");
    EXPECT_TRUE(u->SameOrigin(*u->Resolve("next.php")));
    EXPECT_FALSE(u->SameOrigin(*u->Resolve("https://evil.example/")));
    EXPECT_FALSE(u->SameOrigin(*u->Resolve("http://example.org/")));  // scheme change counts
    EXPECT_EQ(u->Resolve("//cdn.example.org/a")->host, "cdn.example.org");
}

TEST(HttpUrl, FormEncodingEscapesEverythingButUnreserved) {
    EXPECT_EQ(FormEncode({{"command", "getServerPvp"}}), "command=getServerPvp");
    EXPECT_EQ(FormEncode({{"a b", "x&y=z"}, {"ü", "+%/"}}), "a+b=x%26y%3Dz&%C3%BC=%2B%25%2F");
    EXPECT_EQ(FormEncode({}), "");
}
