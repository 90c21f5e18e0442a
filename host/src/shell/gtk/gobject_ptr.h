#pragma once

// An owning pointer for GObject references held as members (g_autoptr covers locals).

#include <glib-object.h>
#include <memory>

namespace quirrel::gtk {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T> using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Takes a new reference to an object that someone else owns.
template <typename T> GObjectPtr<T> add_ref(T* object) {
    return GObjectPtr<T>(static_cast<T*>(g_object_ref(object)));
}

} // namespace quirrel::gtk
