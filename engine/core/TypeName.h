/*
 * Turns a type's mangled name into its bare class name, worked out once per type and then kept.
 */
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace tricklet {

// The plain class name of a type, without namespaces ("StageManager").
inline std::string demangledName(const std::type_info& info) {
    int status = 0;
    char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : info.name();
    std::free(raw);
    // Template arguments are cut first: in "a::Box<b::Item>" the last "::" is the one inside them,
    // which would leave "Item>" instead of "Box".
    if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

template <class T>
const std::string& typeName() {
    static const std::string name = demangledName(typeid(T));
    return name;
}

}  // namespace tricklet
