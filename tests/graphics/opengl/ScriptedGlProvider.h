/*
 * Answers the calls of a context set-up from a script: a test picks one failing step, runs the
 * code under test, then compares the recorded names and their order. The handles returned are the
 * addresses of two private members, so they are not null, differ from each other and last only as
 * long as the provider.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/gl/GlProvider.h"

// A provider for tests that makes no real context: each step succeeds unless the test names it
// as the one that fails, and every call is recorded by name.
class TScriptedGlProvider : public TGlProvider {
public:
    enum class TStep { None, Surface, Choose, Set, Create, MakeCurrent };

    TGlSurface getSurface(TWindowFrame*) override {
        calls.push_back("getSurface");
        return failing == TStep::Surface ? nullptr : &surface_;
    }
    void releaseSurface(TWindowFrame*, TGlSurface) override { calls.push_back("releaseSurface"); }
    int choosePixelFormat(TGlSurface surface, const TGlPixelFormat& request) override {
        calls.push_back("choosePixelFormat");
        requested = request;
        // A null surface fails as well, so no format is handed out for a surface that was refused.
        return failing == TStep::Choose || !surface ? 0 : 7;
    }
    bool setPixelFormat(TGlSurface, int format, const TGlPixelFormat&) override {
        calls.push_back("setPixelFormat " + std::to_string(format));
        return failing != TStep::Set;
    }
    TGlContext createContext(TGlSurface) override {
        calls.push_back("createContext");
        return failing == TStep::Create ? nullptr : &context_;
    }
    bool makeCurrent(TGlSurface, TGlContext context) override {
        calls.push_back(context ? "makeCurrent" : "makeCurrent none");
        // Giving up the context, which passes a null one, succeeds even when MakeCurrent is the
        // failing step.
        return failing != TStep::MakeCurrent || !context;
    }
    bool swapBuffers(TGlSurface) override {
        calls.push_back("swapBuffers");
        return true;
    }
    void deleteContext(TGlContext) override { calls.push_back("deleteContext"); }
    void* getProcAddress(const char*) override { return nullptr; }

    TStep failing = TStep::None;
    TGlPixelFormat requested;
    std::vector<std::string> calls;

private:
    int surface_ = 0;
    int context_ = 0;
};
