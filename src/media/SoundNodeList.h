#pragma once

#include <cstdint>
#include <list>
#include <string>

// A player's nodes in order of creation, at most one per name; Node derives from TSoundNode.
template <typename Node>
class TSoundNodeList {
public:
    // The first node whose name equals name exactly, or null.
    Node* findByName(const std::string& name) {
        for (Node& node : nodes_) {
            if (node.name == name) return &node;
        }
        return nullptr;
    }
    Node* findById(int32_t id) {
        for (Node& node : nodes_) {
            if (node.id == id) return &node;
        }
        return nullptr;
    }
    bool contains(const std::string& name) const {
        for (const Node& node : nodes_) {
            if (node.name == name) return true;
        }
        return false;
    }
    // action (node) on the node of that name; false when there is none.
    template <typename Action>
    bool withNode(const std::string& name, Action action) {
        Node* node = findByName(name);
        return node && action(*node);
    }
    // A new node appended at the end.
    Node& add(int32_t id, const std::string& name) {
        nodes_.emplace_back(id);
        nodes_.back().name = name;
        return nodes_.back();
    }
    // Frees the node, which must be in the list.
    void remove(const Node& node) {
        nodes_.remove_if([&](const Node& each) { return &each == &node; });
    }
    // stop (node) for every node of another name, which is then freed.
    template <typename Stop>
    void releaseAllExcept(const std::string& keep, Stop stop) {
        for (auto node = nodes_.begin(); node != nodes_.end();) {
            if (node->name == keep) {
                ++node;
                continue;
            }
            stop(*node);
            node = nodes_.erase(node);
        }
    }

    typename std::list<Node>::iterator begin() { return nodes_.begin(); }
    typename std::list<Node>::iterator end() { return nodes_.end(); }

private:
    std::list<Node> nodes_;
};
