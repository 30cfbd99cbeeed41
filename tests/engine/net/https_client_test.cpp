/*
 * Runs an HTTPS server on loopback with a freshly made certificate and checks when the client
 * accepts it. The test writes certificate and key as PEM files, starts the server on its own
 * thread, then sends requests whose futures a coroutine awaits while the main thread steps the
 * world. One certificate file is both the server's identity and, through extraCaFile, what the
 * client is told to trust. The requests differ only in settings and host name, so each result
 * shows the effect of one condition.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "support/temp_folder.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A self-signed certificate for 127.0.0.1, as the local web service would carry.
bool WriteSelfSigned(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) return false;
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // The start lies a minute back, so the certificate is already valid at the first handshake; it
    // runs out after an hour.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name, and the certificate's own key signs it below, which
    // makes it self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext) return false;
        X509_add_ext(cert, ext, -1);
        // X509_add_ext stores a copy, so this one is still ours to free.
        X509_EXTENSION_free(ext);
    }
    // Signing follows the last change, because the signature covers the fields and extensions set
    // above.
    bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
    FILE* c = std::fopen(certPath.c_str(), "wb");
    FILE* k = std::fopen(keyPath.c_str(), "wb");
    ok = ok && c && k && PEM_write_X509(c, cert) &&
         PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

// Keeps the response the coroutine receives; result stays empty until the future completes, and
// Await polls for that.
struct Awaiter : Component {
    std::optional<HttpResponse> result;
    Routine Wait(Future<HttpResponse> f) { result = co_await f; }
};

// Blocks the test while still stepping the world, so the coroutine can resume. After five seconds
// of real time it returns a response with an error text of its own, so a lost answer fails an
// expectation instead of hanging the run.
HttpResponse Await(World& world, Future<HttpResponse> future) {
    auto* a = GameObject::Create("awaiter")->AddComponent<Awaiter>();
    a->StartCoroutine(a->Wait(future));
    auto until = std::chrono::steady_clock::now() + 5s;
    while (!a->result && std::chrono::steady_clock::now() < until) {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(1ms);
    }
    return a->result.value_or(HttpResponse{0, "", "no answer in time"});
}

}  // namespace

TEST(HttpsClient, ChecksCertificatesAndTrustsANamedCaFile) {
    World world;
    TempFolder dir("bb-https");
    std::string cert = (dir.path() / "cert.pem").string();
    std::string key = (dir.path() / "key.pem").string();
    ASSERT_TRUE(WriteSelfSigned(cert, key));
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secure", "text/plain");
    });
    // Binding before the thread starts makes the port known here, in time to build the URL.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
    std::string url = "https://127.0.0.1:" + std::to_string(port) + "/hello";

    HttpResponse untrusted = Await(world, HttpClient().Get(url));
    EXPECT_TRUE(untrusted.networkError());
    EXPECT_EQ(untrusted.error, "server certificate not trusted");

    HttpSettings own;
    own.extraCaFile = cert;
    HttpResponse trusted = Await(world, HttpClient(own).Get(url));
    EXPECT_TRUE(trusted.ok()) << trusted.error;
    EXPECT_EQ(trusted.body, "secure");

    // Trusted, but issued for another name.
    HttpResponse wrongName =
        Await(world, HttpClient(own).Get("https://localhost:" + std::to_string(port) + "/hello"));
    EXPECT_EQ(wrongName.error, "server certificate not trusted");

    // A CA file that cannot be loaded fails the request with an error of its own, distinct from
    // the one for an untrusted certificate.
    HttpSettings missing;
    missing.extraCaFile = (dir.path() / "absent.pem").string();
    HttpResponse noCa = Await(world, HttpClient(missing).Get(url));
    EXPECT_NE(noCa.error.find("cannot load CA file"), std::string::npos) << noCa.error;

    // Stopping makes listen_after_bind return; without it the join would wait for ever.
    server.stop();
    thread.join();
}
