#pragma once
#include <memory>
#include <string>

namespace tricklet {

// A host name looked up on a thread of its own, before anything is opened for it: the
// network library and the dozens it brings along (engine/net/CurlLibrary) are not needed to
// learn that a server's name does not resolve, and a run whose servers are out of reach
// (no name service, a placeholder address) should not carry them for nothing.
class HostLookup {
  public:
    enum class Answer { Waiting, Found, NotFound };

    // The host of a plain https address: a name of letters, digits, hyphens and dots, an
    // optional port, then the path, query or nothing. Empty for anything else (other
    // schemes, addresses with a user, a bracketed literal, unusual characters, "localhost",
    // or a proxy set for https), which only the network library can judge.
    static std::string plainHost(const std::string& url);

    // Starts looking `host` up.
    explicit HostLookup(std::string host);

    const std::string& host() const { return host_; }
    // Waiting until the name service has answered; Found also stands for an answer that
    // is not a plain "no such name" (the network library then asks again itself).
    Answer answer() const;

    struct State;

  private:
    std::string host_;
    std::shared_ptr<State> state_;
};

}  // namespace tricklet
