#pragma once

namespace tricklet {

// Tells a graphic whose drawn size keeps changing (a tween) from one at rest, so its
// picture is drawn scaled while it moves and made again at its size once it rests.
struct ResizeWatch {
    int size = 0;
    long changed = 0;   // since when it has that size
    long decided = -1;  // the frame `resizing` was worked out for
    bool resizing = false;

    // A graphic whose size changed again within this many frames is being tweened.
    static constexpr long kFrames = 30;

    // This frame's size; worked out once a frame, however often the graphic is asked for.
    bool update(int now, long frame) {
        if (decided != frame) {
            resizing = size != 0 && size != now && frame - changed < kFrames;
            if (size != now) size = now, changed = frame;
            decided = frame;
        }
        return resizing;
    }
    // Neither drawn nor resized for a second: its record may go.
    bool idle(long frame) const { return frame - changed > 60 && frame - decided > 60; }
};

}  // namespace tricklet
