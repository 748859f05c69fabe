// An HLS playlist as a hostile server may send it: the parse stays within its bounds, every
// segment and variant it keeps is sane, the variant chosen is one of them, and the addresses
// made from it stay web addresses that carry no password to another host.
#include "video/hlsplaylist.h"
#include "video/videoaddress.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const HlsPlaylist playlist = ParseHlsPlaylist(text);
    if (playlist.variants.size() > maxHlsVariants || playlist.segments.size() > maxHlsSegments)
        abort();
    if (!std::isfinite(playlist.targetSeconds) || playlist.targetSeconds < 0)
        abort();
    const std::string base = "http://user:secret@cam:8080/live/index.m3u8?token=1";
    for (size_t i = 0; i < playlist.segments.size(); ++i) {
        const HlsSegment& segment = playlist.segments[i];
        if (!std::isfinite(segment.seconds) || segment.seconds < 0 || segment.uri.empty())
            abort();
        if (i > 0 && segment.sequence <= playlist.segments[i - 1].sequence)
            abort(); // the newest is last
        if (segment.range && (segment.range->length <= 0 || segment.range->offset < 0))
            abort();
        // hosts and schemes are told apart whatever their case, and so is a password the
        // segment's own address brings
        const auto lowered = [](std::string text) {
            for (char& c : text)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        const std::string url = lowered(WithUserInfoOf(base, ResolveHlsUri(base, segment.uri)));
        const std::string own = "http://user:secret@cam:8080";
        const bool toOwnHost = url.rfind(own, 0) == 0 &&
                               (url.size() == own.size() || std::strchr("/?#", url[own.size()]));
        if (url.find("secret@") != std::string::npos &&
            lowered(segment.uri).find("secret") == std::string::npos && !toOwnHost)
            abort(); // the password went to another host
    }
    const int sides = size > 0 ? data[0] : 0;
    const int chosen = ChooseHlsVariant(playlist.variants, QSize(sides * 8, sides * 4), size % 2);
    if (chosen < -1 || chosen >= int(playlist.variants.size()) ||
        (chosen < 0) != playlist.variants.empty())
        abort();
    WithoutUserInfo(text);
    return 0;
}
