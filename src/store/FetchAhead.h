#pragma once

#include <cstddef>
#include <vector>

#include "store/DataNode.h"

// A walk over many objects waits mostly on memory, since objects and their owners lie
// scattered. Asking early for the object kFetchAhead * 2 places ahead, and for the owner of the
// one kFetchAhead places ahead (whose own memory is there by then), hides most of the wait.
inline void fetchAhead(const std::vector<TDataNode*>& nodes, size_t position) {
    constexpr size_t kFetchAhead = 8;
    if (position + 2 * kFetchAhead < nodes.size()) __builtin_prefetch(nodes[position + 2 * kFetchAhead]);
    if (position + kFetchAhead < nodes.size())
        __builtin_prefetch(nodes[position + kFetchAhead]->getParent().getNode());
}
