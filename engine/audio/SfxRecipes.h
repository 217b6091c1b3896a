#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthScore.h"

// Sound effects made by code: each function builds one clip from scratch, deterministically.
namespace engine::sfx {

// Held whole: made sample by sample and filtered round the loop, not written as notes.
AudioClip Engine();      // seamless loop at idle; play it faster for higher revs
AudioClip TyreSqueal();  // seamless loop

// Written as notes and made as they play (SynthScore::Streamed).
SynthScore Horn();
SynthScore Crash();
SynthScore Click();
SynthScore Coin();
SynthScore Checkpoint();
SynthScore Success();  // jingle
SynthScore Fail();     // jingle
SynthScore Whoosh();
SynthScore Beep();
SynthScore IndicatorTick();
SynthScore Seatbelt();
SynthScore Door();
SynthScore Countdown();  // three, two, one, go
SynthScore Unlock();
SynthScore Purchase();

}  // namespace engine::sfx
