// The scripted name service: the names a test gave with their answers, and the getaddrinfo that
// answers them or asks the system's.
#include "scripted_names.h"

#include <dlfcn.h>
#include <netdb.h>
#include <sys/socket.h>

#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace {

std::mutex &guard()
{
    static std::mutex m;
    return m;
}

std::map<std::string, ScriptedName> &names()
{
    static std::map<std::string, ScriptedName> n;
    return n;
}

using GetAddrInfo = int (*)(const char *, const char *, const addrinfo *, addrinfo **);

GetAddrInfo systemLookup()
{
    static const auto real = reinterpret_cast<GetAddrInfo>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return real;
}

std::optional<ScriptedName> scripted(const char *name)
{
    std::lock_guard lock(guard());
    const auto found = names().find(name ? name : "");
    return found == names().end() ? std::nullopt : std::optional(found->second);
}

} // namespace

void ScriptName(const std::string &name, ScriptedName answer)
{
    std::lock_guard lock(guard());
    names()[name] = std::move(answer);
}

void ForgetScriptedNames()
{
    std::lock_guard lock(guard());
    names().clear();
}

// The answer is made of the system's own answers for each numeric address,
// chained: freeaddrinfo frees it as it frees any other.
extern "C" int getaddrinfo(const char *node, const char *service, const addrinfo *hints, addrinfo **result)
{
    const std::optional<ScriptedName> answer = scripted(node);
    if (!answer)
        return systemLookup()(node, service, hints, result);
    std::this_thread::sleep_for(answer->delay);
    addrinfo numeric{};
    numeric.ai_flags = AI_NUMERICHOST;
    numeric.ai_socktype = SOCK_STREAM;
    addrinfo *first = nullptr, **tail = &first;
    for (const std::string &address : answer->addresses) {
        addrinfo *one = nullptr;
        if (systemLookup()(address.c_str(), service, &numeric, &one) != 0)
            continue;
        *tail = one;
        while (*tail)
            tail = &(*tail)->ai_next;
    }
    if (!first)
        return EAI_NONAME;
    *result = first;
    return 0;
}
