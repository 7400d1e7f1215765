/*
 * Names an actor by its run-time type: an Enemy by its kind's Name, any other by its demangled
 * class name.
 */
#include "world/ActorKind.h"

#include "actors/enemies/Enemy.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

std::string ActorKind(const Object& actor) {
    if (const auto* enemy = dynamic_cast<const Enemy*>(&actor)) {
        return enemy->Kind().Name;
    }
    const char* mangled = typeid(actor).name();
    int status = 0;
    // The demangler allocates this buffer with malloc, so free must release it.
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                            &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}
