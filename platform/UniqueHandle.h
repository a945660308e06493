#pragma once

#include <memory>

namespace cw {

// Frees a C library's object with that library's own function.
template <auto Free>
struct FreeWith {
    template <typename T>
    void operator()(T* object) const {
        Free(object);
    }
};

// Sole ownership of a C library's object, freed by Free when the handle goes.
template <typename T, auto Free>
using UniqueHandle = std::unique_ptr<T, FreeWith<Free>>;

}  // namespace cw
