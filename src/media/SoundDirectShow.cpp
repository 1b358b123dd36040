/*
 * Plays named sounds, each through a DirectShow graph of its own held by a node in nodes_. play
 * loads a sound on first use, from a file on disk or an exported copy, and later restarts the same
 * graph. Each graph is given the window from init and its node's id for its events, and
 * handleEvents turns the end of a sound into a loop or a stop. Starting and stopping can block the
 * caller, as waitForState polls until the graph reaches its state.
 */
#include "media/SoundDirectShow.h"

#include <chrono>
#include <string>
#include <thread>

#include "base/IntToString.h"
#include "base/Log.h"
#include "files/ComposedFiles.h"
#include "files/File.h"
#include "platform/media/GraphResult.h"
#include "platform/media/SoundGraph.h"

namespace {

// Used both as getState's timeout and as the sleep between polls; 200 sleeps of 15 ms make the 3
// s.
constexpr int32_t kStateTimeoutMs = 15;
// A graph that never reaches the wanted state is given up after this many polls (3 s).
constexpr int kStatePolls = 200;

}  // namespace

TSoundDirectShow::TSoundDirectShow(TAudioMixer& mixer) : mixer_(mixer) {}

TSoundDirectShow::~TSoundDirectShow() {
    releaseAllExcept("");
}

bool TSoundDirectShow::init(TSoundEventPoster* window) {
    // Has to be set before the first load, which hands it to the new graph.
    common_.window = window;
    return true;
}

bool TSoundDirectShow::contains(const std::string& name) const {
    return nodes_.contains(name);
}

// A member is exported once; later loads reuse its copy while it exists.
std::string TSoundDirectShow::exportedPath(const std::string& name) {
    const TFilePath source(name);
    if (fileExists(source, false)) return source.getFullName();
    const TComposedFiles& members = globalComposedFiles();
    const int32_t index = members.FindMember(source);
    if (index < 0) return TFile::ExportFile(source).getFullName();
    const TMemberWindow window = members.window(index);
    // Container path and offset identify the member itself, so two names for one member share a
    // copy.
    const std::string key = window.container.getFullName() + ":" + std::to_string(window.offset);
    auto cached = exports_.find(key);
    // A copy deleted meanwhile is exported again and its entry overwritten.
    if (cached != exports_.end() && fileExists(TFilePath(cached->second), false)) return cached->second;
    const std::string path = TFile::ExportFile(source).getFullName();
    if (!path.empty()) exports_[key] = path;
    return path;
}

bool TSoundDirectShow::load(const std::string& name) {
    if (name.size() < 2) return false;
    if (nodes_.contains(name)) return true;
    const std::string path = exportedPath(name);
    if (path.empty()) return false;
    TDirectShowNode& node = nodes_.add(common_.nextId(), name);
    node.graph = std::make_unique<TSoundGraph>(mixer_);
    node.graph->setNotify(common_.window, node.id);
    const int32_t code = node.graph->renderFile(path);
    // Only kOk passes: a graph that renders just some of its streams is logged and refused.
    if (code == graph_result::kOk) return true;
    TSoundCommon::logResult(code);
    return false;
}

// Three cases: a running sound only gets the new volume and balance and keeps its position and
// loop flag; a loaded but idle one is restarted from the beginning; an unknown one is loaded and
// run.
bool TSoundDirectShow::play(const std::string& name, int32_t balance, int32_t volume, bool loop, int32_t) {
    TDirectShowNode* node = nodes_.findByName(name);
    if (node && isRunning(*node)) {
        setVolumeBalance(*node, volume, balance);
        return true;
    }
    if (node) {
        node->loop = loop;
        node->stopped = false;
        setVolumeBalance(*node, volume, balance);
        restart(*node);
        return true;
    }
    if (!load(name)) return false;
    node = nodes_.findByName(name);
    node->loop = loop;
    node->stopped = false;
    run(*node);
    if (isRunning(*node)) setVolumeBalance(*node, volume, balance);
    return true;
}

bool TSoundDirectShow::stop(const std::string& name) {
    return nodes_.withNode(name, stopNode);
}

bool TSoundDirectShow::isPlaying(const std::string& name) {
    return nodes_.withNode(name, isRunning);
}

bool TSoundDirectShow::setVolumeBalance(const std::string& name, int32_t volume, int32_t balance) {
    return nodes_.withNode(name, [&](TDirectShowNode& node) {
        setVolumeBalance(node, volume, balance);
        return true;
    });
}

bool TSoundDirectShow::handleEvents(int32_t id) {
    TDirectShowNode* node = nodes_.findById(id);
    if (!node) return false;
    int32_t code = 0;
    while (node->graph->getEvent(code, 0) == graph_result::kOk) {
        if (code == graph_event::kUserAbort) return true;
        if (code != graph_event::kComplete) continue;
        // stopped guards against an end event still queued when the sound was stopped: without it
        // a looping sound would start again.
        if (node->loop && !node->stopped) {
            restart(*node);
        } else {
            stopNode(*node);
        }
    }
    return true;
}

void TSoundDirectShow::pauseAll() {
    // Marks only the sounds that were running, so resumeAll leaves the others silent; that one
    // uses run, not restart, so nothing is rewound.
    for (TDirectShowNode& node : nodes_) {
        if (!isRunning(node)) continue;
        node.graph->stop();
        waitForState(node, TSoundGraph::kStopped);
        node.paused = true;
    }
}

void TSoundDirectShow::resumeAll() {
    for (TDirectShowNode& node : nodes_) {
        if (!node.paused) continue;
        run(node);
        node.paused = false;
    }
}

void TSoundDirectShow::releaseAllExcept(const std::string& name) {
    nodes_.releaseAllExcept(name, stopNode);
}

bool TSoundDirectShow::isRunning(const TDirectShowNode& node) {
    int32_t state = TSoundGraph::kStopped;
    // A graph whose getState does not return kOk within the timeout, such as one still changing
    // state, counts as not running.
    return node.graph && node.graph->getState(kStateTimeoutMs, state) == graph_result::kOk &&
           state == TSoundGraph::kRunning;
}

void TSoundDirectShow::waitForState(const TDirectShowNode& node, int32_t wanted) {
    for (int poll = 0; poll < kStatePolls; ++poll) {
        // -1 matches no wanted state, so a call that leaves state unset just leads to another
        // poll.
        int32_t state = -1;
        node.graph->getState(kStateTimeoutMs, state);
        if (state == wanted) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(kStateTimeoutMs));
    }
    logLine("TSoundDirectShow::waitForState: " + node.name + " did not reach state " + intToString(wanted));
}

void TSoundDirectShow::run(const TDirectShowNode& node) {
    // kOk means the graph already runs; after any other result the state is polled.
    if (node.graph->run() != graph_result::kOk) waitForState(node, TSoundGraph::kRunning);
}

void TSoundDirectShow::restart(TDirectShowNode& node) {
    if (isRunning(node)) node.graph->stop();
    node.graph->rewind();
    node.graph->run();
    waitForState(node, TSoundGraph::kRunning);
}

bool TSoundDirectShow::stopNode(TDirectShowNode& node) {
    if (!node.graph) return false;
    node.graph->stop();
    waitForState(node, TSoundGraph::kStopped);
    node.stopped = true;
    return true;
}

// Takes volume before balance, the reverse of play's order.
void TSoundDirectShow::setVolumeBalance(TDirectShowNode& node, int32_t volume, int32_t balance) {
    node.graph->putVolume(TSoundCommon::mapVolume(volume));
    node.graph->putBalance(TSoundCommon::mapPan(balance));
}
