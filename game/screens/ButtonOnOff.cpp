/*
 * Holds an On or Off state, tells listeners about it and redraws whichever of the knob, track and
 * label are set.
 */
#include "game/screens/ButtonOnOff.h"

#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(ButtonOnOff)

void ButtonOnOff::Fields(eng::FieldVisitor& v) {
  v("currentState", currentState);
  v("knob", knob);
  v("switchPosition", switchPosition);
  v("track", track);
  v("label", label);
  v("onText", onText);
  v("offText", offText);
  v("onColor", onColor);
  v("offColor", offColor);
}

void ButtonOnOff::SetState(OnOffState state) {
  currentState = state;
  // Listeners run before the knob, track and label change, and also when the same state is set
  // again.
  OnStateChange.Invoke(state);
  const bool on = state == OnOffState::On;
  if (knob) knob->transform.SetLocalX(on ? switchPosition : -switchPosition);
  if (track) track->color = on ? onColor : offColor;
  if (label) label->text = on ? onText : offText;
}

void ButtonOnOff::ClickThis() { SetState(currentState == OnOffState::On ? OnOffState::Off : OnOffState::On); }

}  // namespace sb
