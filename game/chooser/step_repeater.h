// step_repeater.h: the rhythm of a held stepper arrow: a pause, then steps again and again, quicker and
// then larger the longer it is held, as a phone's steppers do.
#pragma once

namespace step_repeater {

// Seconds of holding before the first repeat.
constexpr float kFirstRepeat = 0.5f;

class StepRepeater {
public:
    // The hold began at `now` (seconds).
    void Start(float now)
    {
        start_ = now;
        next_ = now + kFirstRepeat;
        held_ = true;
    }
    void Stop() { held_ = false; }
    bool Held() const { return held_; }
    // The step due at `now` while held: 0 when none is due yet, else how many numbers to move.
    int StepDue(float now)
    {
        if (!held_ || now < next_) return 0;
        const float held = now - start_;
        // About 8 a second at first, 20 a second after two seconds, and tens after five.
        const float interval = held < 2.0f ? 0.125f : 0.05f;
        next_ = next_ + interval > now ? next_ + interval : now;  // never more than one step a frame
        return held < 5.0f ? 1 : 10;
    }

private:
    float start_ = 0, next_ = 0;
    bool held_ = false;
};

}  // namespace step_repeater
