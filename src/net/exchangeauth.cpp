// The cam's credentials in an exchange: sent only to the origin of the cam's own address, and
// a 401 answered once with what its challenge asks for.
#include "net/exchange.h"

#include "common/localtext.h"

#include <algorithm>
#include <cctype>

std::string Exchange::originOf(const CamAddress& target) const {
    return (target.secure ? "https://" : "http://") + target.connectTo + ":" +
           std::to_string(target.port);
}

std::string Exchange::authorizationLine() {
    const std::shared_ptr<AuthMemory>& memory = m_request.auth;
    if (!m_request.credentials || !memory || memory->origin != m_origin ||
        originOf(m_target) != m_origin)
        return {};
    if (memory->digest)
        return "Authorization: " +
               memory->digest->authorization(*m_request.credentials, "GET", m_target.camPath) +
               "\r\n";
    if (memory->basic && (m_target.secure || m_request.plainBasicAllowed))
        return "Authorization: " + BasicAuthorization(*m_request.credentials) + "\r\n";
    return {};
}

bool Exchange::answerChallenge() {
    // credentials go only to where the cam's own address leads
    if (!m_request.credentials || !m_request.auth || originOf(m_target) != m_origin)
        return false;
    const std::optional<AuthChallenge> challenge =
        StrongestChallenge(ParseChallenges(m_response.head.values("WWW-Authenticate")));
    if (!challenge)
        return false;
    // an expired nonce is answered again at once; anything else after an answer to this
    // exchange's own challenge is a refusal: cams lock an address out after a few
    const bool staleNonce = challenge->scheme == AuthScheme::Digest && challenge->stale;
    if ((m_answeredFresh && !staleNonce) || ++m_challengesAnswered > 3) {
        fail(tr("the cam refused the user name or password"), FetchFailure::Refused);
        return true;
    }
    if (challenge->scheme == AuthScheme::Basic && !m_target.secure &&
        !m_request.plainBasicAllowed) {
        fail(tr("the cam asks for its password over plain HTTP, where it travels unencrypted"),
             FetchFailure::PlainPassword);
        return true;
    }
    AuthMemory& memory = *m_request.auth;
    memory.origin = m_origin;
    memory.basic = challenge->scheme == AuthScheme::Basic;
    memory.digest.reset();
    if (challenge->scheme == AuthScheme::Digest)
        memory.digest.emplace(*challenge);
    m_answeredFresh = true;
    connectTo(m_target); // asked again, with the answer
    return true;
}

bool Exchange::answerProxyRefusal(int status) {
    if (m_route.kind == ProxyRoute::Kind::Direct)
        return false;
    const std::string proxy = m_route.text();
    if (status == 407) {
        if (const auto challenge = m_response.head.value("Proxy-Authenticate")) {
            const std::vector<AuthChallenge> challenges = ParseChallenges({*challenge});
            if (!challenges.empty())
                m_proxies->noteRealm(proxy, challenges.front().realm);
        }
    } else {
        // a 401 is the proxy's when it was sent the proxy's login and challenges in the
        // proxy's own realm (or one that says it is a proxy's), not the cam's
        const bool plainThroughProxy = m_route.kind == ProxyRoute::Kind::Http && !m_target.secure;
        const auto field = m_response.head.value("WWW-Authenticate");
        const std::vector<AuthChallenge> challenges =
            field ? ParseChallenges({*field}) : std::vector<AuthChallenge>{};
        if (!plainThroughProxy || !m_route.credentials || challenges.empty())
            return false;
        const std::string realm = challenges.front().realm;
        std::string lower = realm;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (realm != m_proxies->realmOf(proxy) && lower.find("proxy") == std::string::npos)
            return false;
    }
    if (m_route.credentials)
        refuseProxy();
    else
        askProxyLogin();
    return true;
}

void Exchange::askProxyLogin() {
    fail(tr("the proxy wants a user name and password: give them in %1 as "
            "http://user:password@host:port")
             .arg(localText(m_route.variable)),
         FetchFailure::Protocol);
}

void Exchange::refuseProxy() {
    // no cam asks it again until the user says so: said once, each cam's mark tells the rest
    const std::string proxy = m_route.text();
    const bool first = m_proxies->refuse(proxy);
    fail(tr("the proxy %1 refused its user name or password; it is asked again when you refresh "
            "a cam")
             .arg(localText(proxy)),
         first ? FetchFailure::Refused : FetchFailure::ProxyRefused);
}
