#pragma once

#include <memory>

#include "store/DataNode.h"
#include "store/NodePool.h"

// Destroys an object made in a pool and gives its room back.
class TNodeDeleter {
public:
    explicit TNodeDeleter(TNodePool* pool = nullptr) : pool_(pool) {}
    void operator()(TDataNode* node) const {
        node->~TDataNode();
        pool_->release(node);
    }

private:
    TNodePool* pool_;
};

using TPooledNode = std::unique_ptr<TDataNode, TNodeDeleter>;
