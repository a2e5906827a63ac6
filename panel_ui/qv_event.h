// qv_event.h: multicast events: handlers run in subscription order; raising one without handlers does nothing.
#pragma once

#include <functional>
#include <vector>

namespace Quorvane::UI {

template <class Sender, class Args>
class QVEvent {
public:
    using Handler = std::function<void(Sender* sender, Args& args)>;
    using Token = int;

    // Returns a token for Unsubscribe. A null handler is not added.
    Token Subscribe(Handler handler)
    {
        if (!handler) return 0;
        handlers_.push_back({++lastToken_, std::move(handler)});
        return lastToken_;
    }
    void Unsubscribe(Token token)
    {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->token == token) {
                handlers_.erase(it);
                return;
            }
        }
    }
    bool HasHandlers() const { return !handlers_.empty(); }
    void Raise(Sender* sender, Args& args) const
    {
        // A handler may subscribe or unsubscribe others; this raise runs the list as it was.
        const auto snapshot = handlers_;
        for (const auto& h : snapshot) h.handler(sender, args);
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

}  // namespace Quorvane::UI
