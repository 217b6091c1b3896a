#pragma once

#include "engine/audio/AudioClip.h"

// Sound effects made by code: each function builds one clip from scratch, deterministically.
namespace engine::sfx {

AudioClip Engine();  // seamless loop at idle; play it faster for higher revs
AudioClip Horn();
AudioClip TyreSqueal();  // seamless loop
AudioClip Crash();
AudioClip Click();
AudioClip Coin();
AudioClip Checkpoint();
AudioClip Success();  // jingle
AudioClip Fail();     // jingle
AudioClip Whoosh();
AudioClip Beep();
AudioClip IndicatorTick();
AudioClip Seatbelt();
AudioClip Door();
AudioClip Countdown();  // three, two, one, go
AudioClip Unlock();
AudioClip Purchase();

}  // namespace engine::sfx
