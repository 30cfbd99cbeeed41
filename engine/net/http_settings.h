#pragma once
// Limits and trust for HTTP requests.
#include <cstddef>
#include <string>

namespace engine {

struct HttpSettings {
    double connectTimeout = 10;  // seconds
    double readTimeout = 15;     // seconds of silence while waiting for bytes
    double writeTimeout = 15;
    double totalTimeout = 30;        // a trickling answer cannot hold a worker forever
    size_t maxBodyBytes = 4u << 20;  // answers beyond this fail
    int maxRedirects = 5;            // 0 turns redirects off
    bool allowCrossHostRedirects = false;
    bool verifyCertificates = true;  // https checks against the system CA bundle
    std::string extraCaFile;         // PEM file trusted besides the system bundle (own local service)
    std::string userAgent = "blockbrawl";
};

}  // namespace engine
